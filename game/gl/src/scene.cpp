// One frame of the scene: brightness, camera, light, the sky sphere, the well
// (or the game-over picture of the last well), the particles, the small well
// and the height gauge, then the overlay.
#include "scene_parts.h"
#include "sky_turn.h"

#include "kk/presentation/texture_list.h"
#include "kk/settings.h"

#include <algorithm>

namespace kk::gl {

namespace {

using Vec3f = std::array<float, 3>;

// The screen's right and up directions in world coordinates, read from the
// projection right after the camera was applied (every view puts its viewing
// transform into the projection).
struct SpriteAxes {
    Vec3f right{}, up{};
};

} // namespace

void SetUpSceneLight() {
    const GLfloat grey[4] = {0.8f, 0.8f, 0.8f, 1};
    const GLfloat position[4] = {-100, 300, 150, 0};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_AMBIENT, grey);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, grey);
    glLightfv(GL_LIGHT0, GL_SPECULAR, grey);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, 0);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0);
    // The light's position is taken in eye space: give it under the identity,
    // whatever the camera left on the model-view matrix.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glPopMatrix();
}

namespace {

SpriteAxes readSpriteAxes() {
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    return {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}};
}

// The sky, turned by `phase` (see sky_turn.h for the phase a game draws).
void DrawSkySphere(const SceneInputs& in, double phase) {
    const auto& tint = in.game.effects.tint;
    const auto& well = in.game.well;
    const double effectScale = in.frame.view.camera.effectScale;
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    const GlColour sky{0.2f * static_cast<float>(tint.red), 0.2f * static_cast<float>(tint.green),
                       0.2f * static_cast<float>(tint.blue), 1};
    setMaterial(sky);
    setSpecular(sky);
    setShininess(20);
    BindTexture(in.frame.gl, textureSky);
    // Only the sphere's inner faces: in the orthographic views the eye lies
    // outside the shrunken sphere, and its near side would hide the well.
    // The frame before usually leaves culling on; this does not rely on it
    // (the first frame, or a pause screen, would otherwise lose the well).
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glPushMatrix();
    glTranslated((well.wellWidth - 1) / 2.0, (well.wellHeight - 1) / 2.0,
                 (well.wellDepth - 1) / 2.0);
    glRotated(phase, 1, 0, 0);
    glRotated(0.9 * phase, 0, 1, 0);
    if (effectScale > 1)
        glScaled(1 / effectScale, 1 / effectScale, 1 / effectScale);
    // Nothing drawn after the sky lies beyond it, so its depth is never
    // tested: not writing it spares the renderer a write per pixel.
    glDepthMask(GL_FALSE);
    glCallList(in.frame.gl.skySphereList);
    glDepthMask(GL_TRUE);
    glPopMatrix();
    DisableTexturing();
}

// One sprite facing the screen, its texture turned by `spin` about its centre.
void DrawBillboard(const Vec3f& r, const Vec3f& u, double spin, double s, double x, double y,
                   double z) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslated(0.5, 0.5, 0);
    glRotated(spin, 0, 0, 1);
    glTranslated(-0.5, -0.5, 0);
    glMatrixMode(GL_MODELVIEW);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    auto corner = [&](double a, double b) {
        glVertex3d(x + s * (a * r[0] + b * u[0]), y + s * (a * r[1] + b * u[1]),
                   z + s * (a * r[2] + b * u[2]));
    };
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    corner(-1, -1);
    glTexCoord2f(1, 0);
    corner(1, -1);
    glTexCoord2f(1, 1);
    corner(1, 1);
    glTexCoord2f(0, 1);
    corner(-1, 1);
    glEnd();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

void DrawParticles(const SceneInputs& in, const SpriteAxes& axes) {
    const double effectScale = in.frame.view.camera.effectScale;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glEnable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT, GL_FILL);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    setShininess(1);
    for (const auto& p : in.game.particles) {
        if (!p.alive)
            continue;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE); // additive: fire and light glow
        BindTexture(in.frame.gl, p.texture);
        glColor4d(p.red, p.green, p.blue, p.alpha);
        glPushMatrix();
        DrawBillboard(axes.right, axes.up, p.spin, p.size * effectScale, p.x, p.y, p.z);
        glPopMatrix();
    }
    DisableTexturing();
    glPopAttrib();
}

