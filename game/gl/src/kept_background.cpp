// The well's kept background: the settled cubes, the sky and the walls in one
// picture while the camera holds still. What the walls' pixels depend on
// beyond the cubes' key, and the GL state the background leaves, captured
// once drawn and set again when the picture stands in for the drawing.
#include "well_parts.h"

#include "kk/presentation/texture_list.h"

#include <functional>

namespace kk::gl {

void appendWallsKey(const SceneInputs& in, std::vector<double>& key) {
    const rules::TWell& well = in.game.well;
    const auto& tint = in.game.effects.tint;
    key.insert(key.end(),
               {static_cast<double>(well.wellWidth), static_cast<double>(well.wellHeight),
                static_cast<double>(well.wellDepth), tint.red, tint.green, tint.blue,
                static_cast<double>(in.frame.gl.textureIds[textureWall])});
    for (const auto* counts : {&well.rowCountX, &well.rowCountZ, &well.columnCount})
        key.insert(key.end(), counts->begin(), counts->end());
}

CubePicture::StateAfter backgroundStateNow() {
    CubePicture::StateAfter after;
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, after.ambient.data());
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, after.material.data());
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, after.specular.data());
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &after.shininess);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &after.texture);
    glGetFloatv(GL_CURRENT_NORMAL, after.normal.data());
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, after.texCoord.data());
    return after;
}

void setBackgroundStateAfter(const CubePicture::StateAfter& after) {
    after.setDrawingState();
    glMaterialfv(GL_FRONT, GL_AMBIENT, after.ambient.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, after.material.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, after.specular.data());
    glMaterialf(GL_FRONT, GL_SHININESS, after.shininess);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

namespace {

// One strip of the background into `picture`, in the order a frame draws it:
// the cubes (copied from their picture, or drawn), the sky, the walls.
void makeStrip(const SceneInputs& in, const BackgroundParts& parts, CubePicture& picture, int strip,
               const std::function<void()>& sky, const CubePicture::StateAfter& after) {
    if (!picture.beginStrip(strip))
        return;
    if (parts.cubesPicture == nullptr || !picture.copyStrip(*parts.cubesPicture)) {
        glPushMatrix();
        DrawCells(in, parts.cubes, parts.lists);
        glPopMatrix();
    }
    sky();
    glPushMatrix();
    DrawWalls(in);
    glPopMatrix();
    DisableTexturing();
    picture.endStrip(after);
}

} // namespace

void MakeBackgroundAhead(const SceneInputs& in, const BackgroundParts& parts,
                         const std::vector<double>& settled, const std::vector<double>& whole,
                         KeptPictures kept) {
    if (kept.ahead == nullptr || kept.background == nullptr)
        return;
    CubePicture& shown = *kept.background;
    CubePicture& ahead = *kept.ahead;
    const int width = in.frame.layout.fullRect.width(), height = in.frame.layout.fullRect.height();
    if (!shown.holds(whole)) {
        // The step's frame: the rest of its picture now, if it is the one
        // being made (else the frame draws it as it comes).
        if (ahead.drawingStripsOf(whole)) {
            const int strips = ahead.strips();
            for (int strip = ahead.stripsDrawn(whole, strips, width, height);
                 strip >= 0 && strip < strips; ++strip)
                makeStrip(in, parts, ahead, strip, parts.backdrop.draw, shown.after());
        }
        if (ahead.holds(whole))
            shown.exchange(ahead);
        return;
    }
    // Only once the cubes and the walls have held still for a while: while
    // they change every few frames (a special event, bombs), a picture made
    // ahead would be drawn over before its step comes.
    constexpr long kHeldFrames = 8;
    if (parts.backdrop.aheadKey.empty() || shown.steadyFrames() < kHeldFrames)
        return;
    std::vector<double> next = settled;
    next.insert(next.end(), parts.backdrop.aheadKey.begin(), parts.backdrop.aheadKey.end());
    const int strip = ahead.stripsDrawn(next, parts.backdrop.strips, width, height);
    if (strip >= 0 && strip < ahead.strips())
        makeStrip(in, parts, ahead, strip, parts.backdrop.drawAhead, shown.after());
}

} // namespace kk::gl
