// Moves that follow the camera: which well move each of the four move
// actions makes when Left is to mean "to the left of the picture" rather than
// "towards x - 1". The picture decides: of the well's two level axes, the one
// that lies nearer the picture's left-right takes Left and Right, with the
// sign that points right; the other takes Up and Down, Up being the way that
// leads up the picture or into it (as "up" means in the front views: away from
// the player). The choice follows the camera's turn, not the block's place in
// the picture, so a block falling past the eye's height keeps its moves.
// The turns keep their axes: they are drawn through the block and read the
// same from every side.
//
// Pure arithmetic on the camera state and the settings, so a game replayed
// from its start (which replays the camera too) makes the same choice in
// every tick.
#pragma once

#include "kk/presentation/camera.h"
#include "kk/rules/player_input.h"
#include "kk/settings.h"

#include <array>
#include <cstdint>

namespace kk::presentation {

// For each move action (actionBlockUp, Down, Left, Right, by index), the move
// action whose fixed well move it makes now.
struct MovesAsSeen {
    std::array<std::uint8_t, 4> wellAction{actionBlockUp, actionBlockDown, actionBlockLeft,
                                           actionBlockRight};
    bool operator==(const MovesAsSeen&) const = default;
};

// The moves as the running game's picture shows them (its view as the camera
// state and the settings hold it). A camera that faces nowhere (its eye on
// the point it looks at) keeps the fixed moves.
MovesAsSeen movesAsSeen(const CameraState& camera, const TSettings& settings, int wellWidth,
                        int wellHeight, int wellDepth);

// The input with its held and pressed move actions taken to the well moves
// they make. While the arrows turn the block (actionRotateWithArrows held)
// they keep their turns.
rules::PlayerInput applyMovesAsSeen(const rules::PlayerInput& input, const MovesAsSeen& moves);

} // namespace kk::presentation
