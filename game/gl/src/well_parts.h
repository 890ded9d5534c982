// The steps of drawing the well that its files share: the walls
// (well_walls.cpp), the settled cubes (well_drawing.cpp), the cubes' kept
// picture (kept_cubes.cpp), the falling block and its shadows
// (block_drawing.cpp), and the material state they hand on to one another.
// Internal to the GL library.
#pragma once

#include "kk/gl/cube_order.h"
#include "scene_parts.h"

#include <array>
#include <cstddef>
#include <vector>

namespace kk::gl {

// The material of colour c with opacity alpha.
inline GlColour rgba(const Colour& c, double alpha) {
    return glColour({c.red, c.green, c.blue, alpha});
}

// The index of (row, column) in a grid stored row by row.
inline std::size_t at(int row, int column, int columns) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(column);
}

// Sets the material only when it differs from the one set last: a well has
// thousands of squares and cubes, most sharing their neighbour's material.
class MaterialCache {
public:
    void material(const GlColour& c) {
        if (!has_ || c != last_) {
            setMaterial(c);
            last_ = c;
            has_ = true;
        }
    }
    bool has() const { return has_; }
    const GlColour& last() const { return last_; }

private:
    GlColour last_{};
    bool has_ = false;
};

// The material state DrawCells last set, so a run of cubes of one colour sets
// it once: every glMaterial call outside a list costs the renderer a state
// validation at the next draw.
struct CellMaterials {
    MaterialCache material;
    GlColour specular{-1, 0, 0, 0};
    float shininess = -1;

    void setSpecularOnce(const GlColour& c) {
        if (c != specular) {
            setSpecular(c);
            specular = c;
        }
    }
    void setShininessOnce(float s) {
        if (s != shininess) {
            setShininess(s);
            shininess = s;
        }
    }
    // Sets again what the cubes last set, after something else drew between.
    void restore() const {
        if (material.has())
            setMaterial(material.last());
        if (shininess >= 0) {
            setSpecular(specular);
            setShininess(shininess);
        }
    }
};

// The layer of the cell at `index` of the well's cells (stored x fastest,
// then y, then z).
inline int layerOf(const rules::TWell& well, std::uint32_t index) {
    return static_cast<int>((index / static_cast<std::uint32_t>(well.wellWidth)) %
                            static_cast<std::uint32_t>(well.wellHeight));
}

// The cube lists to draw with, one per texture: the look's own, or in the
// small well the plain cube's.
using CubeLists = std::array<GLuint, CubeOrder::kTextures>;

// The walls and the floor, shaded by where the cubes are.
void DrawWalls(const SceneInputs& in);

// Draws the opaque cubes texture by texture (each texture switch is a costly
// state change), nearest first within a texture, and the cubes behind their
// neighbours last, when nearly all their pixels fail the depth test before
// they are textured. Returns the material state the last cube left.
CellMaterials DrawCells(const SceneInputs& in, const CubeOrder& cubes, const CubeLists& lists);

// The kept picture can stand in for the cubes while nothing in them moves
// from frame to frame: a vanishing cube brightens every tick.
bool cubesStill(const rules::TWell& well, const CubeOrder& cubes);

// Everything the settled cubes' pixels depend on: the GL state they are drawn
// in and every drawn cube (see kept_cubes.cpp). Read right before the cubes.
KeptPicture::Key cubesKey(const SceneInputs& in, const CubeOrder& cubes);

// The kept background's key: the cubes' (with the well's sizes) as its
// covered part, then the walls' and the backdrop's.
KeptPicture::Key backgroundKey(const SceneInputs& in, const CubeOrder& cubes,
                               const Backdrop& backdrop);
// Draws the backdrop and the walls again over `picture`, when it holds the
// covered part of `key`, and copies it into the window, kept under `key`.
// False when it does not hold it or the copy failed (the window then holds
// nothing of the well yet).
bool RepaintBackground(const SceneInputs& in, const Backdrop& backdrop, KeptPicture& picture,
                       const KeptPicture::Key& key);
// When `key` differs from the kept picture's only by opaque cubes added (a
// landed block's, once it has faded in), draws those cubes into the picture,
// then the backdrop and the walls as RepaintBackground does, and copies it
// into the window, kept under `key`. False otherwise, or when the copy failed.
bool AddToBackground(const SceneInputs& in, const Backdrop& backdrop, KeptPicture& picture,
                     const KeptPicture::Key& key, const CubeOrder& cubes, const CubeLists& lists);

// The falling block as an outline (or a turning bomb) with its rotate axes.
void DrawFallingBlock(const SceneInputs& in);
// The dark squares where the block would land and on the floors of holes.
void DrawShadows(const SceneInputs& in);

} // namespace kk::gl
