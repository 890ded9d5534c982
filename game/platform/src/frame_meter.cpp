/*
 * Measures frame pace, processor time and the delay from a key to the frame that shows it. A key's
 * arrival time waits until a tick takes input, then until the next frame is shown, when its age
 * becomes one latency. Counting begins with start(), which clears the earlier figures, and
 * summary() puts the totals since then on one line.
 */
#include "kk/platform/frame_meter.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace kk::platform {

namespace {

double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

void FrameMeter::start() {
    started_ = true;
    startTime_ = Clock::now();
    // This clock counts the calling thread only, so summary() has to run on the same thread as
    // start().
    startCpuSeconds_ = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    startProcessCpuSeconds_ = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    frames_ = 0;
    lateFrames_ = 0;
    longestGapMs_ = 0;
    lastFrame_ = startTime_;
    latenciesMs_.clear();
}

void FrameMeter::keyArrived() {
    waiting_.push_back(Clock::now());
}

void FrameMeter::tickTookInput() {
    // Appended, not replaced: several ticks may take input before one frame is shown.
    taken_.insert(taken_.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
}

void FrameMeter::frameShown() {
    ++frames_;
    const auto now = Clock::now();
    if (started_) {
        // A tick is 1/60 s; a gap past one and a half of them left a tick
        // without a frame of its own.
        const double gapMs = std::chrono::duration<double, std::milli>(now - lastFrame_).count();
        // The limit is 25 ms; the first gap is counted from start().
        if (gapMs > 1.5 * 1000.0 / 60.0)
            ++lateFrames_;
        longestGapMs_ = std::max(longestGapMs_, gapMs);
        lastFrame_ = now;
    }
    if (started_)
        for (const auto arrived : taken_)
            latenciesMs_.push_back(
                std::chrono::duration<double, std::milli>(now - arrived).count());
    // Cleared before start() too, so keys already shown do not enter the later figures.
    taken_.clear();
}

std::string FrameMeter::summary() const {
    const double seconds =
        started_ ? std::chrono::duration<double>(Clock::now() - startTime_).count() : 0;
    const double cpuMs =
        started_ ? (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - startCpuSeconds_) * 1000 : 0;
    const double processCpuMs =
        started_ ? (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - startProcessCpuSeconds_) * 1000 : 0;
    const auto perFrame = [this](double ms) {
        return frames_ > 0 ? ms / static_cast<double>(frames_) : 0.0;
    };
    std::vector<double> sorted = latenciesMs_;
    std::sort(sorted.begin(), sorted.end());
    // With an even count this is the upper of the two middle values: of 10, 20, 30 and 40 it gives
    // 30.
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const double most = sorted.empty() ? 0 : sorted.back();
    char line[256];
    std::snprintf(line, sizeof line,
                  "measured-frames %ld measured-seconds %.3f main-cpu-ms-per-frame %.2f "
                  "all-cpu-ms-per-frame %.2f key-to-frame-ms-median %.1f key-to-frame-ms-max %.1f "
                  "keys %zu late-frames %ld longest-gap-ms %.1f peak-rss-kb %ld",
                  frames_, seconds, perFrame(cpuMs), perFrame(processCpuMs), median, most,
                  sorted.size(), lateFrames_, longestGapMs_, peakResidentKb());
    return line;
}

} // namespace kk::platform