// The small views on the left draw over the scene: the model-view matrix is
// pushed (the caller pops it), depth starts afresh, both matrices are reset
// and the viewport is the view's rectangle; the projection matrix is current.
// ownDepthOnly clears the depth of the view's rectangle alone, where what is
// drawn next clears all of it anyway: a whole window's depth cleared in the
// middle of a frame costs the software renderer a write of every pixel.
void beginInsetView(const presentation::TScreenRect& r, bool ownDepthOnly = false) {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    if (ownDepthOnly) {
        glScissor(r.x1, r.y1, r.width(), r.height());
        glEnable(GL_SCISSOR_TEST);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    if (ownDepthOnly)
        glDisable(GL_SCISSOR_TEST);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(r.x1, r.y1, r.width(), r.height());
}

void DrawSmallWell(const SceneInputs& in, rules::RandomSource& shakeRandom) {
    const auto& well = in.game.well;
    const double midX = (well.wellWidth - 1) / 2.0, midZ = (well.wellDepth - 1) / 2.0;
    const auto& rect = in.frame.layout.smallWellRect;
    // The gauge, drawn next, clears the whole window's depth.
    beginInsetView(rect, true);
    const presentation::ViewVolume v =
        presentation::smallWellVolume(well.wellWidth, well.wellHeight, well.wellDepth, rect);
    glOrtho(v.left, v.right, v.bottom, v.top, v.zNear, v.zFar);
    glMatrixMode(GL_MODELVIEW);
    glTranslated(1.5, 0, -30);
    glTranslated(midX, 0, midZ);
    glRotated(presentation::kSmallWellLean, 1, 0, 0);
    glRotated(static_cast<double>(in.tickCount), 0, 1, 0);
    glTranslated(-midX, 0, -midZ);
    // The same matrices for the cubes' order. GL multiplies them out in
    // single precision; loading these instead moves a few pixels of the
    // well's lines.
    using namespace presentation;
    ViewMatrices view{orthoMatrix(v.left, v.right, v.bottom, v.top, v.zNear, v.zFar),
                      translationMatrix(1.5, 0, -30)};
    for (const Mat4& next :
         {translationMatrix(midX, 0, midZ), rotationMatrix(kSmallWellLean, 1, 0, 0),
          rotationMatrix(static_cast<double>(in.tickCount), 0, 1, 0),
          translationMatrix(-midX, 0, -midZ)})
        view.modelView = multiply(view.modelView, next);
    DrawWell(in, asHeldByGl(view), false, shakeRandom);
    glPopMatrix();
}

void DrawHeightGauge(const SceneInputs& in) {
    const auto& well = in.game.well;
    const auto& colours = in.game.palette.layerColours;
    glNormal3f(0, 0, 1);
    BindTexture(in.frame.gl, textureBlock0);
    for (int y = 0; y < well.wellHeight; ++y) {
        const auto& layer =
            colours[std::min<std::size_t>(static_cast<std::size_t>(y), colours.size() - 1)];
        const float f = well.layerOccupied[static_cast<std::size_t>(y)] ? 1.0f : 0.2f;
        auto scaled = [f](const Colour& c) {
            return GlColour{f * static_cast<float>(c.red), f * static_cast<float>(c.green),
                            f * static_cast<float>(c.blue), 1};
        };
        setMaterial(scaled(layer.base));
        setSpecular(scaled(layer.light));
        setShininess(80);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, static_cast<float>(y));
        glTexCoord2f(1, 0);
        glVertex2f(1, static_cast<float>(y));
        glTexCoord2f(1, 1);
        glVertex2f(1, static_cast<float>(y + 1));
        glTexCoord2f(0, 1);
        glVertex2f(0, static_cast<float>(y + 1));
        glEnd();
    }
    DisableTexturing();
}

void DrawGauge(const SceneInputs& in) {
    beginInsetView(in.frame.layout.gaugeRect);
    gluOrtho2D(0, 1, 0, in.game.well.wellHeight);
    glMatrixMode(GL_MODELVIEW);
    DrawHeightGauge(in);
    glPopMatrix();
}

// The last game's well behind the game-over screen, seen by the free camera
// through the whole window, and with the window's proportions, so its cubes
// stay square. That is the frame's own camera outside play: `view` holds its
// matrices for the cubes' order.
void DrawGameOverWell(const SceneInputs& in, const ViewMatrices& view,
                      rules::RandomSource& shakeRandom) {
    const auto& layout = in.frame.layout;
    const auto& camera = in.frame.view.camera;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPerspective(layout.fovY,
                   static_cast<double>(layout.fullRect.width()) /
                       std::max(1, layout.fullRect.height()),
                   layout.zNear, layout.zFar);
    gluLookAt(camera.camEye[0], camera.camEye[1], camera.camEye[2], camera.camLook[0],
              camera.camLook[1], camera.camLook[2], camera.camUp[0], camera.camUp[1],
              camera.camUp[2]);
    glMatrixMode(GL_MODELVIEW);
    DrawWell(in, view, true, shakeRandom);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

} // namespace

