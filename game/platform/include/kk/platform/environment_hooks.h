// The real game's environment hooks, for tests and measurements (never
// needed to play), all read here, once, before anything starts:
// - KK_QUIT_AFTER_TICKS=N (N >= 1) asks for the close after N ticks, as "EXIT"
//   would;
// - KK_FRAME_LOG=FILE appends "first-frame <unix time in ns>" at the first
//   frame and the frame meter's figures and the counts when the program
//   closes; KK_MEASURE_FROM=T (T >= 0) starts the meter at tick T;
// - KK_SEED=N (0..2^64-1), KK_SCRIPT=FILE, KK_STATE_OUT=FILE and
//   KK_SHOT=T:FILE.png run the program as the session runner runs it;
// - KK_PAD_SCRIPT=FILE plugs in a virtual pad (pad_script.h);
// - KK_MESSAGE_BOX_LOG=FILE and KK_MESSAGE_BOX_ANSWER=yes|no answer the
//   message boxes (message_boxes.h).
// Also SDL_VIDEODRIVER, which SDL reads itself: the game takes a driver that
// shows nothing only when it is asked for there (video_start.h).
//
// A hook set to the empty string is unset. A value that is not what its hook
// takes is an error naming the hook: a test that asked for KK_SEED=abc must
// not run quietly on seed 0.
#pragma once

#include "kk/expected.h"
#include "kk/platform/message_boxes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kk::platform {

struct ShotHook {
    long tick = 0;
    std::string file;
};

struct EnvironmentHooks {
    std::optional<long> quitAfterTicks;
    std::optional<std::string> frameLog;
    // Every frame drawn afresh, without the kept pictures (to compare with them).
    bool drawFresh = false;
    long measureFrom = 0;
    std::optional<std::uint64_t> seed; // instead of the clock
    std::optional<std::string> scriptPath;
    std::optional<std::string> stateOut;
    std::optional<ShotHook> shot;
    std::optional<std::string> padScriptPath;
    MessageBoxAnswers messageBoxes;
    std::optional<std::string> videoDriver;
};

// A variable's value; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The hooks, or the one-line message about the first bad value
// ("KK_SEED=abc: expected a whole number from 0 to ...").
Expected<EnvironmentHooks, std::string> readEnvironmentHooks(const EnvironmentLookup& lookup);

// The same from the process's environment.
Expected<EnvironmentHooks, std::string> readEnvironmentHooks();

// Appends a line to KK_FRAME_LOG's file, if it is asked for.
void logFrameLine(const EnvironmentHooks& hooks, const std::string& line);

} // namespace kk::platform
