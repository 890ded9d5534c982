// The title animation: the letters of the logo model glide towards goals that
// change in random patterns (movement, turning, colour), and the camera of the
// title and game-over screens follows a slow orbit. All randomness comes from
// the program's one generator, in a fixed order, so a seeded run repeats.
// The drawing reads letterShown and letterShownColour only.
#pragma once

#include "kk/colour.h"
#include "kk/presentation/camera.h"
#include "kk/rules/ports.h"

#include <cstdint>
#include <vector>

namespace kk::presentation {

// Offset x, y, z (world units) and turn angles about X, Y, Z (degrees).
struct LetterPose {
    double x = 0, y = 0, z = 0;
    double angleX = 0, angleY = 0, angleZ = 0;
};

struct TitleAnimation {
    std::vector<LetterPose> letterShown, letterTarget;
    std::vector<Colour> letterShownColour, letterTargetColour;
    std::uint8_t moveMode = 0, turnMode = 0, colourMode = 0;
    std::int32_t modeTimer = 0;
    std::int32_t movePhase = 0, turnPhase = 0, colourPhase = 0;

    int letterCount() const { return static_cast<int>(letterShown.size()); }
};

// Sizes the four per-letter arrays to the logo model's letter count.
void sizeLetters(TitleAnimation& title, int letterCount);
void resetTitle(TitleAnimation& title, rules::RandomSource& random);
void animateLetters(TitleAnimation& title, rules::RandomSource& random);

// The camera goal of the title (gameOverShown false) or the game-over screen,
// at tick t; for the game-over screen the goal circles the middle of the top of
// the last game's well.
void setTitleCameraGoal(CameraState& camera, std::int64_t t, bool gameOverShown, int wellWidth,
                        int wellHeight, int wellDepth);

} // namespace kk::presentation
