/*
 * Animates the title's letters and sets the camera's goals behind them. Each letter has a shown
 * pose and colour that glide towards a target, and the patterns write only targets, so a change of
 * pattern never makes a letter jump. sizeLetters has to come first, because the loops index
 * several arrays by the length of one; resetTitle then sets the starting state, and animateLetters
 * advances everything by one tick.
 */
#include "kk/presentation/title_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kk::presentation {

namespace {

double degreesToRadians(double d) {
    return d * std::numbers::pi / 180.0;
}

// Each tick closes 1/36 of the gap in pose and 1/41 in colour: x = 36 with target 0 becomes 35.
// Angles are blended as plain numbers, so a letter at 350 with target 0 turns back through all 350
// degrees.
void glide(TitleAnimation& t) {
    for (std::size_t i = 0; i < t.letterShown.size(); ++i) {
        LetterPose& s = t.letterShown[i];
        const LetterPose& g = t.letterTarget[i];
        s.x = (s.x * 35 + g.x) / 36;
        s.y = (s.y * 35 + g.y) / 36;
        s.z = (s.z * 35 + g.z) / 36;
        s.angleX = (s.angleX * 35 + g.angleX) / 36;
        s.angleY = (s.angleY * 35 + g.angleY) / 36;
        s.angleZ = (s.angleZ * 35 + g.angleZ) / 36;
        for (int c = 0; c < kColourChannels; ++c)
            t.letterShownColour[i][c] =
                (t.letterShownColour[i][c] * 40 + t.letterTargetColour[i][c]) / 41;
    }
}

Colour draw(rules::RandomSource& random, double scale, double offset) {
    Colour c;
    for (int k = 0; k < kColourChannels; ++k)
        c[k] = scale * random.Random() + offset;
    return c;
}

// Neighbours must differ by 0.4 in at least one component, and no colour may
// be darker than r + g + b = 1.
bool acceptable(const Colour& c, const Colour* previous) {
    if (c.red + c.green + c.blue < 1)
        return false;
    if (!previous)
        return true;
    // One channel that differs enough will do: {0.7, 0.5, 0.5} passes next to {0.2, 0.5, 0.5}
    // because red differs by 0.5.
    for (int i = 0; i < kColourChannels; ++i)
        if (std::fabs(c[i] - (*previous)[i]) >= 0.4)
            return true;
    return false;
}

// Reads `colourMode`, so the mode must be set before the call. Only targets are written; glide
// fades the shown colours towards them.
void newTargetColours(TitleAnimation& t, rules::RandomSource& random) {
    auto& target = t.letterTargetColour;
    switch (t.colourMode) {
    case 0:
        for (Colour& c : target)
            c = draw(random, 1, 0);
        break;
    case 1:
        // The colour is drawn once, before the fill, so all letters share it.
        std::fill(target.begin(), target.end(), draw(random, 1, 0));
        break;
    case 2:
    case 4:
        // Draws again until the colour suits the letter before it, so the number of random values
        // used varies.
        for (std::size_t i = 0; i < target.size(); ++i) {
            Colour c;
            do
                c = draw(random, 1, 0);
            while (!acceptable(c, i == 0 ? nullptr : &target[i - 1]));
            target[i] = c;
        }
        break;
    // Modes 3 and 5 land here and alternate two colours, the darker one on even positions.
    default: {
        const Colour dark = draw(random, 0.5, 0);
        const Colour light = draw(random, 0.5, 0.5);
        for (std::size_t i = 0; i < target.size(); ++i)
            target[i] = i % 2 == 0 ? dark : light;
        break;
    }
    }
}

// Changes at most one of turning, moving and colours. A change sets the timer back to 60, so the
// next attempt comes 141 ticks later, when it reaches 201. The default case leaves the timer above
// 200, so the draw is repeated on the next tick.
void changePattern(TitleAnimation& t, rules::RandomSource& random) {
    switch (random.Random(25)) {
    case 0:
        t.modeTimer = 60;
        t.turnMode = static_cast<std::uint8_t>(random.Random(5));
        // A letter that has spun for long unwinds by less than one turn.
        for (LetterPose& s : t.letterShown)
            s.angleX = std::fmod(s.angleX, 360.0);
        t.turnPhase = 0;
        break;
    case 1:
        t.modeTimer = 60;
        t.moveMode = static_cast<std::uint8_t>(random.Random(7));
        // The phase is cleared only for the resting mode, and moveStep does not advance it there.
        // A move that follows another move carries on from the current phase.
        if (t.moveMode == 0)
            t.movePhase = 0;
        break;
    case 2:
        t.modeTimer = 60;
        t.colourMode = static_cast<std::uint8_t>(random.Random(6));
        newTargetColours(t, random);
        // Zero makes cycleColours rotate the new colours within this same tick.
        t.colourPhase = 0;
        break;
    default:
        break;
    }
}

void moveStep(TitleAnimation& t, rules::RandomSource& random) {
    const double time = t.movePhase;
    // Index of the last letter, so i - h / 2 is the distance from the middle. With five letters,
    // modes 5 and 6 use the angles -40, -20, 0, 20 and 40 degrees.
    const double h = static_cast<double>(t.letterCount() - 1);
    for (std::size_t n = 0; n < t.letterTarget.size(); ++n) {
        LetterPose& g = t.letterTarget[n];
        const double i = static_cast<double>(n);
        switch (t.moveMode) {
        case 0:
            g.x = g.y = g.z = 0;
            break;
        case 1:
            g.x = 0;
            g.y = 5 * std::sin(i + time / 15);
            g.z = 0;
            break;
        case 2: {
            const double v = 41 * std::sin(i + time / 20);
            g.x = g.y = 0;
            // Only the crest of the wave above 30 counts, so letters come forward in turn by up to
            // 11 units and otherwise rest at 0.
            g.z = v > 30 ? v - 30 : 0;
            break;
        }
        case 3: {
            const double v = 60 * std::sin(-i / 2 + time / 55);
            if (v >= 25) {
                g.x = g.y = g.z = 0;
            } else {
                // The clamp at -20 stops the descent at y = -22.5 and z = -45. At v = 25 both
                // branches give 0, so the target moves without a break.
                const double w = std::max(v, -20.0);
                g.x = 0;
                g.y = (w - 25) / 2;
                g.z = w - 25;
            }
            break;
        }
        case 4:
            // A letter that draws no 0 keeps its earlier target, so the letters wander off at
            // separate moments.
            if (random.Random(30) == 0) {
                g.x = 40 * (random.Random() - 0.5);
                g.y = 30 * (random.Random() - 0.5);
                g.z = 37 * random.Random() - 30;
            }
            break;
        case 5:
            g.x = 12 * std::sin(time / 22) * std::sin(degreesToRadians(20 * (i - h / 2)));
            g.y = g.z = 0;
            break;
        case 6:
            g.x = 20 * std::sin(time / 8) * std::cos(degreesToRadians(20 * (i - h / 2)));
            g.y = g.z = 0;
            break;
        default:
            break;
        }
    }
    // Takes effect in the same tick, because animateLetters calls turnStep after this function;
    // the angle targets then return to 0.
    if (t.moveMode == 2)
        t.turnMode = 0;
    if (t.moveMode != 0)
        t.movePhase += 1;
}

void turnStep(TitleAnimation& t) {
    const double r = t.turnPhase;
    for (std::size_t n = 0; n < t.letterTarget.size(); ++n) {
        LetterPose& g = t.letterTarget[n];
        const double i = static_cast<double>(n);
        // Clears the axes that the current mode does not use, so a tilt left by an earlier mode
        // glides away.
        g.angleX = g.angleY = g.angleZ = 0;
        switch (t.turnMode) {
        case 1:
            // Neighbours stay 25 degrees apart and the target grows by 3 degrees a tick without
            // limit, which is why changePattern reduces the shown angle before a new turn mode.
            g.angleX = 25 * i + 3 * r;
            break;
        case 2:
            g.angleX = 3 * r - 25 * i;
            break;
        case 3:
            g.angleZ = 20 * std::sin(i + r / 20);
            break;
        case 4:
            g.angleY = 30 * std::cos(-i + r / 13);
            break;
        default:
            break;
        }
    }
    // Modes 2 and 4 count down, so their phase can become negative; the formulas above accept
    // that.
    if (t.turnMode == 1 || t.turnMode == 3)
        t.turnPhase += 1;
    else if (t.turnMode == 2 || t.turnMode == 4)
        t.turnPhase -= 1;
}

// Every 30 ticks the target colours move on by one letter, and glide blends the change. In modes 2
// and 3 each letter takes the colour of the one after it, in 4 and 5 that of the one before; the
// end letters wrap round.
void cycleColours(TitleAnimation& t) {
    if (t.colourMode < 2 || t.colourMode > 5)
        return;
    auto& target = t.letterTargetColour;
    if (t.colourPhase % 30 == 0 && !target.empty()) {
        if (t.colourMode <= 3)
            std::rotate(target.begin(), target.begin() + 1, target.end());
        else
            std::rotate(target.rbegin(), target.rbegin() + 1, target.rend());
    }
    t.colourPhase += 1;
}

} // namespace

