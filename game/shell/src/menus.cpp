// The title's menus, the pause menu and the entry into the game-over screen.
#include "kk/rules/particles.h"
#include "kk/rules/play_step.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/screens.h"

#include <algorithm>
#include <cstdio>

namespace kk::shell {

namespace {

const char* yesNo(int v) {
    return v ? "YES" : "NO";
}

const char* gridLabel(int v) {
    static constexpr const char* kGrid[3] = {"OFF", "LIGHT", "ON"};
    return v >= 0 && v <= 2 ? kGrid[v] : "";
}

const char* lookLabel(int v) {
    static constexpr const char* kLook[2] = {"NORMAL (SLOWER)", "SIMPLE (FASTER)"};
    return v == 0 || v == 1 ? kLook[v] : "";
}

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2d", v);
    return buf;
}

// The slider of a value 0..cells-1: "[]" for the value's cell, "-" elsewhere.
std::string cells(int value, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += i == value ? "[]" : "-";
    return out;
}

void rewrite(Program& program, int index, const std::string& text) {
    auto& items = program.menu.menuItems;
    if (index >= 0 && static_cast<std::size_t>(index) < items.size())
        items[static_cast<std::size_t>(index)].text = text;
}

void item(Program& program, int index, const std::string& text, double x, double y, double size,
          bool adjustable, MenuAlign align = MenuAlign::Left) {
    setMenuItem(program.menu, index, text, align, x, y, size, adjustable);
}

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
    const int preset = p.wellPreset >= 0 && p.wellPreset <= 5 ? p.wellPreset : 0;
    return std::string("WELL: ") + wellPresets[static_cast<std::size_t>(preset)].name;
}
std::string widthText(const TSettings& s) {
    return "WELL DIMENSIONS: " + twoDigits(s.optWellWidth);
}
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
    s.soundVolume = std::clamp(s.soundVolume + delta, 0, 25);
    program.ports.sound.setEffectsVolume(s.soundVolume * 10);
}

void playMenuSound(Program& program) {
    program.ports.sound.play(rules::soundMenu, false, 0, 0, 0, 0);
}

void raiseBrightness(TSettings& s) {
    s.brightness = static_cast<std::uint8_t>(std::min(s.brightness + 1, 9));
}
void lowerBrightness(TSettings& s) {
    if (s.brightness > 0)
        s.brightness -= 1;
}

} // namespace

std::string chosenSetName(const Program& program) {
    const int i = program.settings.optBlockSet;
    if (i < 0 || static_cast<std::size_t>(i) >= program.blockSetNames.size())
        return {};
    return program.blockSetNames[static_cast<std::size_t>(i)];
}

void buildNewGameMenu(Program& program, bool resetSelection) {
    // A configuration file may hold a well or a start level no menu offers:
    // the menu shows, and NEW GAME uses, the nearest ones it does.
    rules::clampWellSettings(program.settings);
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    item(program, 0, "NEW GAME", 35, 235, 8, false);
    item(program, 1, setText(program), 45, 210, 6, true);
    item(program, 2, presetText(program), 45, 190, 6, true);
    item(program, 3, widthText(s), 45, 170, 6, true);
    item(program, 4, depthText(s), 45, 170, 6, true);
    item(program, 5, heightText(s), 45, 170, 6, true);
    item(program, 6, levelText(s), 45, 150, 6, true);
    item(program, 7, fillingText(s), 45, 130, 6, true);
    item(program, 8, bonusesText(s), 45, 110, 6, true);
    item(program, 9, "OPTIONS", 35, 80, 8, false);
    item(program, 10, "EXIT", 35, 50, 8, false);
}

void buildOptionsMenu(Program& program, bool resetSelection) {
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    item(program, 0, std::string("BLOCKS LOOK: ") + lookLabel(s.blocksLook), 55, 350, 8, false);
    item(program, 1, brightnessText(s), 55, 315, 8, true);
    item(program, 2, volumeText(s), 55, 280, 8, true);
    item(program, 3, std::string("SHOW SMALL WELL ON THE LEFT: ") + yesNo(s.optSmallWell), 55, 245,
         8, true);
    item(program, 4, std::string("SHOW ROTATE AXIS: ") + yesNo(s.optRotateAxis), 55, 210, 8, true);
    item(program, 5, std::string("SLOW DISPLAYING OF THE WELL CONTENT: ") + yesNo(s.optSlowShow),
         55, 175, 8, true);
    item(program, 6, std::string("BLOCK GRID: ") + gridLabel(s.optBlockGrid), 55, 140, 8, true);
    item(program, 7, std::string("LEVEL COLORING: ") + yesNo(s.optLevelColouring), 55, 105, 8,
         true);
    item(program, 8, "BACK TO MENU", 55, 70, 8, false);
}

