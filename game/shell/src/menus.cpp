// The title's menus and the pause menu: their items and what each does.
#include "kk/rules/particles.h"
#include "kk/rules/play_step.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/screens.h"

#include <algorithm>
#include <cstdio>

namespace kk::shell {

namespace {

// The items of each menu, in their order on the screen: the builders place
// them and the actions switch on them by these names.
enum NewGameItem : int {
    // The values are indexes into menuItems, so their order is also the order in which the Up and
    // Down keys walk the menu. They start at 0, the item replaceMenu selects on a reset.
    itemNewGame,
    itemBlockSet,
    itemWellPreset,
    itemWellWidth,
    itemWellDepth,
    itemWellHeight,
    itemStartLevel,
    itemWellFilling,
    itemBonuses,
    itemOptions,
    itemExit,
};
enum OptionsItem : int {
    itemBlocksLook,
    itemBrightness,
    itemVolume,
    itemSmallWell,
    itemRotateAxis,
    itemSlowShow,
    itemBlockGrid,
    itemLevelColouring,
    itemBackToMenu,
};
enum PauseItem : int {
    itemContinue,
    itemPauseBrightness,
    itemPauseVolume,
    itemQuitGame,
    itemExitToSystem,
};

const char* yesNo(int v) {
    return v ? "YES" : "NO";
}

// A value outside 0..2 gives an empty label instead of reading past the array.
const char* gridLabel(int v) {
    static constexpr const char* kGrid[3] = {"OFF", "LIGHT", "ON"};
    return v >= 0 && v <= 2 ? kGrid[v] : "";
}

const char* lookLabel(int v) {
    static constexpr const char* kLook[2] = {"NORMAL (SLOWER)", "SIMPLE (FASTER)"};
    // The value indexes kLook directly, so the two look constants have to be 0 and 1 in the order
    // of the labels.
    return v == blockLookNormal || v == blockLookSimple ? kLook[v] : "";
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2d", v);
    return buf;
}

// The slider of a value 0..cells-1: "[]" for the value's cell, "-" elsewhere.
std::string cells(int value, int count) {
    // With value 2 and count 5 the result is "--[]--". A value outside the range matches no cell
    // and gives dashes alone.
    std::string out;
    for (int i = 0; i < count; ++i)
        out += i == value ? "[]" : "-";
    return out;
}

// Changes the text alone; position and click box stay as the last build left them. An index beyond
// the list is ignored, so a call with the menu closed does nothing. The index is not tied to a
// particular menu: callers must make sure that the new-game menu is the one in place, or none.
void rewrite(Program& program, int index, const std::string& text) {
    auto& items = program.menu.menuItems;
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        items[static_cast<std::size_t>(index)].text = text;
}

void item(Program& program, int index, const std::string& text, double x, double y, double size,
          bool adjustable, MenuAlign align = MenuAlign::Left) {
    setMenuItem(program.menu, index, text, align, x, y, size, adjustable);
}

// Without a reset the selection keeps its index while the list is refilled, so a menu rebuilt
// after a change stays on the item the player is using.
void replaceMenu(Program& program, bool resetSelection) {
    program.menu.menuItems.clear();
    if (resetSelection)
        program.menu.menuSelection = 0;
}

std::string brightnessText(const TSettings& s) {
    return "SCREEN BRIGHTNESS: " + cells(s.brightness, 10);
}
std::string volumeText(const TSettings& s) {
    return "SOUND VOLUME: " + cells(s.soundVolume, 26);
}

// New-game menu texts, by item.
std::string setText(const Program& p) {
    return "BLOCKS SET: " + chosenSetName(p);
}
std::string presetText(const Program& p) {
    // Anything outside 0..5 is shown as entry 0, the value detectWellPreset sets when no preset
    // matches.
    const int preset = p.wellPreset >= 0 && p.wellPreset <= 5 ? p.wellPreset : 0;
    return std::string("WELL: ") + wellPresets[static_cast<std::size_t>(preset)].name;
}
std::string widthText(const TSettings& s) {
    return "WELL DIMENSIONS: " + twoDigits(s.optWellWidth);
}
// The leading spaces put this text to the right of the width on the same row: the width item fills
// columns 0 to 18 and the X stands in column 20. The height text does the same with its X in
// column 25. Changing the length of one text means changing the spaces of the others.
std::string depthText(const TSettings& s) {
    return "                    X " + twoDigits(s.optWellDepth);
}
std::string heightText(const TSettings& s) {
    return "                         X " + twoDigits(s.optWellHeight);
}
std::string levelText(const TSettings& s) {
    return "STARTING LEVEL: " + std::to_string(s.optStartLevel);
}
std::string fillingText(const TSettings& s) {
    return "WELL FILLING: " + std::to_string(s.optWellFilling);
}
std::string bonusesText(const TSettings& s) {
    return std::string("BONUSES: ") + yesNo(s.optBonuses);
}

void changeVolume(Program& program, int delta) {
    TSettings& s = program.settings;
    // The setting stays within 0..25, which matches the 26 cells of the slider. The sound port
    // gets ten times the value, so 25 is passed on as 250.
    s.soundVolume = std::clamp(s.soundVolume + delta, 0, 25);
    program.ports.sound.setEffectsVolume(s.soundVolume * 10);
}

void playMenuSound(Program& program) {
    program.ports.sound.play(rules::soundMenu, false, 0, 0, 0, 0);
}

void raiseBrightness(TSettings& s) {
    // The cap of 9 matches the last of the ten slider cells. The sum is an int, so it cannot
    // overflow the byte before min is applied.
    s.brightness = static_cast<std::uint8_t>(std::min(s.brightness + 1, 9));
}
void lowerBrightness(TSettings& s) {
    // The check keeps the unsigned value from wrapping round from 0 to 255.
    if (s.brightness > 0)
        s.brightness -= 1;
}

} // namespace

// Gives an empty name when the index is out of range, as it is when no sets were found. The record
// file's path and the menu text are both made from this name.
std::string chosenSetName(const Program& program) {
    const int i = program.settings.optBlockSet;
    if (i < 0 || static_cast<std::size_t>(i) >= program.records.setNames.size())
        return {};
    return program.records.setNames[static_cast<std::size_t>(i)];
}

void buildNewGameMenu(Program& program, bool resetSelection) {
    // A configuration file may hold a well or a start level no menu offers:
    // the menu shows, and NEW GAME uses, the nearest ones it does.
    rules::clampWellSettings(program.settings);
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    item(program, itemNewGame, "NEW GAME", 35, 235, 8, false);
    item(program, itemBlockSet, setText(program), 45, 210, 6, true);
    item(program, itemWellPreset, presetText(program), 45, 190, 6, true);
    // Width, depth and height share one starting point, and their boxes overlap from x 39 on. They
    // end at 267, 327 and 387, and followPointer takes the first hit, so a pointer at x 300 misses
    // the width and selects the depth. The three must therefore keep this order.
    item(program, itemWellWidth, widthText(s), 45, 170, 6, true);
    item(program, itemWellDepth, depthText(s), 45, 170, 6, true);
    item(program, itemWellHeight, heightText(s), 45, 170, 6, true);
    item(program, itemStartLevel, levelText(s), 45, 150, 6, true);
    item(program, itemWellFilling, fillingText(s), 45, 130, 6, true);
    item(program, itemBonuses, bonusesText(s), 45, 110, 6, true);
    item(program, itemOptions, "OPTIONS", 35, 80, 8, false);
    item(program, itemExit, "EXIT", 35, 50, 8, false);
}

void buildOptionsMenu(Program& program, bool resetSelection) {
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    // Not adjustable, so the Left and Right keys leave this item alone; it is switched with Enter
    // or a left click.
    item(program, itemBlocksLook, std::string("BLOCKS LOOK: ") + lookLabel(s.blocksLook), 55, 350,
         8, false);
    item(program, itemBrightness, brightnessText(s), 55, 315, 8, true);
    item(program, itemVolume, volumeText(s), 55, 280, 8, true);
    item(program, itemSmallWell,
         std::string("SHOW SMALL WELL ON THE LEFT: ") + yesNo(s.optSmallWell), 55, 245, 8, true);
    item(program, itemRotateAxis, std::string("SHOW ROTATE AXIS: ") + yesNo(s.optRotateAxis), 55,
         210, 8, true);
    item(program, itemSlowShow,
         std::string("SLOW DISPLAYING OF THE WELL CONTENT: ") + yesNo(s.optSlowShow), 55, 175, 8,
         true);
    item(program, itemBlockGrid, std::string("BLOCK GRID: ") + gridLabel(s.optBlockGrid), 55, 140,
         8, true);
    item(program, itemLevelColouring, std::string("LEVEL COLORING: ") + yesNo(s.optLevelColouring),
         55, 105, 8, true);
    item(program, itemBackToMenu, "BACK TO MENU", 55, 70, 8, false);
}

void buildPauseMenu(Program& program, bool resetSelection) {
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    item(program, itemContinue, "CONTINUE", 70, 265, 8, false);
    item(program, itemPauseBrightness, brightnessText(s), 80, 225, 6, true);
    item(program, itemPauseVolume, volumeText(s), 80, 205, 6, true);
    item(program, itemQuitGame, "QUIT GAME AND BACK TO TITLE", 70, 165, 8, false);
    item(program, itemExitToSystem, "EXIT TO SYSTEM", 70, 125, 8, false);
}

// The selection index is left as it is; an empty list makes menuInput skip the pointer test.
void closeMenu(Program& program) {
    program.menu.menuItems.clear();
}

// Finds the preset that has exactly the current dimensions, so that the label follows a well the
// player sets by hand. Entry 0 is left out of the search and stands for no match. If two presets
// were equal, the lower index would win.
void detectWellPreset(Program& program) {
    const TSettings& s = program.settings;
    program.wellPreset = 0;
    for (int i = 1; i <= 5; ++i) {
        const TWellPreset& p = wellPresets[static_cast<std::size_t>(i)];
        if (p.width == s.optWellWidth && p.depth == s.optWellDepth && p.height == s.optWellHeight) {
            program.wellPreset = i;
            break;
        }
    }
    rewrite(program, itemWellPreset, presetText(program));
}

namespace {

// The filling never reaches into the top four layers.
void clampFilling(Program& program) {
    TSettings& s = program.settings;
    // A height cut from 12 to 7 lowers the limit from 8 to 3, so a filling of 8 becomes 3. This
    // has to run after each change of height.
    if (s.optWellFilling > s.optWellHeight - 4) {
        s.optWellFilling = s.optWellHeight - 4;
        rewrite(program, itemWellFilling, fillingText(s));
    }
}

void chooseSet(Program& program, int delta) {
    const auto count = static_cast<std::int32_t>(program.records.setNames.size());
    std::int32_t& set = program.settings.optBlockSet;
    // Steps past either end wrap round: with four sets, 3 + 1 becomes 0 and 0 - 1 becomes 3. With
    // no sets both directions end at 0, and chosenSetName then gives an empty name.
    set += delta;
    if (set >= count)
        set = 0;
    if (set < 0)
        set = count > 0 ? count - 1 : 0;
    // The order matters: the new index decides which record file is read, and the information
    // column is built from the table just read.
    wczytajrekordy(program);
    buildInfoLines(program, false);
    rewrite(program, itemBlockSet, setText(program));
}

void choosePreset(Program& program, int delta) {
    int& preset = program.wellPreset;
    // Cycles through 1..5 and skips 0. From 0, where no preset matches, a step up gives 1 and a
    // step down gives 5.
    preset += delta;
    if (preset > 5)
        preset = 1;
    if (preset <= 0)
        preset = 5;
    TSettings& s = program.settings;
    const TWellPreset& p = wellPresets[static_cast<std::size_t>(preset)];
    s.optWellWidth = p.width;
    s.optWellDepth = p.depth;
    s.optWellHeight = p.height;
    rewrite(program, itemWellPreset, presetText(program));
    rewrite(program, itemWellWidth, widthText(s));
    rewrite(program, itemWellDepth, depthText(s));
    rewrite(program, itemWellHeight, heightText(s));
    // Comes last because the limit depends on the height just copied from the preset.
    clampFilling(program);
}

// A step past one end lands on the other end, not on the remainder, which is enough for the steps
// of one used here.
int wrap(int v, int lo, int hi) {
    if (v > hi)
        return lo;
    if (v < lo)
        return hi;
    return v;
}

// A well of one or two cells in both directions cannot hold a block that
// turns, so the other side grows to 3.
void changeFloor(Program& program, bool width, int delta) {
    TSettings& s = program.settings;
    // Both are references into the settings, so the rule below can correct the side the player did
    // not touch.
    std::int32_t& changed = width ? s.optWellWidth : s.optWellDepth;
    std::int32_t& other = width ? s.optWellDepth : s.optWellWidth;
    changed = wrap(changed + delta, 1, 15);
    // From 3 by 2, lowering the width gives 2 by 2, and the depth is raised to 3. From 1 by 3
    // nothing is corrected, since one side of 3 is enough. Wrapping counts too: 15 by 2 raised in
    // width becomes 1 by 3.
    if (changed < 3 && other < 3)
        other = 3;
    rewrite(program, itemWellWidth, widthText(s));
    rewrite(program, itemWellDepth, depthText(s));
    clampFilling(program);
    detectWellPreset(program);
}

void changeHeight(Program& program, int delta) {
    TSettings& s = program.settings;
    // Heights 7 to 20 allow fillings up to 3 and up to 16. At 20 a step up returns to 7, which is
    // why the filling is checked for increases as well.
    s.optWellHeight = wrap(s.optWellHeight + delta, 7, 20);
    rewrite(program, itemWellHeight, heightText(s));
    clampFilling(program);
    detectWellPreset(program);
}

// Runs the item that was clicked or entered. The steppable values move one step up and start again
// at their lowest value after the highest. A selection of -1, which means no item, falls through
// to the default.
void newGameActivate(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case itemNewGame:
        startGame(program);
        break;
    case itemBlockSet:
        chooseSet(program, +1);
        break;
    case itemWellPreset:
        choosePreset(program, +1);
        break;
    case itemWellWidth:
        changeFloor(program, true, +1);
        break;
    case itemWellDepth:
        changeFloor(program, false, +1);
        break;
    case itemWellHeight:
        changeHeight(program, +1);
        break;
    case itemStartLevel:
        // The level runs from 1 to 20, so 20 + 1 becomes 1.
        s.optStartLevel = s.optStartLevel + 1 > 20 ? 1 : s.optStartLevel + 1;
        rewrite(program, itemStartLevel, levelText(s));
        break;
    case itemWellFilling:
        // The upper limit follows the height: in a well of 12 the filling goes up to 8, and the
        // next step gives 0.
        s.optWellFilling = s.optWellFilling + 1 > s.optWellHeight - 4 ? 0 : s.optWellFilling + 1;
        rewrite(program, itemWellFilling, fillingText(s));
        break;
    case itemBonuses:
        s.optBonuses = s.optBonuses ? 0 : 1;
        rewrite(program, itemBonuses, bonusesText(s));
        break;
    case itemOptions:
        openOptions(program);
        break;
    case itemExit:
        program.closeRequested = true;
        break;
    default:
        break;
    }
}

// The opposite steps to newGameActivate, with the same limits, so that up and down undo each other
// across the wrap.
void newGameDecrease(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case itemBlockSet:
        chooseSet(program, -1);
        break;
    case itemWellPreset:
        choosePreset(program, -1);
        break;
    case itemWellWidth:
        changeFloor(program, true, -1);
        break;
    case itemWellDepth:
        changeFloor(program, false, -1);
        break;
    case itemWellHeight:
        changeHeight(program, -1);
        break;
    case itemStartLevel:
        s.optStartLevel = s.optStartLevel - 1 <= 0 ? 20 : s.optStartLevel - 1;
        rewrite(program, itemStartLevel, levelText(s));
        break;
    case itemWellFilling:
        // Below 0 the filling jumps to the highest allowed value, 8 in a well of 12.
        s.optWellFilling = s.optWellFilling - 1 < 0 ? s.optWellHeight - 4 : s.optWellFilling - 1;
        rewrite(program, itemWellFilling, fillingText(s));
        break;
    default:
        break;
    }
}

