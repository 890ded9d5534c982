// The blocks drawn in 3-D: the falling block as an outline (or a turning
// bomb) with its rotate axes, the shadow squares under it, and the next block
// turning in the corner of the play screen.
#include "kk/gl/overlay.h"
#include "well_parts.h"

namespace kk::gl {

namespace {

// Calls visit(x, y, z, cell) for each filled cell of the block.
template <class Visit> void forEachFilledCell(const Tkloc& block, Visit visit) {
    for (int z = 0; z < block.sizeZ; ++z)
        for (int y = 0; y < block.sizeY; ++y)
            for (int x = 0; x < block.sizeX; ++x) {
                const TBlockCell& cell = block.cell(x, y, z);
                if (cell.filled)
                    visit(x, y, z, cell);
            }
}

// With outerEdges true the edges with a non-zero flag are drawn, with false the others, so one
// call of each draws a cell's twelve edges once. Cells are placed by their offset from the block's
// centre: with centreX 1 and shownX 4, the cell at x 0 lands at 3.
void drawBlockEdges(const SceneInputs& in, double fall, bool outerEdges) {
    const Tkloc& block = in.game.currentBlock;
    forEachFilledCell(block, [&](int x, int y, int z, const TBlockCell& cell) {
        glPushMatrix();
        glTranslated(x + block.shownX - block.centreX, y + block.posY + fall - block.centreY,
                     z + block.shownZ - block.centreZ);
        for (std::size_t k = 0; k < 12; ++k)
            if ((cell.edges[k] != 0) == outerEdges)
                glCallList(in.frame.gl.edgeLists[k]);
        glPopMatrix();
    });
}

void drawRotateAxes(const SceneInputs& in, const std::array<double, 3>& p) {
    struct Axis {
        double dx, dy, dz;
        float r, g, b;
    };
    constexpr Axis kAxes[3] = {{1, 0, 0, 1, 0, 0}, {0, 1, 0, 1, 1, 0}, {0, 0, 1, 0, 1, 1}};
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_BLEND);
    for (int i = 0; i < 3; ++i) {
        // Rotating with the arrow keys takes the Z axis's keys away.
        if (i == 2 && in.rotateWithArrowsHeld)
            continue;
        const Axis& a = kAxes[i];
        glBegin(GL_LINE_STRIP);
        glColor4f(a.r, a.g, a.b, 0.5f);
        glVertex3d(p[0] - 2 * a.dx, p[1] - 2 * a.dy, p[2] - 2 * a.dz);
        glColor4f(a.r, a.g, a.b, 1);
        glVertex3d(p[0], p[1], p[2]);
        glColor4f(a.r, a.g, a.b, 0.5f);
        glVertex3d(p[0] + 2 * a.dx, p[1] + 2 * a.dy, p[2] + 2 * a.dz);
        glEnd();
    }
}

// A dark square lying 0.05 above the top face of layer `layer` over (x, z).
void shadowSquare(int x, double layer, int z) {
    // For layer 3 this gives 3.55, while a cell centred on 3 ends at 3.5: lying in the face
    // itself, the square would fight with it in the depth test.
    const double y = layer + 1 - 0.45;
    glVertex3d(x - 0.5, y, z - 0.5);
    glVertex3d(x - 0.5, y, z + 0.5);
    glVertex3d(x + 0.5, y, z + 0.5);
    glVertex3d(x + 0.5, y, z - 0.5);
}

} // namespace

