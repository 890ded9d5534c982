/*
 * Decides on each tick whether the program runs on the player's input or on a replay. saved_ also
 * tells where the watch began: it is filled for one started from the theatre and empty for one
 * from the command line, so leaving either returns to the theatre or closes the program.
 */
#include "kk/shell/theatre_watch.h"

#include "kk/shell/block_set_records.h"
#include "kk/shell/screen_flow.h"
#include "kk/shell/theatre.h"
#include "kk/shell/title.h"

#include <cstdio>
#include <utility>

namespace kk::shell {

// Returns the reason for a refusal, or nothing on success. A refused watch is dropped, so later
// ticks run on the player's input.
std::optional<std::string> ProgramWatch::startFromCommandLine(Program& program, Replay replay) {
    saved_.reset();
    auto refused = watch_.emplace(std::move(replay)).start(program);
    if (refused)
        watch_.reset();
    return refused;
}

void ProgramWatch::tick(Program& program, const TickInput& device, const RunTick& runTick) {
    if (watch_) {
        watch_->tick(device, program, runTick);
        if (!watch_->leaveAsked())
            return;
        if (saved_)
            backToTheatre(program);
        else
            program.closeRequested = true;
        return;
    }
    runTick(device);
    // The request is taken after the tick that made it has finished, and exchanging it for nothing
    // keeps it from starting again on the next tick.
    if (auto file = std::exchange(program.theatre.watchAsked, std::nullopt))
        startFromTheatre(program, *file);
}

// The file is read anew and may have changed since the list was made, so a failure also rebuilds
// the rows.
void ProgramWatch::startFromTheatre(Program& program, const std::filesystem::path& file) {
    auto replay = readReplayFile(file);
    if (!replay) {
        std::fprintf(stderr, "kostkarka: %s\n", replay.error().c_str());
        buildTheatre(program, false);
        showTitleNotice(program, kTheatreRefusedNotice);
        return;
    }
    // Copied before the replay starts, so that abandon can put the player's own values back.
    saved_ = program.settings;
    savedPreset_ = program.menus.wellPreset;
    // The replay starts from the title, as one named on the command line does.
    enterTitle(program);
    if (const auto refused = watch_.emplace(std::move(*replay)).start(program)) {
        std::fprintf(stderr, "kostkarka: %s\n", refused->c_str());
        watch_.reset();
        backToTheatre(program);
        showTitleNotice(program, kTheatreRefusedNotice);
    }
}

// The player's settings return first, so the records and title lines are rebuilt from them and not
// from the replay's.
void ProgramWatch::backToTheatre(Program& program) {
    abandon(program);
    wczytajrekordy(program);
    buildInfoLines(program, true);
    enterTheatre(program);
}

// Without saved settings there is nothing to restore, so a command-line watch is left running and
// a second call has no effect.
void ProgramWatch::abandon(Program& program) {
    if (!saved_)
        return;
    watch_.reset();
    program.replays.replaying.reset();
    program.settings = *saved_;
    program.menus.wellPreset = savedPreset_;
    saved_.reset();
}

} // namespace kk::shell
