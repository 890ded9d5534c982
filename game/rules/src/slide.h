// The glide of a drawn position towards its cell, shared by the falling block
// (its shownX / shownZ) and the settling cubes (their shownY): the speed grows
// by 0.02 per tick towards the target up to 0.5 cells per tick.
//
// The two differ only in when they arrive. The falling block snaps only once it
// has passed its cell (landing exactly on it keeps the speed for one more
// tick, so a held move goes on at full speed); a cube arrives when it reaches
// or passes its layer, and the speed it came with is its impact.
#pragma once

namespace kk::rules {

enum class SlideArrival {
    OnPassing,  // the falling block
    OnReaching, // a settling cube
};

struct SlideResult {
    bool moved = false;      // shown was not on the target at the start
    bool arrived = false;    // shown was snapped to the target in this tick
    double arrivalSpeed = 0; // the speed shown came in with, when arrived
};

// One tick of the glide. Already on the target: the speed becomes 0.
inline SlideResult slideTowards(double target, double& shown, double& speed, SlideArrival rule) {
    SlideResult r;
    if (shown == target) {
        speed = 0;
        return r;
    }
    r.moved = true;
    const double direction = target > shown ? 1 : -1;
    // Written per direction so each step matches the rule's own comparisons.
    if (direction > 0) {
        if (speed < 0.5)
            speed += 0.02;
        if (speed > 0.5)
            speed = 0.5;
    } else {
        if (speed > -0.5)
            speed -= 0.02;
        if (speed < -0.5)
            speed = -0.5;
    }
    shown += speed;
    const double beyond = (shown - target) * direction; // > 0 once past the target
    r.arrived = rule == SlideArrival::OnPassing ? beyond > 0 : beyond >= 0;
    if (r.arrived) {
        r.arrivalSpeed = speed;
        shown = target;
        speed = 0;
    }
    return r;
}

} // namespace kk::rules
