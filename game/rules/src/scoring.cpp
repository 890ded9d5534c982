/*
 * Keeps the score, the levels and the texts that announce them. resetScoring must run before the
 * first levelUp, which moves on to the start level and sets its speed, line quota and tint. Awards
 * raise the real score at once, while stepShownScore and stepTint let the displayed score and
 * colour catch up over later ticks. Messages and points each have one text and one timer, so a new
 * one replaces the old.
 */
#include "kk/rules/scoring.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kk::rules {

void resetScoring(Game& g, std::int32_t startLevel) {
    g.score = 0;
    g.shownScore = 0;
    // One below the start level, because levelUp adds the one back; the line quota likewise starts
    // at 0 and is filled there.
    g.level = startLevel - 1;
    g.linesToNextLevel = 0;
    g.linesCleared = 0;
    g.effects.tint = {0, 0, 0}; // the scene starts dark and brightens
    g.effects.levelPhase = kLevelPhaseIdle;
    g.effects.levelPhaseStep = kLevelPhaseStep;
}

std::int32_t levelFallIntervalFor(std::int32_t level) {
    // Level 1 gives 130, level 2 gives 95 and level 10 gives 14. From level 12 on the result is 5.
    // The level must be at least 1 for the logarithm.
    const double v = 130 - 50 * std::log(static_cast<double>(level));
    const auto t = static_cast<std::int32_t>(std::trunc(v));
    return t < 5 ? 5 : t;
}

void levelUp(Game& g, bool announce) {
    g.level += 1;
    const std::int32_t L = g.level;
    g.palette.levelFallInterval = levelFallIntervalFor(L);
    // Added rather than assigned, so lines cleared beyond the quota count towards the next: with
    // -2 left, reaching level 5 gives 12.
    g.linesToNextLevel += L + 9;
    // Grows with the level and stays at 0.2 from level 16 on.
    g.effects.levelPhaseStep = std::min((2.0 * L - 1) / 150, 0.2);
    // Each channel is rounded to single precision, but their sum is taken in
    // double: a float sum (or a float 1.2) would let through sums that fall
    // short of 1.2 by less than one float step.
    Colour& tint = g.palette.levelTint;
    do {
        for (int k = 0; k < kColourChannels; ++k)
            tint[k] = static_cast<float>(g.rng().Random());
    } while (tint.red + tint.green + tint.blue < 1.2);
    if (announce) {
        char text[32];
        std::snprintf(text, sizeof text, "LEVEL %02d", static_cast<int>(L));
        showMessage(g, text);
        g.sound(soundLevel, true, 0, 0, 0);
    }
}

void awardDropLayer(Game& g) {
    g.score += 1;
}

void awardFullLayer(Game& g, std::int32_t k) {
    // The factor k counts squared: in a 5 by 5 well k 1 gives 50 points and k 3 gives 450. The 2LL
    // makes the whole product 64-bit.
    const std::int64_t points = 2LL * g.well.wellWidth * g.well.wellDepth * k * k;
    g.score += points;
    showPoints(g, std::to_string(points) + " PTS!");
    g.linesToNextLevel -= 1;
    g.linesCleared += 1;
}

void awardEmptyWell(Game& g) {
    const std::int64_t bonus =
        static_cast<std::int64_t>(g.well.wellHeight) * g.well.wellWidth * g.well.wellDepth;
    g.score += bonus;
    showMessage(g, "THE WELL IS EMPTY!! BONUS " + std::to_string(bonus) + " PTS.");
    g.sound(soundLevel, false, 0, 0, 0, 32000);
}

void stepShownScore(Game& g, std::int64_t tick) {
    if (tick % 5 != 0)
        return;
    if (g.shownScore < g.score) {
        // The step shrinks with the gap: 1234 closes by 1000 once, 100 twice, 10 three times and 1
        // four times, ten updates in all.
        const std::int64_t gap = g.score - g.shownScore;
        if (gap > 10000)
            g.shownScore += 10000;
        else if (gap > 1000)
            g.shownScore += 1000;
        else if (gap > 100)
            g.shownScore += 100;
        else if (gap > 10)
            g.shownScore += 10;
        else
            g.shownScore += 1;
    }
    if (g.shownScore > g.score)
        g.shownScore = g.score;
}

void stepTint(Game& g) {
    for (int k = 0; k < kColourChannels; ++k) {
        double& ch = g.effects.tint[k];
        const double target = g.palette.levelTint[k];
        // The min and max stop the channel exactly on its target, where it would otherwise swing
        // around it by up to one step.
        if (ch < target)
            ch = std::min(ch + 0.004, target);
        else if (ch > target)
            ch = std::max(ch - 0.004, target);
    }
}

void showMessage(Game& g, const std::string& text) {
    g.messageText = text;
    g.messageTimer = kMessageTicks;
    g.ports.shell.messageShown(text);
}

void showPoints(Game& g, const std::string& text) {
    g.pointsText = text;
    g.pointsTimer = kMessageTicks;
    g.ports.shell.pointsShown(text);
}

} // namespace kk::rules
