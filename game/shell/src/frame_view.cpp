/*
 * Gathers what one frame's picture needs from the program's state into a single value and changes
 * nothing in the program. A watched replay starts from the same view and adds only the watch's
 * line.
 */
#include "kk/shell/frame_view.h"

namespace kk::shell {

presentation::FrameView frameView(const Program& program) {
    presentation::FrameView view{program.game(), program.settings, program.camera,
                                 program.title.animation};
    view.screen = program.screen();
    view.nameEntryAllowed = program.nameEntryAllowed();
    // The pointer and the held action come from the resolved tick kept in the program, so the
    // picture agrees with the input the game was given.
    const rules::PlayerInput& player = program.input.tick.player;
    view.menuItems = program.menus.menu.menuItems;
    view.menuSelection = program.menus.menu.menuSelection;
    view.menuMouseX = player.pointerX;
    view.menuMouseY = player.pointerY;
    view.infoLines = program.title.infoLines;
    view.infoScroll = program.title.infoScroll;
    view.titleNotice = program.title.notice;
    view.titleNoticeTimer = program.title.noticeTimer;
    view.keyHelp = program.theatre.keyHelp;
    view.rotateWithArrowsHeld = player.controls.held(actionRotateWithArrows);
    // A replay whose game made no record is still marked as shown. The place counts from 0.
    if (const auto& replaying = program.replays.replaying) {
        view.replayShown = true;
        if (replaying->record) {
            view.replayRecordPlace = replaying->place;
            view.replayRecordName = replaying->record->name;
        }
    }
    return view;
}

presentation::FrameView frameView(const Program& program, const Watch& watch) {
    presentation::FrameView view = frameView(program);
    view.replayLine = watch.line();
    return view;
}

} // namespace kk::shell