void toggle(std::uint8_t& v) {
    v = v ? 0 : 1;
}

// Items that change a setting end in a rebuild of the menu, which renews the click boxes along
// with the texts. The selection is kept.
void optionsActivate(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case itemBlocksLook:
        s.blocksLook = s.blocksLook == blockLookNormal ? blockLookSimple : blockLookNormal;
        // The drawing sees the new look at its next frame and rebuilds its cubes.
        buildOptionsMenu(program, false);
        return;
    case itemBrightness:
        raiseBrightness(s);
        break;
    case itemVolume:
        changeVolume(program, +1);
        buildOptionsMenu(program, false);
        // Played after the new volume has been set, so that the player hears the level just
        // chosen.
        playMenuSound(program);
        return;
    case itemSmallWell:
        toggle(s.optSmallWell);
        break;
    case itemRotateAxis:
        toggle(s.optRotateAxis);
        break;
    case itemSlowShow:
        toggle(s.optSlowShow);
        break;
    case itemBlockGrid:
        s.optBlockGrid = static_cast<std::uint8_t>(s.optBlockGrid + 1 > 2 ? 0 : s.optBlockGrid + 1);
        break;
    case itemLevelColouring:
        toggle(s.optLevelColouring);
        break;
    case itemBackToMenu:
        closeOptions(program);
        // Returns before the rebuild at the end, which would put the options items back into the
        // menu just closed.
        return;
    default:
        return;
    }
    buildOptionsMenu(program, false);
}

