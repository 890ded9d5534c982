/*
 * Shows the replays kept for the chosen block set and lets the player pick one. theatreRows reads
 * the record table and tests each replay file, buildTheatre stores the rows and lays them out as
 * menu items, and theatreActions answers the keys. A playable row only leaves its file in
 * program.theatre.watchAsked; the replay is started elsewhere after the tick. Row i is menu item
 * kTheatreFirstRecordItem + i, so rows and items have to be rebuilt together.
 */
#include "kk/shell/theatre.h"

#include "kk/presentation/menu_plane.h"
#include "kk/rules/well.h"
#include "kk/shell/block_set_records.h"
#include "kk/shell/menu_actions.h"
#include "kk/shell/menus.h"
#include "kk/shell/record_store.h"
#include "kk/shell/recording.h"
#include "kk/shell/screen_flow.h"
#include "kk/shell/title.h"
#include "regular_file.h"

#include <cstdio>

namespace kk::shell {

namespace {

namespace fs = std::filesystem;

// Row i stands at y = 352 - 22 * i, so the third row is at 308.
constexpr double kRowX = 40, kFirstRowY = 352, kRowPitch = 22, kRowSize = 6;

// Only lengthens: text already at or over the width comes back whole, so a caller that needs an
// exact width must cut it too.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

// Every part has a fixed width so the columns line up. Score 12345, level 3 and a 5 by 5 by 12
// well give "0012345  03  5X5X12  ", which is 21 characters, the same as the blank used for a last
// game without figures. The place counts from zero and is shown from one.
std::string rowText(const TheatreRow& row, int place) {
    char head[16];
    std::snprintf(head, sizeof head, "%2d.", place + 1);
    char well[48];
    std::snprintf(well, sizeof well, "%dX%dX%d", row.width, row.depth, row.height);
    char figures[96];
    std::snprintf(figures, sizeof figures, "%07lld  %02d  %s", static_cast<long long>(row.score),
                  row.level, padded(well, 8).c_str());
    // A last game whose replay cannot be read has no figures to show.
    if (row.lastGame && row.width == 0)
        std::snprintf(figures, sizeof figures, "%21s", "");
    // Padding and then cutting to 20 gives exactly 20 characters for short and long names alike.
    const std::string name = padded(row.lastGame ? std::string("LAST GAME") : row.name, 20);
    return std::string(row.lastGame ? "   " : head) + " " + name.substr(0, 20) + " " + figures +
           "  " + row.refused;
}

// The set has to change first, because buildTheatre reads the chosen name to find the rows. The
// selection stays put, so the player can step through several sets in a row.
void chooseSet(Program& program, int delta) {
    chooseBlockSet(program, delta);
    buildTheatre(program, false);
}

void watchRow(Program& program, int item) {
    // An item below the first record gives a negative difference, which wraps to a huge unsigned
    // index, so the one comparison below rejects items on both sides of the rows.
    const auto index = static_cast<std::size_t>(item - kTheatreFirstRecordItem);
    if (index >= program.theatre.rows.size())
        return;
    const TheatreRow& row = program.theatre.rows[index];
    // A refused row does nothing when activated; its reason is already part of the row's text.
    if (row.refused.empty())
        program.theatre.watchAsked = row.replayFile;
}

} // namespace

// Returns an empty string when the replay can be played, otherwise the reason to show. The checks
// run from the file inward: readable, decodable, made by this entry's game, then the block set.
// With no entry given, as for the last game, the comparison with the table is skipped.
std::string replayRefusal(const fs::path& file, const std::string& setName,
                          const std::optional<TScoreEntry>& entry) {
    const auto bytes = readSmallFile(file, kMaxReplayBytes, true);
    if (!bytes)
        return bytes.error() == FileProblem::missing ? kReplayMissing : kReplayUnreadable;
    const auto replay = decodeReplay(*bytes);
    if (!replay)
        return replay.error() == kReplayTooNew ? kReplayNewer : kReplayBroken;
    if (entry && !replayMadeEntry(*replay, *entry))
        return kReplayOtherGame;
    // A replay that carries its set plays from it whatever the folder holds.
    if (replay->setBytes.empty() &&
        (replay->setName != setName || setFileHash(setName) != replay->setHash))
        return kReplayOtherSet;
    return {};
}

// Gives one row per place in the table and then the last game, so there are always kRecordCount +
// 1 rows. Each call reads and decodes every replay file, which makes it work for a change of set,
// not for every tick.
std::vector<TheatreRow> theatreRows(const std::string& setName) {
    const RecordStore store(setName);
    const StoredTable stored = store.readTable();
    std::vector<TheatreRow> rows;
    for (int p = 0; p < kRecordCount; ++p) {
        const TScoreEntry& e = stored.table[static_cast<std::size_t>(p)];
        TheatreRow row{e.name,  e.score,  e.level, e.width,
                       e.depth, e.height, false,   store.entryReplayFile(p),
                       {}};
        row.refused = replayRefusal(row.replayFile, setName, e);
        rows.push_back(std::move(row));
    }
    TheatreRow last;
    last.lastGame = true;
    last.replayFile = store.lastReplayFile();
    last.refused = replayRefusal(last.replayFile, setName, std::nullopt);
    // A replay of another set cannot be played but still decodes, so its figures can be shown next
    // to the refusal.
    if (last.refused.empty() || last.refused == kReplayOtherSet) {
        // Its figures are the replay's own: the last game made no entry.
        const auto bytes = readSmallFile(last.replayFile, kMaxReplayBytes, true);
        // The file is read a second time here, so it may have gone since the check; then the row
        // simply keeps the figures it was created with.
        if (const auto replay = bytes ? decodeReplay(*bytes) : unexpected(std::string())) {
            last.score = replay->score;
            last.level = replay->level;
            last.width = replay->settings.wellWidth;
            last.depth = replay->settings.wellDepth;
            last.height = replay->settings.wellHeight;
        }
    }
    rows.push_back(std::move(last));
    return rows;
}

bool theatreAsked(const ResolvedTick& tick) {
    return tick.keyboard.newlyPressed(kTheatreKey) || (tick.padPressed & padBit(kTheatrePadButton));
}

// Clears what a game may have left behind, its tint and its well grid, before the list is shown
// with the first record selected.
void enterTheatre(Program& program) {
    setUpScreenStage(program);
    program.game().effects.tint = {1, 1, 1};
    rules::freeWellGrid(program.game().well);
    program.setScreen(presentation::Screen::theatre);
    buildTheatre(program, true);
}

// Pass false to keep the selection across a change of set; it stays valid because the number of
// rows does not depend on the set.
void buildTheatre(Program& program, bool resetSelection) {
    program.theatre.rows = theatreRows(chosenSetName(program));
    MenuState& menu = program.menus.menu;
    menu.menuItems.clear();
    constexpr double centre = presentation::kMenuPlaneWidth / 2;
    setMenuItem(menu, kTheatreSetItem, "BLOCKS SET: " + chosenSetName(program), MenuAlign::Centre,
                centre, 405, 8, false);
    for (std::size_t i = 0; i < program.theatre.rows.size(); ++i) {
        const TheatreRow& row = program.theatre.rows[i];
        // The last game has index kRecordCount, so the plain formula would put it directly under
        // the table; the extra 12 sets it apart.
        const double y = row.lastGame ? kFirstRowY - kRowPitch * kRecordCount - 12
                                      : kFirstRowY - kRowPitch * static_cast<double>(i);
        setMenuItem(menu, kTheatreFirstRecordItem + static_cast<int>(i),
                    rowText(row, static_cast<int>(i)), MenuAlign::Left, kRowX, y, kRowSize, false);
    }
    setMenuItem(menu, kTheatreBackItem, "BACK TO TITLE", MenuAlign::Centre, centre, 62, 8, false);
    if (resetSelection) {
        menu.menuSelection = kTheatreFirstRecordItem;
        // A press still waiting from the previous screen would otherwise activate the first record
        // at once.
        menu.menuActivate = menu.menuDecrease = false;
    }
}

// Each way back to the title returns immediately, because enterTitle changes the screen and the
// rest would act on a menu that is no longer the theatre's. Left and right change the set whatever
// item is selected.
void theatreActions(Program& program, const ResolvedTick& tick) {
    const rules::Controls& keys = tick.player.controls;
    if (keys.keyNewlyPressed(rules::fixedEscape)) {
        enterTitle(program);
        return;
    }
    const MenuState& menu = program.menus.menu;
    const int selection = menu.menuSelection;
    if (menu.menuActivate) {
        if (selection == kTheatreBackItem) {
            enterTitle(program);
            return;
        }
        if (selection == kTheatreSetItem)
            chooseSet(program, +1);
        else
            watchRow(program, selection);
    } else if (menu.menuDecrease && selection == kTheatreSetItem) {
        chooseSet(program, -1);
    }
    if (keys.keyNewlyPressed(rules::fixedRight))
        chooseSet(program, +1);
    else if (keys.keyNewlyPressed(rules::fixedLeft))
        chooseSet(program, -1);
}

} // namespace kk::shell