void buildPauseMenu(Program& program, bool resetSelection) {
    const TSettings& s = program.settings;
    replaceMenu(program, resetSelection);
    item(program, 0, "CONTINUE", 70, 265, 8, false);
    item(program, 1, brightnessText(s), 80, 225, 6, true);
    item(program, 2, volumeText(s), 80, 205, 6, true);
    item(program, 3, "QUIT GAME AND BACK TO TITLE", 70, 165, 8, false);
    item(program, 4, "EXIT TO SYSTEM", 70, 125, 8, false);
}

void closeMenu(Program& program) {
    program.menu.menuItems.clear();
}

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
    rewrite(program, 2, presetText(program));
}

namespace {

// The filling never reaches into the top four layers.
void clampFilling(Program& program) {
    TSettings& s = program.settings;
    if (s.optWellFilling > s.optWellHeight - 4) {
        s.optWellFilling = s.optWellHeight - 4;
        rewrite(program, 7, fillingText(s));
    }
}

void chooseSet(Program& program, int delta) {
    const auto count = static_cast<std::int32_t>(program.blockSetNames.size());
    std::int32_t& set = program.settings.optBlockSet;
    set += delta;
    if (set >= count)
        set = 0;
    if (set < 0)
        set = count > 0 ? count - 1 : 0;
    wczytajrekordy(program);
    buildInfoLines(program, false);
    rewrite(program, 1, setText(program));
}

void choosePreset(Program& program, int delta) {
    int& preset = program.wellPreset;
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
    rewrite(program, 2, presetText(program));
    rewrite(program, 3, widthText(s));
    rewrite(program, 4, depthText(s));
    rewrite(program, 5, heightText(s));
    clampFilling(program);
}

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
    std::int32_t& changed = width ? s.optWellWidth : s.optWellDepth;
    std::int32_t& other = width ? s.optWellDepth : s.optWellWidth;
    changed = wrap(changed + delta, 1, 15);
    if (changed < 3 && other < 3)
        other = 3;
    rewrite(program, 3, widthText(s));
    rewrite(program, 4, depthText(s));
    clampFilling(program);
    detectWellPreset(program);
}

void changeHeight(Program& program, int delta) {
    TSettings& s = program.settings;
    s.optWellHeight = wrap(s.optWellHeight + delta, 7, 20);
    rewrite(program, 5, heightText(s));
    clampFilling(program);
    detectWellPreset(program);
}

void newGameActivate(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case 0:
        startGame(program);
        break;
    case 1:
        chooseSet(program, +1);
        break;
    case 2:
        choosePreset(program, +1);
        break;
    case 3:
        changeFloor(program, true, +1);
        break;
    case 4:
        changeFloor(program, false, +1);
        break;
    case 5:
        changeHeight(program, +1);
        break;
    case 6:
        s.optStartLevel = s.optStartLevel + 1 > 20 ? 1 : s.optStartLevel + 1;
        rewrite(program, 6, levelText(s));
        break;
    case 7:
        s.optWellFilling = s.optWellFilling + 1 > s.optWellHeight - 4 ? 0 : s.optWellFilling + 1;
        rewrite(program, 7, fillingText(s));
        break;
    case 8:
        s.optBonuses = s.optBonuses ? 0 : 1;
        rewrite(program, 8, bonusesText(s));
        break;
    case 9:
        openOptions(program);
        break;
    case 10:
        program.closeRequested = true;
        break;
    default:
        break;
    }
}

