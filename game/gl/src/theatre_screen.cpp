/*
 * Draws the replay list as a menu screen, back to front: the shaded plane, the title, the column
 * header, the rows, the key help and last a notice while its timer runs. The header lines up with
 * the rows only while both use the same column widths, as text advances by a fixed step per
 * character.
 */
#include "extra_screens.h"
#include "gl_colour.h"
#include "kk/gl/overlay.h"
#include "kk/gl/text.h"

#include <string>

namespace kk::gl {

namespace {

// The rows' columns as the shell writes them: place, name, score, level, well,
// and the word of a replay that cannot be watched.
constexpr double kRowX = 40, kRowSize = 6, kHeaderY = 377;

std::string column(const char* text, std::size_t width) {
    std::string s(text);
    // Longer text is not cut; the test keeps the unsigned subtraction from wrapping round.
    s.append(width > s.size() ? width - s.size() : 0, ' ');
    return s;
}

} // namespace

// Colour is set once per edge, so GL blends it from bottom to top.
void ShadeMenuPlane(const double (&bottom)[4], const double (&top)[4]) {
    glBegin(GL_QUADS);
    glColor4dv(bottom);
    glVertex2d(-1, -1);
    glVertex2d(801, -1);
    glColor4dv(top);
    glVertex2d(801, 481);
    glVertex2d(-1, 481);
    glEnd();
}

void DrawTheatreScreen(const FrameContext& frame) {
    const presentation::FrameView& view = frame.view;
    const GlObjects& gl = frame.gl;
    ShadeMenuPlane({0.02, 0.05, 0.15, 0.8}, {0.1, 0.3, 0.5, 0.7});
    glColor4d(1, 0.6, 0.1, 1);
    DrawText(gl, "REPLAYS", TextAlign::Centre, 15, 450, 400);
    glColor4d(0.6, 0.6, 0.6, 0.9);
    // A character advances 2 * kRowSize = 12 units, so NAME starts at 40 + 4 * 12 = 88 and SCORE
    // at 40 + 25 * 12 = 340.
    const std::string header = column("", 4) + column("NAME", 21) + column("SCORE", 9) +
                               column("LV", 4) + column("WELL", 10) + "REPLAY";
    DrawText(gl, header, TextAlign::Left, kRowSize, kHeaderY, kRowX);
    DrawMenuItems(gl, view.menuItems, view.menuSelection, view.tickCount());
    glColor4d(1, 1, 0.4, 0.7);
    DrawText(gl, "ENTER: WATCH   LEFT, RIGHT: BLOCKS SET   ESCAPE: BACK   F8: KEYS",
             TextAlign::Centre, 5, 22, 400);
    if (view.titleNoticeTimer > 0)
        DrawMessageLine(gl, view.titleNotice, view.titleNoticeTimer, MessageBand::full);
}

} // namespace kk::gl