// Handles the three items that have steps in both directions; the yes/no items change through
// activation alone.
void optionsDecrease(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case itemBrightness:
        lowerBrightness(s);
        buildOptionsMenu(program, false);
        break;
    case itemVolume:
        changeVolume(program, -1);
        buildOptionsMenu(program, false);
        playMenuSound(program);
        break;
    case itemBlockGrid:
        // Steps through 2, 1 and 0 and back to 2. Zero is tested first because the value is
        // unsigned.
        s.optBlockGrid = static_cast<std::uint8_t>(s.optBlockGrid == 0 ? 2 : s.optBlockGrid - 1);
        buildOptionsMenu(program, false);
        break;
    default:
        break;
    }
}

} // namespace

// Acts on the flags menuInput left for this tick. The selection and the screen are copied before
// the actions run, since an action may rebuild the menu or change the screen; the copies then tell
// which menu the input was meant for.
void titleMenus(Program& program) {
    const MenuState& menu = program.menu;
    const int selection = menu.menuSelection;
    const presentation::Screen shown = program.screen();
    const bool options = shown == presentation::Screen::options;
    if (menu.menuActivate) {
        if (options)
            optionsActivate(program, selection);
        else
            newGameActivate(program, selection);
    }
    // An activation that left this menu (a game started, the other menu
    // opened, the program closing) takes the decrease of the same tick with it.
    if (!menu.menuDecrease || program.screen() != shown || program.closeRequested)
        return;
    if (options)
        optionsDecrease(program, selection);
    else
        newGameDecrease(program, selection);
}

// Acts on the pause menu's flags. Resuming, quitting and exiting return at once, so that a
// decrease from the same tick is not applied to a menu that has been left. Brightness and volume
// go on to the decrease test: with both flags set, a volume of 10 goes to 11 and back to 10.
void pauseActions(Program& program) {
    const MenuState& menu = program.menu;
    const int selection = menu.menuSelection;
    TSettings& s = program.settings;
    if (menu.menuActivate) {
        switch (selection) {
        case itemContinue:
            resumeGame(program);
            return;
        case itemPauseBrightness:
            raiseBrightness(s);
            buildPauseMenu(program, false);
            break;
        case itemPauseVolume:
            changeVolume(program, +1);
            playMenuSound(program);
            buildPauseMenu(program, false);
            break;
        case itemQuitGame:
            gameOver(program);
            return;
        case itemExitToSystem:
            program.closeRequested = true;
            return;
        default:
            break;
        }
    }
    if (menu.menuDecrease) {
        if (selection == itemPauseBrightness) {
            lowerBrightness(s);
            buildPauseMenu(program, false);
        } else if (selection == itemPauseVolume) {
            changeVolume(program, -1);
            playMenuSound(program);
            buildPauseMenu(program, false);
        }
    }
}

} // namespace kk::shell
