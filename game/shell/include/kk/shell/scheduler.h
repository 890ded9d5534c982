// The fixed-rate scheduler of the game loop: after it is enabled, every pass
// of the loop draws at most one frame and then runs one process tick for each
// whole 1/60 s that has elapsed since the previous pass, carrying the
// remainder over; a backlog of more than 8 ticks is cut to 8 and the rest is
// dropped. Before it is enabled no pass draws or ticks.
//
// Nothing on screen changes between two ticks, so a pass draws a frame only
// when a tick has run since the last frame (and once right after enabling):
// never two frames for one tick. The loop waits for window events until
// untilNextTick() instead of spinning.
//
// The clock is injected: the scheduler only sees the times it is given, so
// tests drive it with a fake clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace kk::shell {

struct SchedulerPass {
    bool drawFrame = false;
    int ticks = 0;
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
