#include "kk/shell/scheduler.h"

#include <algorithm>

namespace kk::shell {

void TickScheduler::enable(Duration now) {
    enabled_ = true;
    frameDue_ = true;
    last_ = now;
    carried_ = 0;
}

SchedulerPass TickScheduler::pass(Duration now) {
    SchedulerPass result;
    if (!enabled_)
        return result;
    // A clock that steps back counts as no time passing.
    const std::int64_t elapsed = std::max<std::int64_t>(0, (now - last_).count());
    last_ = std::max(last_, now);
    const std::int64_t units = carried_ + elapsed * kTicksPerSecond;
    const std::int64_t whole = units / kUnitsPerTick;
    carried_ = units % kUnitsPerTick;
    result.ticks = static_cast<int>(std::min<std::int64_t>(whole, kMaxTicksPerPass));
    result.drawFrame = frameDue_ || result.ticks > 0;
    frameDue_ = false;
    return result;
}

TickScheduler::Duration TickScheduler::untilNextTick(Duration now) const {
    if (!enabled_)
        return std::chrono::seconds(1);
    const std::int64_t elapsed = std::max<std::int64_t>(0, (now - last_).count());
    const std::int64_t units = carried_ + elapsed * kTicksPerSecond;
    if (units >= kUnitsPerTick)
        return Duration(0);
    // Round up so the wait never ends just before the tick is due.
    return Duration((kUnitsPerTick - units + kTicksPerSecond - 1) / kTicksPerSecond);
}

} // namespace kk::shell
