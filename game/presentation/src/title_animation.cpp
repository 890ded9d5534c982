#include "kk/presentation/title_animation.h"

namespace kk::presentation {

void sizeLetters(TitleAnimation& title, int letterCount) {
    const auto n = static_cast<std::size_t>(letterCount < 0 ? 0 : letterCount);
    title.letterShown.assign(n, {});
    title.letterTarget.assign(n, {});
    title.letterShownColour.assign(n, {});
    title.letterTargetColour.assign(n, {});
}

void resetTitle(TitleAnimation&, rules::RandomSource&) {}
void animateLetters(TitleAnimation&, rules::RandomSource&) {}
void setTitleCameraGoal(CameraState&, std::int64_t, bool, int, int, int) {}

} // namespace kk::presentation
