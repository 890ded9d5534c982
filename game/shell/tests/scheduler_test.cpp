#include "kk/shell/scheduler.h"

#include <gtest/gtest.h>

#include <chrono>

using kk::shell::TickScheduler;
using namespace std::chrono_literals;

namespace {

// A fake clock the tests move by hand.
struct Loop {
    TickScheduler scheduler;
    std::chrono::nanoseconds now{5s};
    int frames = 0, ticks = 0;

    kk::shell::SchedulerPass pass() {
        const auto p = scheduler.pass(now);
        frames += p.drawFrame ? 1 : 0;
        ticks += p.ticks;
        return p;
    }
};

constexpr std::chrono::nanoseconds kTick{16'666'667};

} // namespace

TEST(TickScheduler, NothingRunsBeforeItIsEnabled) {
    Loop loop;
    for (int i = 0; i < 10; ++i) {
        loop.now += 1s;
        loop.pass();
    }
    EXPECT_EQ(loop.frames, 0);
    EXPECT_EQ(loop.ticks, 0);
    EXPECT_EQ(loop.scheduler.untilNextTick(loop.now), 1s);
}

TEST(TickScheduler, FirstPassDrawsAFrameThenTicksFollowTheClock) {
    Loop loop;
    loop.scheduler.enable(loop.now);
    auto p = loop.pass();
    EXPECT_TRUE(p.drawFrame);
    EXPECT_EQ(p.ticks, 0);
    // One second in 60 steps gives 60 ticks, each drawn by the pass that ran it.
    for (int i = 0; i < 60; ++i) {
        loop.now += kTick;
        p = loop.pass();
        EXPECT_EQ(p.ticks, 1);
        EXPECT_TRUE(p.drawFrame) << "the tick's own frame, in its own pass";
    }
    EXPECT_EQ(loop.ticks, 60);
    EXPECT_EQ(loop.frames, 61); // the first frame and one per tick
}

TEST(TickScheduler, AStallRunsAtMostEightTicks) {
    Loop loop;
    loop.scheduler.enable(loop.now);
    loop.pass();
    loop.now += 1s;
    EXPECT_EQ(loop.pass().ticks, 8);
    // The rest of the backlog is dropped, not run later.
    EXPECT_EQ(loop.pass().ticks, 0);
}

TEST(TickScheduler, TheRemainderCarriesOver) {
    Loop loop;
    loop.scheduler.enable(loop.now);
    loop.pass();
    // 2.5 ticks, then another half: three ticks in all.
    loop.now += kTick * 5 / 2;
    EXPECT_EQ(loop.pass().ticks, 2);
    EXPECT_GT(loop.scheduler.untilNextTick(loop.now), kTick / 2 - 1ms);
    EXPECT_LE(loop.scheduler.untilNextTick(loop.now), kTick / 2 + 1us);
    loop.now += kTick / 2;
    EXPECT_EQ(loop.pass().ticks, 1);
    EXPECT_EQ(loop.scheduler.untilNextTick(loop.now + kTick), 0ns);
}

TEST(TickScheduler, NeverTwoFramesForOneTick) {
    Loop loop;
    loop.scheduler.enable(loop.now);
    loop.pass();
    // Many passes within one tick (events waking the loop): no further frame.
    for (int i = 0; i < 15; ++i) {
        loop.now += 1ms;
        loop.pass();
    }
    EXPECT_EQ(loop.frames, 1);
    EXPECT_EQ(loop.ticks, 0);
    loop.now += 2ms; // the first tick is due, and the frame showing it
    loop.pass();
    EXPECT_EQ(loop.ticks, 1);
    EXPECT_EQ(loop.frames, 2);
    loop.pass();
    EXPECT_EQ(loop.frames, 2);
}

TEST(TickScheduler, AClockSteppingBackRunsNothing) {
    Loop loop;
    loop.scheduler.enable(loop.now);
    loop.pass();
    loop.now -= 1s;
    EXPECT_EQ(loop.pass().ticks, 0);
    loop.now += 1s + kTick;
    EXPECT_EQ(loop.pass().ticks, 1);
}
