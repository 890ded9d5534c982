// What one frame shows, as the drawing reads it: the game, the camera, the
// title animation, the screen, the menu, the information column, the notice,
// the name entry or the replay shown, the settings and the one held key the rotate axes follow.
// The shell fills it once per frame from its program; the drawing reads it
// and never sees the shell. It refers into the program it was filled from,
// so it lives no longer than the frame.
#pragma once

#include "kk/presentation/camera.h"
#include "kk/presentation/menu_screen.h"
#include "kk/presentation/screen.h"
#include "kk/presentation/title_animation.h"
#include "kk/rules/game.h"
#include "kk/settings.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kk::presentation {

struct FrameView {
    const rules::Game& game; // also its tickCount
    const TSettings& settings;
    const CameraState& camera;
    const TitleAnimation& title;

    Screen screen = Screen::title;
    // The game-over screen asks for the player's name (settings.playerName).
    bool nameEntryAllowed = false;

    std::span<const TMenuItem> menuItems{};
    int menuSelection = -1;
    // The pointer in menu units: the play screen's MENU label lights under it.
    double menuMouseX = 0, menuMouseY = 0;

    std::span<const TInfoLine> infoLines{};
    double infoScroll = 0;
    std::string_view titleNotice{};
    std::int32_t titleNoticeTimer = 0;

    // A replay plays: its game-over screen shows the record the game made
    // (its place from 0 and name; no place when it made none) in place of the
    // name entry, and a watched one says so in replayLine on every screen.
    bool replayShown = false;
    int replayRecordPlace = -1;
    std::string_view replayRecordName{};
    std::string_view replayLine{};

    // The key help is laid over the screen while it has lines.
    std::span<const TKeyHelpLine> keyHelp{};

    // Rotating with the arrow keys is held: the rotate axes leave out the Z
    // axis, whose keys it takes.
    bool rotateWithArrowsHeld = false;

    std::int64_t tickCount() const { return game.tickCount; }
};

} // namespace kk::presentation