void setMaterial(const GlColour& colour) {
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour.data());
}

void setSpecular(const GlColour& colour) {
    glMaterialfv(GL_FRONT, GL_SPECULAR, colour.data());
}

void setShininess(float shininess) {
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
}

bool wellDrawable(const rules::TWell& well) {
    const auto cells = static_cast<std::size_t>(well.wellWidth) *
                       static_cast<std::size_t>(well.wellHeight) *
                       static_cast<std::size_t>(well.wellDepth);
    return well.wellWidth > 0 && well.wellHeight > 0 && well.wellDepth > 0 &&
           well.wellCells.size() == cells &&
           well.rowCountX.size() == static_cast<std::size_t>(well.wellHeight) *
                                        static_cast<std::size_t>(well.wellWidth) &&
           well.rowCountZ.size() == static_cast<std::size_t>(well.wellHeight) *
                                        static_cast<std::size_t>(well.wellDepth) &&
           well.columnCount.size() == static_cast<std::size_t>(well.wellDepth) *
                                          static_cast<std::size_t>(well.wellWidth) &&
           well.landingLayer.size() == well.columnCount.size() &&
           well.layerOccupied.size() == static_cast<std::size_t>(well.wellHeight);
}

namespace {

// The sky of the game's main view, drawn at its stepped phase, and its key.
Backdrop gameSky(const SceneInputs& in, const ViewMatrices& matrices) {
    const auto& well = in.game.well;
    const double effectScale = in.frame.view.camera.effectScale;
    const auto& r = in.frame.layout.mainRect;
    const SkyPlacement placement{
        {(well.wellWidth - 1) / 2.0, (well.wellHeight - 1) / 2.0, (well.wellDepth - 1) / 2.0},
        kSkyRadius / std::max(1.0, effectScale)};
    const double level = in.game.effects.levelPhase;
    const double step =
        skyPhaseStep(matrices, {r.x1, r.y1, r.width(), r.height()}, placement, level);
    const double phase = steppedSkyPhase(level, step);
    const auto& tint = in.game.effects.tint;
    const auto key = [&](double p) {
        return std::vector<double>{p,
                                   tint.red,
                                   tint.green,
                                   tint.blue,
                                   effectScale,
                                   static_cast<double>(in.frame.gl.textureIds[textureSky]),
                                   static_cast<double>(in.frame.gl.skySphereList)};
    };
    return Backdrop{[&in, phase] { DrawSkySphere(in, phase); }, key(phase)};
}

} // namespace

void DrawFrame(const FrameContext& frame, rules::RandomSource& shakeRandom,
               KeptPicture* keptBackground) {
    const presentation::FrameView& view = frame.view;
    const SceneInputs in{frame, view.game, view.settings, view.tickCount(),
                         view.rotateWithArrowsHeld};
    const bool gameRunning = presentation::inGame(view.screen);
    const bool wellThere = wellDrawable(in.game.well) && !in.game.palette.layerColours.empty();

    const float b = static_cast<float>(in.settings.brightness) / 10.0f;
    const GLfloat ambient[4] = {b, b, b, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);

    const ViewMatrices matrices = ApplyCamera(frame);

    SetUpSceneLight();
    glPolygonMode(GL_FRONT, GL_FILL);
    glDepthMask(GL_TRUE);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    const SpriteAxes axes = readSpriteAxes();

    if (gameRunning && wellThere) {
        glPushMatrix();
        // The cubes are the first thing drawn after the clear: their picture
        // can be kept.
        const Backdrop sky = gameSky(in, matrices);
        DrawWell(in, matrices, true, shakeRandom, &sky, keptBackground);
        glPopMatrix();
    } else {
        DrawSkySphere(in, in.game.effects.levelPhase);
        if (view.screen == presentation::Screen::gameOver && wellThere)
            DrawGameOverWell(in, matrices, shakeRandom);
    }

    DrawParticles(in, axes);

    if (gameRunning && wellThere && in.settings.optSmallWell) {
        // The main view goes to the renderer's threads now: they fill its
        // pixels while this thread prepares the small well's many small
        // triangles.
        glFlush();
        DrawSmallWell(in, shakeRandom);
    }
    if (gameRunning && wellThere)
        DrawGauge(in);

    DrawOverlay(frame);
}

} // namespace kk::gl
