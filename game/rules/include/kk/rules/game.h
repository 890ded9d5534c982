// The state of one game, in plain structs that carry the game's own field
// names, owned by one Game object. Every rule is a free function taking the
// Game by reference; the drawing layer reads the same object by const
// reference and never changes it. Nothing here is global, so two games can run
// side by side.
//
// Coordinates: x across the width, y up from the floor (layer 0), z along the
// depth; every 3-D array is stored [z][y][x] with x fastest. The Game refers to
// the shell's settings and to the outward interfaces of ports.h; it owns
// everything else. The player's input is no part of it: each play step is
// handed the tick's input (player_input.h).
#pragma once

#include "kk/block.h"
#include "kk/colour.h"
#include "kk/rules/ports.h"
#include "kk/settings.h"
#include "kk/texture_numbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kk::rules {

// Fields grouped by size so a cell fills one 64-byte cache line: the play
// step walks every cell of the grid a few times per tick.
struct TWellCell {
    double shownX = 0, shownY = 0, shownZ = 0;
    double speedY = 0;
    double opacity = 1.0;
    std::int32_t vanishTimer = 0;
    std::int32_t vanishAge = 0;
    std::int32_t angleA = 0, angleB = 0;
    std::uint8_t filled = 0;
    std::uint8_t colour = 0;
    std::uint8_t vanishKind = 0; // 1 its layer was full, 2 the disappearing event
    std::uint8_t holeFloor = 0;
};
static_assert(sizeof(TWellCell) <= 64);

struct TLayerColour {
    Colour base{}, light{}, bright{};
};

struct TPalette {
    std::int32_t colourCount = 8;
    std::vector<TLayerColour> layerColours; // wellHeight + 1 entries
    std::array<std::uint8_t, 8> colourOrder{0, 1, 2, 3, 4, 5, 6, 7};
    std::int32_t levelFallInterval = 130;
    Colour levelTint{0, 0, 0}; // each channel drawn in single precision
};

// The level colour phase while no level is being announced: far below the
// span in which the announcement's colours play, so nothing shows.
inline constexpr double kLevelPhaseIdle = -9999;
// The phase's step per tick: the announcement's colours play once over the
// 150 ticks of a message.
inline constexpr double kLevelPhaseStep = 1.0 / 150;

struct TEffects {
    Colour tint{0, 0, 0};
    double shakeAmount = 0;
    std::int32_t shakeTimer = 0;
    double levelPhase = kLevelPhaseIdle;
    double levelPhaseStep = kLevelPhaseStep;
    std::uint8_t layersCleared = 0;
};

struct TParticle {
    std::uint8_t alive = 0;
    double x = 0, y = 0, z = 0;
    double vx = 0, vy = 0, vz = 0;
    double size = 0;
    double red = 0, green = 0, blue = 0;
    double alpha = 0;
    double spin = 0;
    TextureNumber texture = textureFont; // textureDebris or textureFire
};

inline constexpr int kParticleCount = 300;

enum GamePhase : std::int32_t {
    phaseFalling = 0,
    phaseCheckLayers = 1,
    phaseVanishing = 2,
    phaseSettling = 3,
    phaseSlowShow = 4,
    phaseEventSettling = 5,
};

// The projections: the counts drawn on the walls (grid plus falling block)
// and the layer each column of the falling block would land on. Rebuilt by
// updateProjections whenever the grid or the block changes; each cell's
// holeFloor comes out of the same pass.
struct Projections {
    std::vector<std::int32_t> rowCountX;     // [wellHeight][wellWidth]
    std::vector<std::int32_t> rowCountZ;     // [wellHeight][wellDepth]
    std::vector<std::int32_t> columnCount;   // [wellDepth][wellWidth]
    std::vector<std::int32_t> landingLayer;  // [wellDepth][wellWidth], -1 none
    std::vector<std::uint8_t> layerOccupied; // [wellHeight]
};