void sizeLetters(TitleAnimation& title, int letterCount) {
    // A negative count is treated as 0, which leaves the arrays empty.
    const auto n = static_cast<std::size_t>(letterCount < 0 ? 0 : letterCount);
    title.letterShown.assign(n, {});
    title.letterTarget.assign(n, {});
    title.letterShownColour.assign(n, {});
    title.letterTargetColour.assign(n, {});
}

// Letters start black, scattered along x and turned at random, then glide to grey at the origin.
// `colourMode` and `colourPhase` are kept, but rotating equal greys changes nothing.
void resetTitle(TitleAnimation& title, rules::RandomSource& random) {
    for (std::size_t i = 0; i < title.letterShown.size(); ++i) {
        LetterPose& s = title.letterShown[i];
        s.x = 400 * (random.Random() - 0.5);
        s.y = s.z = 0;
        s.angleX = 360 * (random.Random() - 0.5);
        s.angleY = 360 * (random.Random() - 0.5);
        s.angleZ = 360 * (random.Random() - 0.5);
        title.letterTarget[i] = LetterPose{};
        title.letterTargetColour[i] = {0.6, 0.6, 0.6};
        title.letterShownColour[i] = {0, 0, 0};
    }
    title.turnMode = title.moveMode = 0;
    title.modeTimer = title.turnPhase = title.movePhase = 0;
}

