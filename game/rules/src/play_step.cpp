#include "kk/rules/play_step.h"

#include "kk/rules/falling_block.h"
#include "kk/rules/invariants.h"
#include "kk/rules/particles.h"
#include "kk/rules/scoring.h"
#include "kk/rules/well.h"

#include <algorithm>

namespace kk::rules {

bool wellSettingsValid(const TSettings& s) {
    return s.optWellWidth >= 1 && s.optWellWidth <= kMaxWellWidth && s.optWellDepth >= 1 &&
           s.optWellDepth <= kMaxWellDepth && s.optWellHeight >= 7 &&
           s.optWellHeight <= kMaxWellHeight && s.optWellFilling >= 0 &&
           s.optWellFilling <= s.optWellHeight - 4 && s.optStartLevel >= 1 && s.optStartLevel <= 20;
}

void clampWellSettings(TSettings& s) {
    s.optWellWidth = std::clamp(s.optWellWidth, 1, kMaxWellWidth);
    s.optWellDepth = std::clamp(s.optWellDepth, 1, kMaxWellDepth);
    s.optWellHeight = std::clamp(s.optWellHeight, 7, kMaxWellHeight);
    s.optWellFilling = std::clamp(s.optWellFilling, 0, s.optWellHeight - 4);
    s.optStartLevel = std::clamp(s.optStartLevel, 1, 20);
}

bool blockFitsSomeWell(std::int64_t sizeX, std::int64_t sizeY, std::int64_t sizeZ) {
    std::int64_t s[3] = {sizeX, sizeY, sizeZ};
    std::sort(s, s + 3);
    static_assert(kMaxWellWidth == kMaxWellDepth && kMaxWellDepth <= kMaxWellHeight);
    // The two shorter sides lie on the floor, the longest stands up.
    return s[0] >= 1 && s[1] <= kMaxWellWidth && s[2] <= kMaxWellHeight;
}

StartResult startGame(Game& g, BlockSetState set, std::uint64_t seed) {
    const TSettings& s = g.settings();
    // The sizes come from the menus; anything else would build a grid the
    // rules cannot index safely, so such a game does not start.
    if (!wellSettingsValid(s))
        return StartResult::BadSettings;
    resetScoring(g, s.optStartLevel);
    g.gamePaused = false;
    if (set.blockBag.empty() || set.blockSet.empty())
        return StartResult::SetNotLoaded;
    g.blocks = std::move(set);
    if (!blockSetFitsWell(g.blocks.blockSet, s.optWellWidth, s.optWellDepth))
        return StartResult::WellTooSmall;

    g.gameOverRaised = g.gameOverTold = false;
    g.rng().seed(seed);
    levelUp(g, false);

    clearParticles(g);
    g.tickCount = 0;
    newWell(g);
    g.ports.shell.newGameStarted();
    g.effects.shakeAmount = 0;
    g.effects.shakeTimer = 0;
    g.gamePhase = phaseFalling;
    g.effects.layersCleared = 0;
    // No block of an earlier game may enter this one (a bomb would announce
    // itself at the start).
    g.currentBlock = Tkloc{};
    g.nextBlock = Tkloc{};
    updateProjections(g);

    advanceBlocks(g, kindOrdinary);
    advanceBlocks(g, kindOrdinary);
    // The wall counts include the falling block from the first frame on, even
    // when the game is paused before its first step.
    updateProjections(g);
    showMessage(g, "NEW GAME STARTED");
    return StartResult::Started;
}

StartResult startGame(Game& g, const std::string& setName, const std::string& folder,
                      std::uint64_t seed) {
    // A block no well can hold could only end the game, and building its cells
    // could cost gigabytes: such a set is refused as it is read.
    auto set = loadBlockSet(setName, folder, [](std::int32_t x, std::int32_t y, std::int32_t z) {
        return blockFitsSomeWell(x, y, z);
    });
    if (!set)
        return StartResult::SetNotLoaded;
    return startGame(g, std::move(*set), seed);
}

namespace {

void endOfLanding(Game& g) {
    if (g.settings().optSlowShow && g.effects.layersCleared) {
        g.gamePhase = phaseSlowShow;
        g.slowShowX = g.slowShowY = g.slowShowZ = 0;
    } else {
        g.gamePhase = phaseFalling;
    }
    g.effects.layersCleared = 0;
    updateProjections(g);
    if (g.linesToNextLevel <= 0)
        levelUp(g, true);
}

void phaseWork(Game& g, const Controls& controls) {
    switch (g.gamePhase) {
    case phaseFalling:
        fallingStep(g, controls);
        updateProjections(g);
        break;
    case phaseCheckLayers:
        checkFullLayers(g);
        g.gamePhase = phaseVanishing;
        break;
    case phaseVanishing:
        vanishStep(g);
        break;
    case phaseSettling:
        if (!settleStep(g))
            endOfLanding(g);
        break;
    case phaseSlowShow:
        slowShowStep(g, controls);
        break;
    case phaseEventSettling:
        if (!settleStep(g))
            g.gamePhase = phaseCheckLayers;
        break;
    default:
        g.gamePhase = phaseFalling;
        break;
    }
}

const char* yesNo(std::uint8_t v) {
    return v ? "YES" : "NO";
}

void toggle(std::uint8_t& v) {
    v = v ? 0 : 1;
}

void displayKeys(Game& g, const Controls& keys) {
    TSettings& s = g.settings();
    if (keys.newlyPressed(actionNextCamera)) {
        static constexpr const char* kViewNames[5] = {"3D SIDE VIEW", "TOP VIEW", "ISOMETRIC VIEW",
                                                      "OVER THE BLOCK VIEW", "FLAT SIDE VIEW"};
        s.viewIndex = nextViewIndex(s.viewIndex);
        showMessage(g, std::string("VIEW: ") + kViewNames[s.viewIndex]);
    }
    if (keys.newlyPressed(actionToggleSmallWell)) {
        toggle(s.optSmallWell);
        showMessage(g, std::string("SHOW SMALL WELL ON THE LEFT: ") + yesNo(s.optSmallWell));
    }
    if (keys.newlyPressed(actionToggleRotateAxis)) {
        toggle(s.optRotateAxis);
        showMessage(g, std::string("SHOW ROTATE AXIS: ") + yesNo(s.optRotateAxis));
    }
    if (keys.newlyPressed(actionToggleSlowShow)) {
        toggle(s.optSlowShow);
        showMessage(g, std::string("SLOW DISPLAYING OF THE WELL CONTENT: ") + yesNo(s.optSlowShow));
    }
    if (keys.newlyPressed(actionToggleBlockGrid)) {
        static constexpr const char* kGrid[3] = {"OFF", "LIGHT", "ON"};
        s.optBlockGrid = static_cast<std::uint8_t>(s.optBlockGrid >= 2 ? 0 : s.optBlockGrid + 1);
        showMessage(g, std::string("BLOCK GRID: ") + kGrid[s.optBlockGrid]);
    }
    if (keys.newlyPressed(actionToggleLevelColouring)) {
        toggle(s.optLevelColouring);
        showMessage(g, std::string("LEVEL COLORING: ") + yesNo(s.optLevelColouring));
    }
}

} // namespace

int nextViewIndex(int viewIndex) {
    static constexpr int kNext[5] = {1, 3, 4, 2, 0};
    return viewIndex >= 0 && viewIndex <= 4 ? kNext[viewIndex] : 0;
}

void playStep(Game& g, const PlayerInput& input) {
    if (!g.gamePaused) {
        phaseWork(g, input.controls);
        fadeInStep(g);
        stepTint(g);
        if (g.effects.shakeTimer > 0) {
            g.effects.shakeTimer -= 1;
            if (g.effects.shakeTimer == 0)
                g.effects.shakeAmount = 0;
        }
        stepShownScore(g, g.tickCount);
        displayKeys(g, input.controls);
    }
    // A click on the HUD's MENU label pauses, as Escape does.
    if (input.leftClicked && input.pointerX >= 5 && input.pointerX <= 60 && input.pointerY >= 10 &&
        input.pointerY <= 20) {
        g.gamePaused = true;
        g.ports.shell.openPauseMenu();
    }
#if !defined(NDEBUG) || defined(KK_CHECK_INVARIANTS)
    // A broken state found at the tick that broke it is worth far more than
    // a wrong picture many ticks later.
    requireInvariants(g);
#endif
    // Last, when nothing more of this step draws from the generator or reads
    // tickCount.
    g.tellGameOver();
}

void endGameState(Game& g) {
    for (TWellCell& c : g.well.wellCells)
        c.opacity = 1.0;
    g.effects.levelPhase = kLevelPhaseIdle;
}

void slowShowStep(Game& g, const Controls& controls) {
    const TWell& w = g.well;
    if (g.tickCount % 5 == 0) {
        do {
            if (++g.slowShowX > w.wellWidth - 1) {
                g.slowShowX = 0;
                if (++g.slowShowZ > w.wellDepth - 1) {
                    g.slowShowZ = 0;
                    if (++g.slowShowY > w.wellHeight - 1) {
                        g.gamePhase = phaseFalling;
                        break;
                    }
                }
            }
        } while (!w.cell(g.slowShowX, g.slowShowY, g.slowShowZ).filled);
        if (g.gamePhase == phaseSlowShow)
            g.well.cell(g.slowShowX, g.slowShowY, g.slowShowZ).opacity = 0;
    }
    // Any key that plays the block (moves, turns, drop, speed-up) ends the show.
    for (int a = actionBlockUp; a <= actionSpeedUp; ++a)
        if (controls.newlyPressed(a)) {
            g.gamePhase = phaseFalling;
            break;
        }
}

void stepEffectsAndTimers(Game& g) {
    stepParticles(g);
    if (g.messageTimer > 0)
        g.messageTimer -= 1;
    if (g.pointsTimer > 0)
        g.pointsTimer -= 1;
}

void advanceClock(Game& g) {
    g.tickCount += 1;
    g.effects.levelPhase += g.effects.levelPhaseStep;
}

void tickChores(Game& g) {
    stepEffectsAndTimers(g);
    advanceClock(g);
}

} // namespace kk::rules
