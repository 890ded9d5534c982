// A test hook of the real game (KK_PAD_SCRIPT=FILE): a virtual gamepad that
// SDL plugs in at start and whose buttons a script presses tick by tick, so a
// test can play the real program with a pad through SDL's own game-controller
// path (device added, opened, read with its dead zones). One line per change
// (the lines of kk/script_lines.h): "T: BUTTONS" holds exactly those buttons
// (the names of Kostkarka-pad.txt) from tick T on; "T: unplug" takes the pad
// away.
#pragma once

#include "kk/expected.h"
#include "kk/pad_mapping.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kk::platform {

struct PadScriptLine {
    long tick = 0;
    PadButtons held = 0;
    bool unplug = false;
};

Expected<std::vector<PadScriptLine>, std::string> parsePadScript(const std::string& text);

class PadScript {
public:
    explicit PadScript(std::vector<PadScriptLine> lines) : lines_(std::move(lines)) {}
    PadScript(const PadScript&) = delete;
    PadScript& operator=(const PadScript&) = delete;
    ~PadScript();

    // Plugs the virtual pad in (SDL announces it as any pad); false when SDL
    // cannot make one.
    bool attach();
    // Before tick `tick` takes its input: the buttons of this tick set and
    // made visible at once.
    void beforeTick(long tick);

private:
    std::vector<PadScriptLine> lines_;
    std::size_t next_ = 0;
    int device_ = -1;
};

} // namespace kk::platform
