#include "gl_colour.h"
#include "kk/gl/overlay.h"
#include "kk/gl/text.h"
#include "kk/presentation/overlay_values.h"

#include <algorithm>

namespace kk::gl {

namespace {

void frontMaterial(GLenum which, const Colour& c) {
    glMaterialfv(GL_FRONT, which, glColour(c).data());
}

// A horizontal strip of the band from x1 (alpha a1) to x2 (alpha a2), or with
// the alphas along its lower and upper edge when `vertical`.
void bandQuad(double x1, double x2, double a1, double a2, bool vertical) {
    glBegin(GL_QUADS);
    glColor4d(0, 0, 0, a1);
    glVertex2d(x1, 190);
    glColor4d(0, 0, 0, vertical ? a1 : a2);
    glVertex2d(x2, 190);
    glColor4d(0, 0, 0, a2);
    glVertex2d(x2, 210);
    glColor4d(0, 0, 0, vertical ? a2 : a1);
    glVertex2d(x1, 210);
    glEnd();
}

} // namespace

void DrawMessageLine(const GlObjects& gl, std::string_view text, std::int32_t t, MessageBand band) {
    if (band == MessageBand::side) {
        // The two halves meet at the middle: a gap between them would show as
        // a bright line through the message.
        const double a = presentation::SideBandAlpha(t);
        bandQuad(-1, 400, 0, a, false);
        bandQuad(400, 801, a, 0, false);
    } else {
        const presentation::BandAlphas a = presentation::FullBandAlphas(t);
        bandQuad(-1, 801, a.lower, a.upper, true);
    }
    // Added light, so the text glows over the band and the scene.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const presentation::TextLook look = presentation::MessageLineText(t);
    glColor4d(1, 0.8, 0.3, look.alpha);
    DrawText(gl, text, TextAlign::Centre, look.size, 200, 400);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void DrawMenuItems(const GlObjects& gl, std::span<const presentation::TMenuItem> items,
                   int selection, std::int64_t tickCount) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const presentation::TMenuItem& item = items[i];
        const bool selected = static_cast<int>(i) == selection;
        setColour(presentation::MenuItemColour(selected, item.textY, tickCount));
        // The item's position already holds its alignment.
        DrawText(gl, item.text, TextAlign::Left, item.glyphSize, item.textY, item.textX);
    }
}

void DrawInfoColumn(const GlObjects& gl, std::span<const presentation::TInfoLine> infoLines,
                    double infoScroll) {
    for (std::size_t i = 0; i < infoLines.size(); ++i) {
        const double y = presentation::kInfoTopY -
                         presentation::kInfoPitch * static_cast<double>(i) + infoScroll;
        if (!presentation::InfoLineShown(y, presentation::kInfoBottomY, presentation::kInfoTopY))
            continue;
        const presentation::TInfoLine& line = infoLines[i];
        Colour c = line.colour;
        c.alpha =
            presentation::InfoLineAlpha(y, presentation::kInfoBottomY, presentation::kInfoTopY);
        setColour(c);
        DrawText(gl, line.text, TextAlign::Centre, presentation::kInfoGlyphSize, y,
                 presentation::kInfoCentreX);
    }
}

long DrawTitleLogo(const GlObjects& gl, const presentation::TitleAnimation& title) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glFrustum(-20, 20, -15, 15, 20, 400);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Lit by light 0 as the scene placed it.
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    glPushMatrix();
    glTranslated(0, 15, -30);
    BindTexture(gl, textureLogo);
    // The loading refuses a title sized for another letter count; a pairing
    // that is off anyway draws no letter rather than some.
    const std::size_t letters = gl.logoLetterLists.size() == title.letterShown.size() &&
                                        title.letterShownColour.size() == title.letterShown.size()
                                    ? title.letterShown.size()
                                    : 0;
    for (std::size_t i = 0; i < letters; ++i) {
        const presentation::LetterPose& pose = title.letterShown[i];
        glPushMatrix();
        glTranslated(pose.x, pose.y, pose.z);
        glRotated(pose.angleX, 1, 0, 0);
        glRotated(pose.angleY, 0, 1, 0);
        glRotated(pose.angleZ, 0, 0, 1);
        const Colour& c = title.letterShownColour[i];
        glMaterialf(GL_FRONT, GL_SHININESS, 90);
        frontMaterial(GL_AMBIENT_AND_DIFFUSE, {0.8 * c.red, 0.8 * c.green, 0.8 * c.blue, 1});
        auto shine = [](double v) { return std::min(1.0, (v + 0.2) * 2); };
        frontMaterial(GL_SPECULAR, {shine(c.red), shine(c.green), shine(c.blue), 1});
        glCallList(gl.logoLetterLists[i]);
        glPopMatrix();
    }
    DisableTexturing();
    glPopMatrix();

    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    return static_cast<long>(letters);
}

} // namespace kk::gl
