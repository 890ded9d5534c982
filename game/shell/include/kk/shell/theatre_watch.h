// The program's watching of a replay, whoever asked for it: the command line
// (kostkarka --watch FILE; the program closes when the watcher leaves) or the
// theatre (the watcher comes back to it, and the player's own settings, which
// the replay's game changed for itself, are restored). Either way the replay
// plays through one Watch, so a replay watched from the theatre is the one
// watched from the command line, tick for tick.
#pragma once

#include "kk/shell/program.h"
#include "kk/shell/watch.h"

#include <functional>
#include <optional>
#include <string>

namespace kk::shell {

class ProgramWatch {
public:
    using RunTick = std::function<void(const TickInput&)>;

    // The command line's replay, on the loaded program at its title; a message
    // for the player when it cannot be played here.
    std::optional<std::string> startFromCommandLine(Program& program, Replay replay);
    // One tick of the window: the watched replay's ticks while one plays,
    // otherwise the program's own tick, after which a replay the theatre asked
    // for starts.
    void tick(Program& program, const TickInput& device, const RunTick& runTick);
    // Before the program closes: a replay watched from the theatre gives the
    // player's settings back.
    void abandon(Program& program);

    const Watch* watch() const { return watch_ ? &*watch_ : nullptr; }
    bool fromCommandLine() const { return watch_ && !saved_; }

private:
    void startFromTheatre(Program& program, const std::filesystem::path& file);
    void backToTheatre(Program& program);

    std::optional<Watch> watch_;
    // The player's settings and preset while the theatre's replay plays.
    std::optional<TSettings> saved_;
    int savedPreset_ = 0;
};

} // namespace kk::shell
