/*
 * Paints the key list as a page on the menu plane: shade, headings, then one row for each entry of
 * the frame's keyHelp. It sets colours but no projection or blending, so BeginOverlay must have
 * run just before, as DrawOverlay does.
 */
#include "extra_screens.h"
#include "kk/gl/text.h"

namespace kk::gl {

namespace {

constexpr double kWhatX = 24, kKeyX = 448, kPadX = 652;
// Row n lies at 416 - 12.2 * n: row 1 at 403.8, row 32 at 25.6, the last one above the closing
// line at 20.
constexpr double kHeadY = 432, kFirstY = 416, kPitch = 12.2, kSize = 4;

} // namespace

void DrawKeyHelp(const FrameContext& frame) {
    const GlObjects& gl = frame.gl;
    ShadeMenuPlane({0, 0, 0, 0.96}, {0.1, 0.1, 0.2, 0.96});
    glColor4d(1, 0.6, 0.1, 1);
    DrawText(gl, "KEYS", TextAlign::Centre, 12, 458, 400);
    glColor4d(0.6, 0.6, 0.6, 1);
    DrawText(gl, "ACTION", TextAlign::Left, kSize, kHeadY, kWhatX);
    DrawText(gl, "KEY", TextAlign::Left, kSize, kHeadY, kKeyX);
    DrawText(gl, "PAD", TextAlign::Left, kSize, kHeadY, kPadX);
    double y = kFirstY;
    bool even = true;
    for (const presentation::TKeyHelpLine& line : frame.view.keyHelp) {
        // Set again for each row, because the key and pad columns leave their blue behind.
        if (even)
            glColor4d(0.5, 1, 0.5, 1);
        else
            glColor4d(1, 0.9, 0.5, 1);
        DrawText(gl, line.what, TextAlign::Left, kSize, y, kWhatX);
        glColor4d(0.5, 0.8, 1, 1);
        DrawText(gl, line.key, TextAlign::Left, kSize, y, kKeyX);
        DrawText(gl, line.pad, TextAlign::Left, kSize, y, kPadX);
        y -= kPitch;
        even = !even;
    }
    glColor4d(1, 1, 0.4, 0.7);
    DrawText(gl, "ANY KEY CLOSES THIS", TextAlign::Centre, 5, 20, 400);
}

} // namespace kk::gl
