/*
 * Advances the title's moving parts by one tick: camera and listener, information lines, logo
 * letters and notice countdown.
 */
#include "kk/presentation/title_animation.h"
#include "kk/shell/screens.h"

namespace kk::shell {

void titleTick(Program& program) {
    // The camera steps before its goal is set below, so a new goal first counts on the next tick.
    const presentation::ListenerValues listener = presentation::CameraStep(
        program.camera, false, program.game(), program.settings, program.actions);
    program.ports.sound.setListener(listener);

    const rules::TWell& well = program.game().well;
    presentation::setTitleCameraGoal(program.camera, program.tickCount(),
                                     program.screen() == presentation::Screen::gameOver,
                                     well.wellWidth, well.wellHeight, well.wellDepth);

    program.title.infoScroll += kInfoScrollStep;
    // Converted before subtracting, so an empty list gives minus one pitch and not a huge unsigned
    // number.
    const double end = kInfoPitch * (static_cast<double>(program.title.infoLines.size()) - 1);
    if (program.title.infoScroll > end)
        program.title.infoScroll = kInfoScrollStart;

    presentation::animateLetters(program.title.animation, program.random);

    if (program.title.noticeTimer > 0)
        program.title.noticeTimer -= 1;
}

} // namespace kk::shell
