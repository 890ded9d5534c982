/*
 * Turns the key bindings and the pad mapping into lines of help text, and opens and closes that
 * help over some of the screens. keyHelpStep takes one tick and hands back the tick the rest of
 * the program should see. The list in program.theatre.keyHelp is both the content and the open
 * flag: empty means closed. The press that opens or closes the help is taken out of the returned
 * tick, so the screen beneath does not act on it as well.
 */
#include "kk/shell/key_help.h"

#include "kk/presentation/glyphs.h"
#include "kk/scan_codes.h"
#include "kk/shell/theatre.h"

#include <algorithm>

namespace kk::shell {

namespace {

using presentation::Screen;
using presentation::TKeyHelpLine;

// The keys of a watched replay (watch.h, which comes after the tick that
// opens this help): Space pauses, the right arrow steps, F runs fast.
constexpr int kWatchPause = 57, kWatchStep = 205, kWatchFast = 33;

// A button number outside the table, such as -1, gives an empty label instead of an out-of-range
// read.
std::string padLabel(int button) {
    if (button < 0 || button >= kPadButtonCount)
        return {};
    return kPadButtonLabels[static_cast<std::size_t>(button)];
}

bool helpOpensOver(Screen screen) {
    return screen == Screen::title || screen == Screen::options || screen == Screen::paused ||
           screen == Screen::theatre;
}

bool anythingPressed(const ResolvedTick& tick) {
    const auto& keys = tick.keyboard.pressedKeys;
    return tick.padPressed != 0 || tick.player.leftClicked || tick.player.rightClicked ||
           std::any_of(keys.begin(), keys.end(), [](bool k) { return k; });
}

ResolvedTick quiet(const ResolvedTick& tick) {
    ResolvedTick rest = tick.withoutPresses();
    // Clicks are cleared by hand because anythingPressed counts them too: the click that closes
    // the help must not reach a menu item.
    rest.player.leftClicked = rest.player.rightClicked = false;
    return rest;
}

} // namespace

std::string keyHelpKeyName(int scanCode) {
    if (scanCode <= 0)
        return "-";
    const std::string name = keyName(scanCode);
    // A name such as "#123" is shown as "KEY 123".
    if (!name.empty() && name[0] == '#')
        return "KEY " + name.substr(1);
    std::string shown;
    for (const char c : name) {
        // Compared as an unsigned byte: where plain char is signed, 0xB4 would be negative and the
        // test below would fail.
        const auto byte = static_cast<std::uint8_t>(c);
        if (c == ' ' || presentation::GlyphIndex(byte) != presentation::kNoGlyph)
            shown += c;
        else if (c == '*')
            shown += "STAR";
        else if (byte == 0xB4)
            shown += "ACUTE";
        else
            shown += '?';
    }
    return shown;
}

std::vector<TKeyHelpLine> keyHelpLines(const KeyBindings& bindings, const PadMapping& padMapping) {
    std::vector<TKeyHelpLine> lines;
    // Bindings, mapping and labels share the action number as index, so one row describes one
    // action.
    for (std::size_t a = 0; a < kActionCount; ++a)
        lines.push_back({kActionLabels[a], keyHelpKeyName(bindings[a]), padLabel(padMapping[a])});
    const auto key = [](int code) { return keyHelpKeyName(code); };
    lines.push_back({"Pause, resume, back", key(kScanEscape), "Start, B"});
    lines.push_back({"Choose in a menu", key(kScanEnter), "A"});
    lines.push_back({"Menu up, down", key(kScanUp) + ", " + key(kScanDown), "D-pad up, down"});
    lines.push_back(
        {"Value down, up", key(kScanLeft) + ", " + key(kScanRight), "D-pad left, right"});
    lines.push_back({"Replays (on the title)", key(kTheatreKey), padLabel(kTheatrePadButton)});
    lines.push_back({"Watching: pause, step, 4 times faster",
                     key(kWatchPause) + ", " + key(kWatchStep) + ", " + key(kWatchFast), ""});
    lines.push_back({"These keys (not in play)", key(kKeyHelpKey), padLabel(kKeyHelpPadButton)});
    return lines;
}

ResolvedTick keyHelpStep(Program& program, const ResolvedTick& tick) {
    auto& help = program.theatre.keyHelp;
    if (!help.empty()) {
        if (anythingPressed(tick))
            help.clear();
        return quiet(tick);
    }
    const bool asked =
        tick.keyboard.newlyPressed(kKeyHelpKey) || (tick.padPressed & padBit(kKeyHelpPadButton));
    if (!asked || !helpOpensOver(program.screen()))
        return tick;
    // Built afresh at each opening, so the help shows the bindings in force at that moment.
    help = keyHelpLines(program.input.keyBindings, program.input.padMapping);
    return quiet(tick);
}

} // namespace kk::shell
