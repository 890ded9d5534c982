// The game-over screen's name entry: typing the name and finishing the
// screen, with the game's entry into the record table when it made one.
#include "kk/shell/high_score_file.h"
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
    // A replay's game-over screen takes no key: watching writes nothing.
    if (program.replaying)
        return;
    if (program.nameEntryAllowed())
        typeName(program);
    const bool backToTitle = program.menu.menuActivate && program.menu.menuSelection == 0;
    // Escape and Enter also come from the gamepad's B, Start and A.
    const InputActions& keys = program.actions;
    if (!keys.keyNewlyPressed(kScanEscape) && !keys.keyNewlyPressed(kScanEnter) && !backToTitle)
        return;
    // Only an entry is written: leaving without one leaves every file as it is.
    if (program.nameEntryAllowed()) {
        const rules::Game& game = program.game();
        (void)zapiszrekordy(program, TScoreEntry{program.settings.playerName, game.score,
                                                 game.level, game.linesCleared,
                                                 static_cast<std::uint8_t>(game.well.wellWidth),
                                                 static_cast<std::uint8_t>(game.well.wellDepth),
                                                 static_cast<std::uint8_t>(game.well.wellHeight)});
    }
    // The key that finished the screen must not count as newly pressed on the title.
    program.keyboard.forgetPresses();
    enterTitle(program);
}

} // namespace kk::shell
