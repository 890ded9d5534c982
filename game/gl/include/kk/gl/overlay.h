// The parts of DrawOverlay (frame.h), each drawing one element of the screens
// in the menu plane (800 x 480, origin at the lower left) from the state it is
// given. BeginOverlay sets the plane's state (viewport over the whole window,
// 2-D projection, blending on, depth and lighting off, colour material on);
// EndOverlay leaves the state the next frame's scene expects (lighting, depth
// test and depth writes on, blending off, the default perspective, model-view
// identity). The parts expect the overlay's state and leave it so, except
// DrawNextBlock, which the play screen calls inside its own 3-D state.
#pragma once

#include "kk/gl/gl_objects.h"
#include "kk/presentation/menu_screen.h"
#include "kk/presentation/title_animation.h"
#include "kk/presentation/view_layout.h"
#include "kk/rules/game.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kk::gl {

// The play screen's message line fades out towards both sides; the title's
// notice lies on a band across the whole width.
enum class MessageBand { side, full };

// The credit line at the foot of the title screen.
inline constexpr std::string_view kCreditLine = "(C) 2026 KOSTKARKA TEAM";

// A watched replay's line: small, right-aligned (x is the centre of its last
// glyph) in the bottom right corner, where no screen has anything.
inline constexpr double kReplayLineX = 788, kReplayLineY = 12, kReplayLineSize = 5;

void BeginOverlay(const presentation::TViewLayout& layout);
void EndOverlay(const presentation::TViewLayout& layout);

void DrawMessageLine(const GlObjects& gl, std::string_view text, std::int32_t t, MessageBand band);
void DrawMenuItems(const GlObjects& gl, std::span<const presentation::TMenuItem> items,
                   int selection, std::int64_t tickCount);
void DrawInfoColumn(const GlObjects& gl, std::span<const presentation::TInfoLine> infoLines,
                    double infoScroll);
// Returns the letters drawn.
long DrawTitleLogo(const GlObjects& gl, const presentation::TitleAnimation& title);
// The next block turning at distance d in front of the eye, in the current
// viewport and projection.
void DrawNextBlock(const GlObjects& gl, const rules::Game& game, double d);

} // namespace kk::gl
