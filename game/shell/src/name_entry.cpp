/*
 * Handles the keys of the game-over screen: typing the player's name, then leaving for the title
 * and writing the score if an entry is allowed. nameEntry runs once per tick and returns true on
 * the tick it leaves. The name is edited in place in the settings, so it is already there as the
 * starting text of the next entry.
 */
#include "kk/shell/name_entry.h"

#include "kk/shell/block_set_records.h"
#include "kk/shell/screen_flow.h"

namespace kk::shell {

namespace {

bool modifierRuleHolds(const TNameKey& key, const KeyboardState& keys) {
    const bool shift = keys.held(kScanLeftShift) || keys.held(kScanRightShift);
    const bool rightAlt = keys.held(kScanRightAlt);
    // Right Alt is tested first and Shift is then ignored; a plain key needs both to be up.
    if (key.needsRightAlt)
        return rightAlt;
    if (key.needsShift)
        return shift;
    return !shift && !rightAlt;
}

// A key types when it is newly pressed and was not already held when the
// name entry appeared.
bool typedNow(Program& program, const KeyboardState& keys, int scanCode) {
    auto& heldBefore = program.menus.keysHeldAtNameEntry[static_cast<std::size_t>(scanCode)];
    // The mark is dropped at the first tick that finds the key released, and from then on the key
    // types normally. A key still down from play therefore adds no letter.
    if (heldBefore && !keys.held(scanCode))
        heldBefore = false;
    return !heldBefore && keys.newlyPressed(scanCode);
}

void typeName(Program& program, const KeyboardState& keys) {
    std::string& name = program.settings.playerName;
    if (typedNow(program, keys, kScanBackspace) && !name.empty())
        name.pop_back();
    for (const TNameKey& key : nameKeys) {
        if (name.size() >= kMaxPlayerNameLength)
            break;
        // typedNow stands first because it also clears the held mark; behind the modifier test it
        // could miss the release of a key.
        if (typedNow(program, keys, key.scanCode) && modifierRuleHolds(key, keys))
            name.push_back(key.character);
    }
}

} // namespace

bool nameEntry(Program& program, const ResolvedTick& tick) {
    // A replay's game-over screen takes no key: watching writes nothing.
    if (program.replays.replaying)
        return false;
    // Typing comes before the test for leaving, so a letter pressed in the same tick as Enter is
    // still part of the saved name.
    if (program.nameEntryAllowed())
        typeName(program, tick.keyboard);
    const MenuState& menu = program.menus.menu;
    const bool backToTitle = menu.menuActivate && menu.menuSelection == 0;
    const rules::Controls& keys = tick.player.controls;
    if (!keys.keyNewlyPressed(rules::fixedEscape) && !keys.keyNewlyPressed(rules::fixedEnter) &&
        !backToTitle)
        return false;
    // Only an entry is written: leaving without one leaves every file as it is.
    if (program.nameEntryAllowed()) {
        const rules::Game& game = program.game();
        (void)zapiszrekordy(program, TScoreEntry{program.settings.playerName, game.score,
                                                 game.level, game.linesCleared,
                                                 static_cast<std::uint8_t>(game.well.wellWidth),
                                                 static_cast<std::uint8_t>(game.well.wellDepth),
                                                 static_cast<std::uint8_t>(game.well.wellHeight)});
    }
    // Comes last: an entry is allowed only on the game-over screen, and the score is read from the
    // game that has just ended.
    enterTitle(program);
    return true;
}

} // namespace kk::shell