void newGameDecrease(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case 1:
        chooseSet(program, -1);
        break;
    case 2:
        choosePreset(program, -1);
        break;
    case 3:
        changeFloor(program, true, -1);
        break;
    case 4:
        changeFloor(program, false, -1);
        break;
    case 5:
        changeHeight(program, -1);
        break;
    case 6:
        s.optStartLevel = s.optStartLevel - 1 <= 0 ? 20 : s.optStartLevel - 1;
        rewrite(program, 6, levelText(s));
        break;
    case 7:
        s.optWellFilling = s.optWellFilling - 1 < 0 ? s.optWellHeight - 4 : s.optWellFilling - 1;
        rewrite(program, 7, fillingText(s));
        break;
    default:
        break;
    }
}

void toggle(std::uint8_t& v) {
    v = v ? 0 : 1;
}

void optionsActivate(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case 0:
        s.blocksLook = s.blocksLook + 1 > 1 ? 0 : s.blocksLook + 1;
        // The drawing sees the new look at its next frame and rebuilds its cubes.
        buildOptionsMenu(program, false);
        return;
    case 1:
        raiseBrightness(s);
        break;
    case 2:
        changeVolume(program, +1);
        buildOptionsMenu(program, false);
        playMenuSound(program);
        return;
    case 3:
        toggle(s.optSmallWell);
        break;
    case 4:
        toggle(s.optRotateAxis);
        break;
    case 5:
        toggle(s.optSlowShow);
        break;
    case 6:
        s.optBlockGrid = static_cast<std::uint8_t>(s.optBlockGrid + 1 > 2 ? 0 : s.optBlockGrid + 1);
        break;
    case 7:
        toggle(s.optLevelColouring);
        break;
    case 8:
        closeOptions(program);
        return;
    default:
        return;
    }
    buildOptionsMenu(program, false);
}

void optionsDecrease(Program& program, int selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case 1:
        lowerBrightness(s);
        buildOptionsMenu(program, false);
        break;
    case 2:
        changeVolume(program, -1);
        buildOptionsMenu(program, false);
        playMenuSound(program);
        break;
    case 6:
        s.optBlockGrid = static_cast<std::uint8_t>(s.optBlockGrid == 0 ? 2 : s.optBlockGrid - 1);
        buildOptionsMenu(program, false);
        break;
    default:
        break;
    }
}

} // namespace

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

void pauseActions(Program& program) {
    const MenuState& menu = program.menu;
    const int selection = menu.menuSelection;
    TSettings& s = program.settings;
    if (menu.menuActivate) {
        switch (selection) {
        case 0:
            resumeGame(program);
            return;
        case 1:
            raiseBrightness(s);
            buildPauseMenu(program, false);
            break;
        case 2:
            changeVolume(program, +1);
            playMenuSound(program);
            buildPauseMenu(program, false);
            break;
        case 3:
            gameOver(program);
            return;
        case 4:
            program.closeRequested = true;
            return;
        default:
            break;
        }
    }
    if (menu.menuDecrease) {
        if (selection == 1) {
            lowerBrightness(s);
            buildPauseMenu(program, false);
        } else if (selection == 2) {
            changeVolume(program, -1);
            playMenuSound(program);
            buildPauseMenu(program, false);
        }
    }
}

void startGame(Program& program) {
    startGame(program, program.ports.host.clockSeed());
}

void startGame(Program& program, std::uint64_t seed) {
    rules::clampWellSettings(program.settings);
    const rules::StartResult result =
        rules::startGame(program.game(), chosenSetName(program), ".", seed);
    if (result == rules::StartResult::Started) {
        program.setScreen(presentation::Screen::playing);
        beginRecording(program, seed);
        return;
    }
    enterTitle(program);
    program.titleNotice = result == rules::StartResult::WellTooSmall ? rules::kWellTooSmallNotice
                                                                     : kSetUnreadableNotice;
    program.titleNoticeTimer = kTitleNoticeTicks;
}

void gameOver(Program& program) {
    rules::Game& game = program.game();
    if (program.observer)
        program.observer->gameOver();
    finishRecording(program);
    setUpScreenStage(program);
    rules::endGameState(game);
    program.menu.menuItems.clear();
    setMenuItem(program.menu, 0, "BACK TO TITLE", MenuAlign::Centre, 400, 150, 8, false);
    program.menu.menuSelection = 0;
    program.setScreen(presentation::Screen::gameOver,
                      game.score > program.recordTable[kRecordCount - 1].score);
    program.keysHeldAtNameEntry = program.keyboard.heldKeys();
}

} // namespace kk::shell
