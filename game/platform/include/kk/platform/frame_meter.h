// What the frame log reports of a stretch of the game, so that a benchmark
// runner can measure the real program: frames and seconds from a chosen tick
// on, the main thread's CPU time per frame (the share that does not depend on
// the renderer's threads), the whole process's CPU time per frame (the
// renderer's threads too: on a machine of N cores the frame rate cannot pass
// N * 1000 / that figure, however quiet the machine), the time from a key's arrival to the swap of
// the first frame drawn after the tick that took it, the frames that came
// late (more than a tick and a half after the one before, so at least one
// tick went by without a frame of its own) with the longest gap, and the peak
// resident size.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace kk::platform {

class FrameMeter {
public:
    // From now on frames count (again from zero).
    void start();
    bool started() const { return started_; }

    // A key went down (a real press, not a repeat).
    void keyArrived();
    // A tick took the input gathered so far.
    void tickTookInput();
    // A frame was swapped to the window.
    void frameShown();

    // "measured-frames F measured-seconds S main-cpu-ms-per-frame C
    // all-cpu-ms-per-frame A key-to-frame-ms-median M key-to-frame-ms-max X keys N
    // late-frames L longest-gap-ms G peak-rss-kb R"
    std::string summary() const;

private:
    using Clock = std::chrono::steady_clock;
    bool started_ = false;
    Clock::time_point startTime_;
    double startCpuSeconds_ = 0, startProcessCpuSeconds_ = 0;
    long frames_ = 0;
    long lateFrames_ = 0;
    double longestGapMs_ = 0;
    Clock::time_point lastFrame_;
    std::vector<Clock::time_point> waiting_, taken_;
    std::vector<double> latenciesMs_;
};

} // namespace kk::platform