void DrawFallingBlock(const SceneInputs& in) {
    const rules::Game& game = in.game;
    if (game.gamePhase != rules::phaseFalling)
        return;
    const Tkloc& block = game.currentBlock;
    // The part of a layer still to fall: with 15 of 60 ticks left the block is drawn 0.25 above
    // posY. A zero interval cannot be divided by and counts as nothing left.
    const double fall = block.fallInterval != 0
                            ? static_cast<double>(block.fallCountdown) / block.fallInterval
                            : 0.0;
    const std::array<double, 3> p{block.shownX, block.posY + fall, block.shownZ};
    const double t = static_cast<double>(in.tickCount);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    if (block.turnAngle != 0 || block.kind >= kindBomb) {
        // Moving p to the origin, turning and moving back makes the turn go about the block's
        // centre. The axis comparisons become 1 or 0, so turnAxis 1 gives the vector (0, 1, 0).
        glTranslated(p[0], p[1], p[2]);
        if (block.kind == kindOrdinary) {
            glRotated(block.turnAngle, block.turnAxis == 0, block.turnAxis == 1,
                      block.turnAxis == 2);
        } else {
            glRotated(1.42 * t, 0, 1, 0);
            glRotated(1.93 * t, 0, 0, 1);
        }
        glTranslated(-p[0], -p[1], -p[2]);
    }
    if (block.kind == kindOrdinary) {
        const GlColour white{1, 1, 1, 1};
        glPolygonMode(GL_FRONT, GL_LINE);
        setShininess(1);
        glLineWidth(2);
        setMaterial(white);
        setSpecular(white);
        drawBlockEdges(in, fall, true);
        // Grid 1 draws the inner edges blended at alpha 0.2, grid 2 in solid white; with other
        // values they are left out.
        const int grid = in.settings.optBlockGrid;
        if (grid == 1 || grid == 2) {
            if (grid == 1)
                glEnable(GL_BLEND);
            glLineWidth(1);
            const GlColour inner{1, 1, 1, grid == 1 ? 0.2f : 1.0f};
            setMaterial(inner);
            setSpecular(inner);
            drawBlockEdges(in, fall, false);
            if (grid == 1)
                glDisable(GL_BLEND);
        }
    } else {
        glPolygonMode(GL_FRONT, GL_FILL);
        glPushMatrix();
        // A bomb is a single list, placed where cell (0, 0, 0) would lie, so its filled cells are
        // not visited here.
        glTranslated(block.shownX - block.centreX, block.posY + fall - block.centreY,
                     block.shownZ - block.centreZ);
        glCallList(block.kind == kindBomb ? in.frame.gl.bombList : in.frame.gl.bigBombList);
        glPopMatrix();
    }
    glPolygonMode(GL_FRONT, GL_FILL);
    glLineWidth(1);
    // The turn's matrix is still in force, so the axes turn with the block while p stays where it
    // is.
    if (block.kind == kindOrdinary && in.settings.optRotateAxis)
        drawRotateAxes(in, p);
    // drawRotateAxes leaves blending and colour material on. If colour material stayed on, later
    // glColor calls would overwrite what setMaterial sets.
    glDisable(GL_BLEND);
    glDisable(GL_COLOR_MATERIAL);
    DisableTexturing();
    glPopMatrix();
}

// The landing layers and the filled cells marked holeFloor share one batch of quads, so material
// and normal are set once, before glBegin. No blend function is set here: the 0.4 alpha mixes by
// the one current at the call.
void DrawShadows(const SceneInputs& in) {
    const rules::TWell& well = in.game.well;
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
    glDisable(GL_COLOR_MATERIAL);
    setMaterial({0, 0, 0, 0.4f});
    setShininess(1);
    DisableTexturing();
    glNormal3f(0, -1, 0);
    glBegin(GL_QUADS);
    for (int z = 0; z < well.wellDepth; ++z)
        for (int x = 0; x < well.wellWidth; ++x) {
            // A negative layer means no square for this column; 0 is a real layer and gets one.
            const int k = well.landingLayer[at(z, x, well.wellWidth)];
            if (k >= 0)
                shadowSquare(x, k, z);
        }
    forEachDrawnCell(in.game, [&](int x, int y, int z) {
        const rules::TWellCell& cell = well.cell(x, y, z);
        if (cell.filled && cell.holeFloor)
            shadowSquare(x, y, z);
    });
    glEnd();
    glDisable(GL_BLEND);
}

void DrawNextBlock(const GlObjects& gl, const rules::Game& game, double d) {
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glTranslated(0, 0, d);
    const double t = static_cast<double>(game.tickCount);
    if (game.well.wellWidth > 1 && game.well.wellDepth > 1) {
        glRotated(t, 1, 0, 0);
        glRotated(1.3 * t, 0, 0, 1);
    } else {
        // A flat well: turning about X would show the block edge-on.
        glRotated(t, 0, 0, 1);
    }
    const Tkloc& block = game.nextBlock;
    const auto& colours = game.palette.layerColours;
    forEachFilledCell(block, [&](int x, int y, int z, const TBlockCell& cell) {
        glPushMatrix();
        glTranslated(x - block.centreX, y - block.centreY, z - block.centreZ);
        // Turning after the move keeps each cube on its own centre. The last call acts on the cube
        // first, so angleB is applied before angleA.
        if (cell.angleA != 0)
            glRotated(cell.angleA, 1, 0, 0);
        if (cell.angleB != 0)
            glRotated(cell.angleB, 0, 1, 0);
        if (block.kind == kindBomb) {
            glCallList(gl.bombList);
        } else if (block.kind == kindBigBomb) {
            glCallList(gl.bigBombList);
        } else if (cell.colour < colours.size() && cell.colour < game.palette.colourOrder.size()) {
            // The colour indexes two tables: if colourOrder[2] is 5, colour 2 takes its material
            // from layerColours[2] and its cube from blockLists[5]. A colour past the end of
            // either table draws nothing.
            const rules::TLayerColour& lc = colours[cell.colour];
            setMaterial(rgba(lc.base, 0.3));
            setSpecular(rgba(lc.light, 0.3));
            setShininess(80);
            glCallList(gl.blockLists[game.palette.colourOrder[cell.colour]]);
        }
        glPopMatrix();
    });
    glPopMatrix();
    DisableTexturing();
}

} // namespace kk::gl
