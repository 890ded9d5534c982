// The fixed-rate scheduler of the game loop: after it is enabled, every pass
// of the loop runs one process tick for each whole 1/60 s that has elapsed
// since the previous pass, carrying the remainder over, and then draws at
// most one frame; a backlog of more than 8 ticks is cut to 8 and the rest is
// dropped. Before it is enabled no pass draws or ticks.
//
// The ticks come before the frame so that a key pressed while the loop waits
// shows in the frame drawn right after the tick that saw it, not one pass
// later. Nothing on screen changes between two ticks, so a pass draws a frame
// only when it ran a tick (and once right after enabling): never two frames
// for one tick. The rules see the same ticks in the same order either way.
// The loop waits for window events until untilNextTick() instead of spinning.
//
// The clock is injected: the scheduler only sees the times it is given, so
// tests drive it with a fake clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace kk::shell {

// Run `ticks` ticks, then draw a frame when drawFrame is set.
struct SchedulerPass {
    int ticks = 0;
    bool drawFrame = false;
};

class TickScheduler {
public:
    using Duration = std::chrono::nanoseconds;
    static constexpr int kTicksPerSecond = 60;
    static constexpr int kMaxTicksPerPass = 8;

    // Starts counting from `now`; the first pass draws the first frame.
    void enable(Duration now);
    bool enabled() const { return enabled_; }

    // One pass of the loop at time `now` (a monotonic clock).
    SchedulerPass pass(Duration now);

    // How long the loop may wait for events before the next tick is due
    // (zero when it is already due; a second when not enabled).
    Duration untilNextTick(Duration now) const;

private:
    // Elapsed time is kept in units of 1/(60 * 10^9) s, so a tick is exactly
    // 10^9 units and no rounding error accumulates.
    static constexpr std::int64_t kUnitsPerTick = 1'000'000'000;

    bool enabled_ = false;
    bool frameDue_ = false;
    Duration last_{};
    std::int64_t carried_ = 0; // units, below one tick
};

} // namespace kk::shell
