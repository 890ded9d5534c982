/*
 * Draws the flat layer of text and menus over the finished scene. DrawOverlay switches GL to the
 * menu plane with BeginOverlay, lets the current screen choose one drawing function, adds the
 * replay line and the key page on top, and hands back a lit, depth-tested state through
 * EndOverlay. The screen functions place everything in plane units, with y growing upwards, and
 * count on the blending BeginOverlay set. The play screen ends in a 3-D preview, so whatever
 * follows it must begin the overlay again.
 */
#include "kk/gl/overlay.h"
#include "extra_screens.h"
#include "gl_colour.h"
#include "kk/gl/frame.h"
#include "kk/gl/text.h"
#include "kk/presentation/menu_plane.h"
#include "kk/presentation/overlay_values.h"

#include <array>
#include <string>

namespace kk::gl {

namespace {

using presentation::TScreenRect;

void viewport(const TScreenRect& r) {
    glViewport(r.x1, r.y1, r.width(), r.height());
}

// Replaces both matrices without saving them and leaves the model-view matrix current, so a caller
// can go on placing objects at once.
void defaultPerspective(const presentation::TViewLayout& layout) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(layout.fovY, layout.aspect, layout.zNear, layout.zFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Lighting, depth test and depth writes on, blending off: the 3-D state.
void sceneSwitches() {
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// A quad over the whole plane and one unit beyond each edge, shading from
// `first` to `second`: left to right, or top to bottom when `vertical`.
void fullScreenQuad(const Colour& first, const Colour& second, bool vertical) {
    // With `vertical` both upper corners take `first` and both lower ones `second`; otherwise the
    // left pair takes `first` and the right pair `second`. GL blends the colours in between, alpha
    // included.
    const Colour& lowerLeft = vertical ? second : first;
    const Colour& upperLeft = first;
    const Colour& lowerRight = second;
    const Colour& upperRight = vertical ? first : second;
    glBegin(GL_QUADS);
    setColour(lowerLeft);
    glVertex2d(-1, -1);
    setColour(lowerRight);
    glVertex2d(801, -1);
    setColour(upperRight);
    glVertex2d(801, 481);
    setColour(upperLeft);
    glVertex2d(-1, 481);
    glEnd();
}

void drawPauseScreen(const FrameContext& frame) {
    // Alpha falls from 0.94 to 0.6, so 6 percent of the scene shows through at the left edge and
    // 40 percent at the right.
    fullScreenQuad({0, 0, 0, 0.94}, {0.4, 0.1, 0.1, 0.6}, false);
    glColor4d(1, 1, 1, 0.9);
    DrawText(frame.gl, "GAME PAUSED", TextAlign::Centre, 18, 400, 400);
    DrawMenuItems(frame.gl, frame.view.menuItems, frame.view.menuSelection, frame.view.tickCount());
}

// Leaves the plane for a lit perspective view and does not return to it: the pop restores the
// model-view matrix only, while projection, lighting and depth test stay as set here. Flat drawing
// after this needs BeginOverlay first.
void drawPreview(const FrameContext& frame) {
    sceneSwitches();
    defaultPerspective(frame.layout);
    glPushMatrix();
    glColor4f(1, 1, 1, 1);
    // BeginOverlay turned this on; left on, glColor would override the ambient and diffuse
    // material of the lit block.
    glDisable(GL_COLOR_MATERIAL);
    // Lights 1 to 7 go off, so light 0, as the scene set it up, is the only one of the eight left
    // to light the block.
    for (int light = 1; light < 8; ++light)
        glDisable(static_cast<GLenum>(GL_LIGHT0 + light));
    viewport(frame.layout.previewRect);
    DrawNextBlock(frame.gl, frame.view.game, -4);
    // The viewport is not part of the matrix stack, so it has to be widened to the window by hand.
    viewport(frame.layout.fullRect);
    glPopMatrix();
}

// All the text comes before the preview, since that leaves the plane's projection and blending
// behind.
void drawPlayScreen(const FrameContext& frame) {
    const rules::Game& game = frame.view.game;
    const GlObjects& gl = frame.gl;
    if (game.pointsTimer > 0) {
        // Added light makes the points glow. The usual blending must return afterwards, or the
        // score lines below would be added to the scene too.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        const presentation::TextLook look = presentation::PointsLineText(game.pointsTimer);
        glColor4d(1, 1, 1, look.alpha);
        DrawText(gl, game.pointsText, TextAlign::Centre, look.size, 395, 95);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glColor4d(1, 0.9, 0.3, 1);
    DrawText(gl, presentation::ScoreText(game.shownScore), TextAlign::Centre, 11, 460, 95);
    DrawText(gl, presentation::LevelText(game.level), TextAlign::Centre, 7, 435, 95);
    DrawText(gl, presentation::LinesText(game.linesToNextLevel), TextAlign::Centre, 7, 415, 95);

    const presentation::FrameView& view = frame.view;
    const bool over = presentation::PointerOverMenuLabel(view.menuMouseX, view.menuMouseY);
    setColour(presentation::MenuLabelColour(over, view.tickCount()));
    DrawText(gl, "MENU", TextAlign::Left, 7, 15, 15);

    if (game.messageTimer > 0)
        DrawMessageLine(gl, game.messageText, game.messageTimer, MessageBand::side);
    drawPreview(frame);
    // Empty during play.
    DrawMenuItems(gl, view.menuItems, view.menuSelection, view.tickCount());
}

// A replay's end: the record its game made, in the name entry's places and
// colours but without a cursor, since no name is typed.
void drawReplayRecord(const presentation::FrameView& view, const GlObjects& gl) {
    // Places count from 0 and a negative one means no entry, so place 0 is shown as 1.
    if (view.replayRecordPlace < 0) {
        glColor4d(1, 0.3, 0.2, 0.8);
        DrawText(gl, "NOT ON THE HIGH SCORE TABLE", TextAlign::Centre, 7, 240, 400);
        return;
    }
    glColor4d(0.3, 1, 0.2, 1);
    DrawText(gl,
             "ON THE HIGH SCORE TABLE, PLACE " + std::to_string(view.replayRecordPlace + 1) + ":",
             TextAlign::Centre, 7, 250, 400);
    glColor4d(0.4, 0.7, 1, 1);
    DrawText(gl, view.replayRecordName, TextAlign::Centre, 11, 210, 400);
}

// Small, in the bottom right corner, which no screen uses.
void drawReplayLine(const presentation::FrameView& view, const GlObjects& gl) {
    glColor4d(1, 0.9, 0.3, 0.8);
    DrawText(gl, view.replayLine, TextAlign::Right, kReplayLineSize, kReplayLineY, kReplayLineX);
}

void drawGameOverScreen(const FrameContext& frame) {
    const presentation::FrameView& view = frame.view;
    const GlObjects& gl = frame.gl;
    // An alpha of 0.3 keeps 70 percent of the last game's well visible behind the text.
    fullScreenQuad({0.1, 0.6, 0.9, 0.3}, {0, 0, 0.6, 0.3}, true);
    glColor4d(0.6, 0.8, 0.2, 0.8);
    DrawText(gl, "GAME OVER!", TextAlign::Centre, 18, 340, 400);
    // The replay is tested first, so a replay never shows the name entry, even if nameEntryAllowed
    // is set.
    if (view.replayShown) {
        drawReplayRecord(view, gl);
    } else if (view.nameEntryAllowed) {
        glColor4d(0.3, 1, 0.2, 1);
        DrawText(gl, "YOU ARE ON THE HIGH SCORE TABLE! ENTER YOUR NAME:", TextAlign::Centre, 7, 250,
                 400);
        glColor4d(0.4, 0.7, 1, 1);
        DrawText(gl, presentation::NameEntryText(view.settings.playerName, view.tickCount()),
                 TextAlign::Centre, 11, 210, 400);
    } else {
        glColor4d(1, 0.3, 0.2, 0.8);
        DrawText(gl, "YOU'RE NOT ON THE HIGH SCORE TABLE", TextAlign::Centre, 7, 240, 400);
    }
    DrawMenuItems(gl, view.menuItems, view.menuSelection, view.tickCount());
}

// Serves both the title and the options page: they share backdrop, menu, notice and credit line,
// while the logo and the info column belong to the title alone.
void drawTitleScreen(const FrameContext& frame) {
    const presentation::FrameView& view = frame.view;
    const GlObjects& gl = frame.gl;
    fullScreenQuad({0.6, 0.4, 0.1, 0.7}, {0.3, 0.3, 0.3, 0.6}, true);
    const bool options = view.screen == presentation::Screen::options;
    if (options) {
        glColor4d(1, 0.6, 0.1, 1);
        DrawText(gl, "OPTIONS", TextAlign::Centre, 15, 450, 400);
    } else {
        // The logo uses its own frustum and lighting, then restores the plane's projection and
        // blending, so the menu can follow directly. It returns 0 letters when its lists and poses
        // differ in number.
        const long letters = DrawTitleLogo(gl, view.title);
        // The counters are optional: a null pointer skips the bookkeeping, not the drawing.
        if (frame.counts) {
            frame.counts->logoLettersDrawn = letters;
            ++frame.counts->logoFrames;
        }
    }
    DrawMenuItems(gl, view.menuItems, view.menuSelection, view.tickCount());
    if (!options)
        DrawInfoColumn(gl, view.infoLines, view.infoScroll);
    if (view.titleNoticeTimer > 0)
        DrawMessageLine(gl, view.titleNotice, view.titleNoticeTimer, MessageBand::full);
    glColor4d(1, 1, 0.4, 0.7);
    DrawText(gl, kCreditLine, TextAlign::Centre, 5, 20, 400);
}

} // namespace

// Sets every switch and both matrices outright instead of pushing them, so it can be called
// repeatedly within a frame, whatever state the previous layer left.
void BeginOverlay(const presentation::TViewLayout& layout) {
    viewport(layout.fullRect);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, presentation::kMenuPlaneWidth, 0, presentation::kMenuPlaneHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glNormal3f(0, 0, 1);
    const std::array<GLfloat, 4> none{0, 0, 0, 0};
    glMaterialfv(GL_FRONT, GL_AMBIENT, none.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, none.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, none.data());
    glMaterialf(GL_FRONT, GL_SHININESS, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth, the order of the calls alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_LIGHTING);
    // So that glColor gives each text its colour.
    glEnable(GL_COLOR_MATERIAL);
    glPolygonMode(GL_FRONT, GL_FILL);
}

// Turning depth writes back on matters beyond this frame: glClear obeys the depth mask, so the
// next frame's depth clear would do nothing with writes still off.
void EndOverlay(const presentation::TViewLayout& layout) {
    sceneSwitches();
    defaultPerspective(layout);
}

void DrawOverlay(const FrameContext& frame) {
    BeginOverlay(frame.layout);
    switch (frame.view.screen) {
    case presentation::Screen::paused:
        drawPauseScreen(frame);
        break;
    case presentation::Screen::playing:
        drawPlayScreen(frame);
        break;
    case presentation::Screen::gameOver:
        drawGameOverScreen(frame);
        break;
    case presentation::Screen::title:
    case presentation::Screen::options:
        drawTitleScreen(frame);
        break;
    case presentation::Screen::theatre:
        DrawTheatreScreen(frame);
        break;
    }
    if (!frame.view.replayLine.empty()) {
        // The play screen ends in the preview's 3-D state.
        BeginOverlay(frame.layout);
        drawReplayLine(frame.view, frame.gl);
    }
    // Comes last so that the page also covers the replay line. An empty list means the page is
    // closed.
    if (!frame.view.keyHelp.empty()) {
        BeginOverlay(frame.layout);
        DrawKeyHelp(frame);
    }
    EndOverlay(frame.layout);
}

} // namespace kk::gl