// Gliding comes first, so targets set in this tick show from the next one. The pattern is chosen
// before the steps that read its modes.
void animateLetters(TitleAnimation& title, rules::RandomSource& random) {
    glide(title);
    title.modeTimer += 1;
    if (title.modeTimer > 200)
        changePattern(title, random);
    moveStep(title, random);
    turnStep(title);
    cycleColours(title);
}

void setTitleCameraGoal(CameraState& camera, std::int64_t tick, bool gameOverShown, int wellWidth,
                        int wellHeight, int wellDepth) {
    const double t = static_cast<double>(tick);
    if (gameOverShown) {
        // The halves are integer divisions: a width of 5 gives 2. The height is not halved, so the
        // camera circles a point level with the well's full height.
        const double cx = wellWidth / 2, cy = wellHeight, cz = wellDepth / 2;
        camera.goalEye = {cx + 25 * std::sin(t / 300), cy + 25 * std::sin(t / 354),
                          cz + 25 * std::cos(t / 300)};
        camera.goalLook = {cx, cy, cz};
    } else {
        // The differing divisors keep height and heading out of step, so the path does not simply
        // repeat; one turn in x and z takes about 1885 ticks.
        camera.goalEye = {140 * std::sin(t / 300), 140 * std::sin(t / 354),
                          140 * std::cos(t / 300)};
        camera.goalLook = {100 * std::sin(t / 212), 100 * std::sin(t / 563),
                           100 * std::cos(t / 521)};
    }
    camera.goalUp = {0, 1, 0};
    camera.camWeight = 40;
}

} // namespace kk::presentation
