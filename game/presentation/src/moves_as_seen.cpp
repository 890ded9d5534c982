#include "kk/presentation/moves_as_seen.h"

#include <cmath>

namespace kk::presentation {

namespace {

// Which way one well axis runs in the picture: its share of the picture's
// right, up and depth (into the picture).
struct Seen {
    double right = 0, up = 0, away = 0;
};

// The move actions that step the well's x or z down and up.
struct AxisMoves {
    std::uint8_t minus, plus;
};
constexpr AxisMoves kMovesX{actionBlockLeft, actionBlockRight};
constexpr AxisMoves kMovesZ{actionBlockUp, actionBlockDown};

// Two axes lying equally near the picture's left-right (a well turned by
// exactly 45 degrees) must not be told apart by rounding: x keeps it.
constexpr double kTie = 1e-9;

} // namespace

MovesAsSeen movesAsSeen(const CameraState& camera, const TSettings& settings, int wellWidth,
                        int wellHeight, int wellDepth) {
    // The listener stands where the picture is seen from, facing into it
    // with the picture's up as its top: its right ear is the picture's right.
    const ListenerValues l =
        listenerOf(camera, true, settings, wellWidth, wellHeight, wellDepth, camera.camEye);
    const auto& f = l.forward;
    const auto& t = l.top;
    const std::array<double, 3> right{f[1] * t[2] - f[2] * t[1], f[2] * t[0] - f[0] * t[2],
                                      f[0] * t[1] - f[1] * t[0]};
    if (std::hypot(right[0], right[1], right[2]) < 1e-6)
        return {};
    const Seen x{right[0], t[0], f[0]};
    const Seen z{right[2], t[2], f[2]};
    const bool zAcross = std::abs(z.right) > std::abs(x.right) + kTie;
    const Seen& across = zAcross ? z : x;
    const Seen& upright = zAcross ? x : z;
    const AxisMoves acrossMoves = zAcross ? kMovesZ : kMovesX;
    const AxisMoves uprightMoves = zAcross ? kMovesX : kMovesZ;
    const bool plusIsRight = across.right > 0;
    // Up is the way up the picture and into it taken together: in the front
    // views the axis runs mostly into the picture, in the views from above
    // mostly up it, and each way gives the same Up as the fixed moves there.
    const bool plusIsUp = upright.up + upright.away > kTie;
    MovesAsSeen moves;
    moves.wellAction[actionBlockLeft] = plusIsRight ? acrossMoves.minus : acrossMoves.plus;
    moves.wellAction[actionBlockRight] = plusIsRight ? acrossMoves.plus : acrossMoves.minus;
    moves.wellAction[actionBlockUp] = plusIsUp ? uprightMoves.plus : uprightMoves.minus;
    moves.wellAction[actionBlockDown] = plusIsUp ? uprightMoves.minus : uprightMoves.plus;
    return moves;
}

rules::PlayerInput applyMovesAsSeen(const rules::PlayerInput& input, const MovesAsSeen& moves) {
    if (input.controls.held(actionRotateWithArrows))
        return input;
    rules::PlayerInput out = input;
    constexpr std::uint32_t moveBits = 0xFu;
    out.controls.actionsHeld &= ~moveBits;
    out.controls.actionsPressed &= ~moveBits;
    for (std::size_t a = 0; a < moves.wellAction.size(); ++a) {
        const std::uint32_t to = std::uint32_t{1} << moves.wellAction[a];
        if (input.controls.held(static_cast<int>(a)))
            out.controls.actionsHeld |= to;
        if (input.controls.newlyPressed(static_cast<int>(a)))
            out.controls.actionsPressed |= to;
    }
    return out;
}

} // namespace kk::presentation
