#include "kk/shell/frame_view.h"

namespace kk::shell {

presentation::FrameView frameView(const Program& program) {
    presentation::FrameView view{program.game(), program.settings, program.camera,
                                 program.title.animation};
    view.screen = program.screen();
    view.nameEntryAllowed = program.nameEntryAllowed();
    view.menuItems = program.menu.menuItems;
    view.menuSelection = program.menu.menuSelection;
    view.menuMouseX = program.menu.menuMouseX;
    view.menuMouseY = program.menu.menuMouseY;
    view.infoLines = program.title.infoLines;
    view.infoScroll = program.title.infoScroll;
    view.titleNotice = program.title.notice;
    view.titleNoticeTimer = program.title.noticeTimer;
    view.rotateWithArrowsHeld = program.actions.held(actionRotateWithArrows);
    if (const auto& replaying = program.replaying) {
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
