// The game-over screen's name entry: typing the name and finishing the
// screen into the record table.
#include "kk/shell/game_replay.h"
#include "kk/shell/screens.h"

namespace kk::shell {

namespace {

bool modifierRuleHolds(const TNameKey& key, const KeyboardState& keys) {
    const bool shift = keys.held(kScanLeftShift) || keys.held(kScanRightShift);
    const bool rightAlt = keys.held(kScanRightAlt);
    if (key.needsRightAlt)
        return rightAlt;
    if (key.needsShift)
        return shift;
    return !shift && !rightAlt;
}

// A key types when it is newly pressed and was not already held when the
// name entry appeared.
bool typedNow(Program& program, int scanCode) {
    auto& heldBefore = program.keysHeldAtNameEntry[static_cast<std::size_t>(scanCode)];
    if (heldBefore && !program.keyboard.held(scanCode))
        heldBefore = false;
    return !heldBefore && program.keyboard.newlyPressed(scanCode);
}

void typeName(Program& program) {
    std::string& name = program.settings.playerName;
    const KeyboardState& keys = program.keyboard;
    if (typedNow(program, kScanBackspace) && !name.empty())
        name.pop_back();
    for (const TNameKey& key : nameKeys) {
        if (name.size() >= kMaxPlayerNameLength)
            break;
        if (typedNow(program, key.scanCode) && modifierRuleHolds(key, keys))
            name.push_back(key.character);
    }
}

} // namespace

void nameEntry(Program& program) {
    if (program.nameEntryAllowed())
        typeName(program);
    const bool backToTitle = program.menu.menuActivate && program.menu.menuSelection == 0;
    // Escape and Enter also come from the gamepad's B, Start and A.
    const InputActions& keys = program.actions;
    if (!keys.keyNewlyPressed(kScanEscape) && !keys.keyNewlyPressed(kScanEnter) && !backToTitle)
        return;
    if (program.nameEntryAllowed()) {
        const rules::Game& game = program.game();
        TScoreEntry& last = program.records.table[kRecordCount - 1];
        last.name = program.settings.playerName;
        last.score = game.score;
        last.level = game.level;
        last.lines = game.linesCleared;
        last.width = static_cast<std::uint8_t>(game.well.wellWidth);
        last.depth = static_cast<std::uint8_t>(game.well.wellDepth);
        last.height = static_cast<std::uint8_t>(game.well.wellHeight);
    }
    const auto order = recordOrder(program.records.table);
    sortRecords(program.records.table);
    zapiszrekordy(program);
    // The replays follow the entries of the file as written; a file left
    // alone keeps the replays it had.
    if (program.nameEntryAllowed() && !program.records.fileUnreadable)
        moveReplaysWithRecords(program, order);
    // The key that finished the screen must not count as newly pressed on the title.
    program.keyboard.forgetPresses();
    enterTitle(program);
}

} // namespace kk::shell
