#include "kk/platform/frame_meter.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace kk::platform {

namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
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
    startCpuSeconds_ = threadCpuSeconds();
    frames_ = 0;
    latenciesMs_.clear();
}

void FrameMeter::keyArrived() {
    waiting_.push_back(Clock::now());
}

void FrameMeter::tickTookInput() {
    taken_.insert(taken_.end(), waiting_.begin(), waiting_.end());
    waiting_.clear();
}

void FrameMeter::frameShown() {
    ++frames_;
    const auto now = Clock::now();
    if (started_)
        for (const auto arrived : taken_)
            latenciesMs_.push_back(
                std::chrono::duration<double, std::milli>(now - arrived).count());
    taken_.clear();
}

std::string FrameMeter::summary() const {
    const double seconds =
        started_ ? std::chrono::duration<double>(Clock::now() - startTime_).count() : 0;
    const double cpuMs = started_ ? (threadCpuSeconds() - startCpuSeconds_) * 1000 : 0;
    std::vector<double> sorted = latenciesMs_;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const double most = sorted.empty() ? 0 : sorted.back();
    char line[256];
    std::snprintf(line, sizeof line,
                  "measured-frames %ld measured-seconds %.3f main-cpu-ms-per-frame %.2f "
                  "key-to-frame-ms-median %.1f key-to-frame-ms-max %.1f keys %zu peak-rss-kb %ld",
                  frames_, seconds, frames_ > 0 ? cpuMs / static_cast<double>(frames_) : 0.0,
                  median, most, sorted.size(), peakResidentKb());
    return line;
}

} // namespace kk::platform
