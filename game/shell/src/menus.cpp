/*
 * Builds the new-game, options and pause menus as text items from the current settings. Each build
 * empties the shared item list and fills it again, with the item's enum value as its index, so the
 * code that handles a selection can cast the index back to the enum. Smaller changes in the
 * new-game menu go through rewriteItem, which replaces a single text. The preset number is kept
 * apart from the settings and is worked out from the well's dimensions by detectWellPreset.
 */
#include "kk/shell/menus.h"

#include "kk/rules/play_step.h"
#include "kk/shell/block_set_records.h"

#include <cstdio>

namespace kk::shell {

namespace {

const char* yesNo(int v) {
    return v ? "YES" : "NO";
}

const char* gridLabel(int v) {
    static constexpr const char* kGrid[3] = {"OFF", "LIGHT", "ON"};
    // A value outside the table gives an empty label rather than a read past the array.
    return v >= 0 && v <= 2 ? kGrid[v] : "";
}

const char* lookLabel(int v) {
    static constexpr const char* kLook[2] = {"NORMAL (SLOWER)", "SIMPLE (FASTER)"};
    return v == blockLookNormal || v == blockLookSimple ? kLook[v] : "";
}

std::string twoDigits(int v) {
    char buf[16];
    // Pads to two digits, 5 to "05", so the three parts of the dimensions line keep their columns.
    std::snprintf(buf, sizeof buf, "%.2d", v);
    return buf;
}

// The slider of a value 0..cells-1: "[]" for the value's cell, "-" elsewhere.
std::string cells(int value, int count) {
    std::string out;
    // cells(2, 5) gives "--[]--". For a value in range the length is the same wherever the marker
    // stands, so the slider does not change width; a value out of range shows no marker.
    for (int i = 0; i < count; ++i)
        out += i == value ? "[]" : "-";
    return out;
}

template <class Item>
void item(Program& program, Item index, const std::string& text, double x, double y, double size,
          bool adjustable, MenuAlign align = MenuAlign::Left) {
    setMenuItem(program.menus.menu, static_cast<int>(index), text, align, x, y, size, adjustable);
}

void replaceMenu(Program& program, bool resetSelection) {
    // Clearing first matters when a shorter menu follows a longer one: the extra items would
    // otherwise stay and remain selectable.
    program.menus.menu.menuItems.clear();
    if (resetSelection)
        program.menus.menu.menuSelection = 0;
}

std::string brightnessText(const TSettings& s) {
    // Ten cells for brightness 0 to 9; the count has to follow the limit used where the value is
    // changed. The same goes for the 26 cells of volume 0 to 25.
    return "SCREEN BRIGHTNESS: " + cells(s.brightness, 10);
}
std::string volumeText(const TSettings& s) {
    return "SOUND VOLUME: " + cells(s.soundVolume, 26);
}

std::string presetText(const Program& p) {
    // A preset number outside 0 to 5 is shown as entry 0, the one used when no preset matches.
    const int preset = p.menus.wellPreset >= 0 && p.menus.wellPreset <= 5 ? p.menus.wellPreset : 0;
    return std::string("WELL: ") + wellPresets[static_cast<std::size_t>(preset)].name;
}

std::string newGameText(const Program& p, NewGameItem i) {
    const TSettings& s = p.settings;
    switch (i) {
    case NewGameItem::newGame:
        return "NEW GAME";
    case NewGameItem::blockSet:
        return "BLOCKS SET: " + chosenSetName(p);
    case NewGameItem::wellPreset:
        return presetText(p);
    case NewGameItem::wellWidth:
        return "WELL DIMENSIONS: " + twoDigits(s.optWellWidth);
    case NewGameItem::wellDepth:
        // The leading spaces move this text to the right of the width on the same line: the width
        // takes 19 characters, and the X here is the 21st. The height text does the same with five
        // more spaces.
        return "                    X " + twoDigits(s.optWellDepth);
    case NewGameItem::wellHeight:
        return "                         X " + twoDigits(s.optWellHeight);
    case NewGameItem::startLevel:
        return "STARTING LEVEL: " + std::to_string(s.optStartLevel);
    case NewGameItem::wellFilling:
        return "WELL FILLING: " + std::to_string(s.optWellFilling);
    case NewGameItem::bonuses:
        return std::string("BONUSES: ") + yesNo(s.optBonuses);
    case NewGameItem::options:
        return "OPTIONS";
    case NewGameItem::exit:
        return "EXIT";
    }
    return {};
}

} // namespace

void buildNewGameMenu(Program& program, bool resetSelection) {
    // A configuration file may hold a well or a start level no menu offers:
    // the menu shows, and NEW GAME uses, the nearest ones it does.
    rules::clampWellSettings(program.settings);
    // After the clamping, since the texts added below are read from the settings.
    replaceMenu(program, resetSelection);
    const auto add = [&program](NewGameItem i, double x, double y, double size, bool adjustable) {
        item(program, i, newGameText(program, i), x, y, size, adjustable);
    };
    add(NewGameItem::newGame, 35, 235, 8, false);
    add(NewGameItem::blockSet, 45, 210, 6, true);
    add(NewGameItem::wellPreset, 45, 190, 6, true);
    // Width, depth and height start at the same point and their boxes overlap. The pointer search
    // takes the first match, so the order width, depth, height gives each its own stretch: the
    // boxes begin at 39 and end at 267, 327 and 387.
    add(NewGameItem::wellWidth, 45, 170, 6, true);
    add(NewGameItem::wellDepth, 45, 170, 6, true);
    add(NewGameItem::wellHeight, 45, 170, 6, true);
    add(NewGameItem::startLevel, 45, 150, 6, true);
    add(NewGameItem::wellFilling, 45, 130, 6, true);
    add(NewGameItem::bonuses, 45, 110, 6, true);
    add(NewGameItem::options, 35, 80, 8, false);
    add(NewGameItem::exit, 35, 50, 8, false);
}

void buildOptionsMenu(Program& program, bool resetSelection) {
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    using I = OptionsItem;
    item(program, I::blocksLook, std::string("BLOCKS LOOK: ") + lookLabel(s.blocksLook), 55, 350, 8,
         false);
    item(program, I::brightness, brightnessText(s), 55, 315, 8, true);
    item(program, I::volume, volumeText(s), 55, 280, 8, true);
    item(program, I::smallWell,
         std::string("SHOW SMALL WELL ON THE LEFT: ") + yesNo(s.optSmallWell), 55, 245, 8, true);
    item(program, I::rotateAxis, std::string("SHOW ROTATE AXIS: ") + yesNo(s.optRotateAxis), 55,
         210, 8, true);
    item(program, I::slowShow,
         std::string("SLOW DISPLAYING OF THE WELL CONTENT: ") + yesNo(s.optSlowShow), 55, 175, 8,
         true);
    item(program, I::blockGrid, std::string("BLOCK GRID: ") + gridLabel(s.optBlockGrid), 55, 140, 8,
         true);
    item(program, I::levelColouring, std::string("LEVEL COLORING: ") + yesNo(s.optLevelColouring),
         55, 105, 8, true);
    item(program, I::backToMenu, "BACK TO MENU", 55, 70, 8, false);
}

void buildPauseMenu(Program& program, bool resetSelection) {
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    item(program, PauseItem::resume, "CONTINUE", 70, 265, 8, false);
    item(program, PauseItem::brightness, brightnessText(s), 80, 225, 6, true);
    item(program, PauseItem::volume, volumeText(s), 80, 205, 6, true);
    item(program, PauseItem::quitGame, "QUIT GAME AND BACK TO TITLE", 70, 165, 8, false);
    item(program, PauseItem::exitToSystem, "EXIT TO SYSTEM", 70, 125, 8, false);
}

void closeMenu(Program& program) {
    // The selection number is left as it is; the next keyboard pass over an empty list sets it to
    // -1.
    program.menus.menu.menuItems.clear();
}

// Changes the text only; position and click box stay as the last build set them. The index is
// applied to whatever menu is in the list, so call this while the new-game menu is up. An index
// beyond the list, as after closeMenu, is ignored.
void rewriteItem(Program& program, NewGameItem i) {
    auto& items = program.menus.menu.menuItems;
    const auto index = static_cast<std::size_t>(i);
    if (index < items.size())
        items[index].text = newGameText(program, i);
}

void detectWellPreset(Program& program) {
    const TSettings& s = program.settings;
    // Zero stays if none of the five presets has exactly these three dimensions. The text is
    // rewritten in either case, because the old preset name may no longer fit.
    program.menus.wellPreset = 0;
    for (int i = 1; i <= 5; ++i) {
        const TWellPreset& p = wellPresets[static_cast<std::size_t>(i)];
        if (p.width == s.optWellWidth && p.depth == s.optWellDepth && p.height == s.optWellHeight) {
            program.menus.wellPreset = i;
            break;
        }
    }
    rewriteItem(program, NewGameItem::wellPreset);
}

} // namespace kk::shell
