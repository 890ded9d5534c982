// Score, level and layer counts; the fall interval and the colour tint of each
// level; the HUD's climbing score; the message line and the points line.
// Points come from the fast drop (1 per layer), full layers
// (2 x width x depth x k^2 for the k-th layer of one check) and the empty-well
// bonus (width x depth x height).
#pragma once

#include "kk/rules/game.h"

#include <string>

namespace kk::rules {

inline constexpr std::int32_t kMessageTicks = 150;

void resetScoring(Game& g, std::int32_t startLevel);
// Raises the level by one: fall interval trunc(130 - 50 ln L), at least 5;
// L + 9 more layers to clear; a new tint; announced when asked.
void levelUp(Game& g, bool announce);
// The fall interval of level L (L >= 1).
std::int32_t levelFallIntervalFor(std::int32_t level);

void awardDropLayer(Game& g);
void awardFullLayer(Game& g, std::int32_t k);
void awardEmptyWell(Game& g);

// On ticks that are a multiple of 5, shownScore climbs towards score in the
// largest step (10000, 1000, 100, 10, 1) that stays below it.
void stepShownScore(Game& g, std::int64_t tick);
// effects.tint drifts towards palette.levelTint by 0.004 per channel per tick.
void stepTint(Game& g);

void showMessage(Game& g, const std::string& text);
void showPoints(Game& g, const std::string& text);

} // namespace kk::rules