// The well grid and its projections (held as a base, so the drawing reads
// well.rowCountX and the rest directly).
struct TWell : Projections {
    std::int32_t wellWidth = 0, wellHeight = 0, wellDepth = 0;
    std::int32_t spawnX = 0, spawnZ = 0;
    std::vector<TWellCell> wellCells;    // [wellDepth][wellHeight][wellWidth]
    std::vector<std::uint8_t> layerFull; // [wellHeight]

    bool inGrid(int x, int y, int z) const {
        return x >= 0 && x < wellWidth && y >= 0 && y < wellHeight && z >= 0 && z < wellDepth;
    }
    bool insideFloor(int x, int z) const {
        return x >= 0 && x < wellWidth && z >= 0 && z < wellDepth;
    }
    TWellCell& cell(int x, int y, int z) { return wellCells[cellIndex(x, y, z)]; }
    const TWellCell& cell(int x, int y, int z) const { return wellCells[cellIndex(x, y, z)]; }
    // False outside the grid.
    bool filledAt(int x, int y, int z) const { return inGrid(x, y, z) && cell(x, y, z).filled; }
    std::size_t cellIndex(int x, int y, int z) const {
        return (static_cast<std::size_t>(z) * wellHeight + y) * wellWidth + x;
    }
};

struct GamePorts {
    TSettings& settings;
    RandomSource& random;
    SoundPlayer& sound;
    GameShell& shell;
};

struct Game {
    explicit Game(GamePorts p) : ports(p) {}

    GamePorts ports;

    BlockSetState blocks; // blockSet and blockBag of the running game
    TWell well;
    TPalette palette;
    TEffects effects;
    Tkloc currentBlock;
    Tkloc nextBlock;

    std::int64_t score = 0;
    std::int64_t shownScore = 0;
    std::int32_t level = 0;
    std::int32_t linesToNextLevel = 0;
    std::int32_t linesCleared = 0;
    std::string messageText;
    std::int32_t messageTimer = 0;
    std::string pointsText;
    std::int32_t pointsTimer = 0;

    std::int32_t gamePhase = phaseFalling;
    std::int32_t slowShowX = 0, slowShowY = 0, slowShowZ = 0;

    std::array<TParticle, kParticleCount> particles{};

    // The shell's tick counter; the game keeps it because the rules reset it
    // at a new game and time their periodic work by it.
    std::int64_t tickCount = 0;
    bool gamePaused = false;
    // The game has ended: a block stood out of the well or could not enter it.
    bool gameOverRaised = false;
    // The shell has been told (once per game, when the step that ended it is done).
    bool gameOverTold = false;

    TSettings& settings() { return ports.settings; }
    const TSettings& settings() const { return ports.settings; }
    RandomSource& rng() { return ports.random; }
    void sound(SoundNumber number, bool positioned, double x, double y, double z,
               int frequency = 0) {
        ports.sound.play(number, positioned, x, y, z, frequency);
    }
    // A positioned sound at well cell (x, y, z): the scene is drawn at twice
    // the cell coordinates, and so are sounds placed.
    void soundAtCell(SoundNumber number, double x, double y, double z, int frequency = 0) {
        sound(number, true, 2 * x, 2 * y, 2 * z, frequency);
    }
    // Ends the game; the rest of the step still runs, and the shell hears of
    // it from tellGameOver.
    void raiseGameOver();
    // Tells the shell of a game that ended, once per game; called when the
    // step that ended it is done. The shell's game-over screen reseeds the one
    // generator and restarts tickCount, so telling it in the middle of a step
    // would let the clock decide the rest of that step's draws (the chance of
    // an event on landing, the next block) and a replayed game could end
    // differently from the game it recorded.
    void tellGameOver();
};

// round(v) of the rules: to the nearest integer, halves to the even neighbour.
std::int32_t roundHalfEven(double v);

} // namespace kk::rules
