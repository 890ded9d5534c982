/*
 * Carries out what the menu input asked for in the new-game, options and pause menus. titleMenus
 * and pauseActions read the activate and decrease flags and the selected item from the shared menu
 * state, then change the settings or leave the screen. A value changes first and its menu text is
 * redrawn after it, either one item at a time or by rebuilding the menu with the selection kept.
 * Well height, filling and preset depend on one another, so the functions that change the well
 * also bring the dependent values back into line.
 */
#include "kk/shell/menu_actions.h"

#include "kk/shell/block_set_records.h"
#include "kk/shell/menus.h"
#include "kk/shell/screen_flow.h"
#include "kk/shell/title.h"

#include <algorithm>

namespace kk::shell {

namespace {

// The setting moves in steps from 0 to 25 and stops at both ends; the sound port receives ten
// times that. At 25 another step up stays at 25 and sends 250 again.
void changeVolume(Program& program, int delta) {
    TSettings& s = program.settings;
    s.soundVolume = std::clamp(s.soundVolume + delta, 0, 25);
    program.ports.sound.setEffectsVolume(s.soundVolume * 10);
}

void playMenuSound(Program& program) {
    program.ports.sound.play(rules::soundMenu, false, 0, 0, 0, 0);
}

void raiseBrightness(TSettings& s) {
    // The sum is made as an int, capped at 9 and then narrowed. Unlike the well values, brightness
    // does not wrap round.
    s.brightness = static_cast<std::uint8_t>(std::min(s.brightness + 1, 9));
}
void lowerBrightness(TSettings& s) {
    if (s.brightness > 0)
        s.brightness -= 1;
}

// The filling never reaches into the top four layers.
void clampFilling(Program& program) {
    TSettings& s = program.settings;
    // With a height of 12 the limit is 8. Lowering the height to 11 pulls a filling of 8 down to
    // 7, and its text is rewritten only in such a case.
    if (s.optWellFilling > s.optWellHeight - 4) {
        s.optWellFilling = s.optWellHeight - 4;
        rewriteItem(program, NewGameItem::wellFilling);
    }
}

void chooseSet(Program& program, int delta) {
    chooseBlockSet(program, delta);
    rewriteItem(program, NewGameItem::blockSet);
}

// The selectable presets are 1 to 5, while 0 stands for a well that matches none of them. From 5 a
// step up gives 6 and so 1; from 0 a step down gives -1 and so 5. The chosen preset overwrites the
// three dimensions, so the filling has to be checked against the new height at the end.
void choosePreset(Program& program, int delta) {
    int& preset = program.menus.wellPreset;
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
    for (NewGameItem i : {NewGameItem::wellPreset, NewGameItem::wellWidth, NewGameItem::wellDepth,
                          NewGameItem::wellHeight})
        rewriteItem(program, i);
    clampFilling(program);
}

// One step past an end comes back in at the other end: wrap(16, 1, 15) is 1 and wrap(0, 1, 15) is
// 15. An overshoot is not carried over, which suits steps of one.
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
    // References, so that one body serves both sides: changed is the side the player steps, other
    // the one that may have to give way.
    std::int32_t& changed = width ? s.optWellWidth : s.optWellDepth;
    std::int32_t& other = width ? s.optWellDepth : s.optWellWidth;
    changed = wrap(changed + delta, 1, 15);
    // With a well of 3 by 2, stepping the width down gives 2 by 2, and the depth then becomes 3.
    // That is why both dimension texts are rewritten below, whichever side was stepped.
    if (changed < 3 && other < 3)
        other = 3;
    rewriteItem(program, NewGameItem::wellWidth);
    rewriteItem(program, NewGameItem::wellDepth);
    clampFilling(program);
    // A hand-made change can leave a preset or arrive at one, so the preset is looked up again
    // from the new dimensions.
    detectWellPreset(program);
}

void changeHeight(Program& program, int delta) {
    TSettings& s = program.settings;
    s.optWellHeight = wrap(s.optWellHeight + delta, 7, 20);
    rewriteItem(program, NewGameItem::wellHeight);
    // A lower height also lowers the largest filling allowed, and wrapping from 20 to 7 cuts it
    // from 16 to 3 in one step.
    clampFilling(program);
    detectWellPreset(program);
}

void newGameActivate(Program& program, NewGameItem selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case NewGameItem::newGame:
        startGame(program);
        break;
    case NewGameItem::blockSet:
        chooseSet(program, +1);
        break;
    case NewGameItem::wellPreset:
        choosePreset(program, +1);
        break;
    case NewGameItem::wellWidth:
        changeFloor(program, true, +1);
        break;
    case NewGameItem::wellDepth:
        changeFloor(program, false, +1);
        break;
    case NewGameItem::wellHeight:
        changeHeight(program, +1);
        break;
    case NewGameItem::startLevel:
        // Runs 1 to 20 and then starts again at 1; the decrease goes from 1 back to 20.
        s.optStartLevel = s.optStartLevel + 1 > 20 ? 1 : s.optStartLevel + 1;
        rewriteItem(program, selection);
        break;
    case NewGameItem::wellFilling:
        // The upper end moves with the height: for a height of 12, a filling of 8 is followed by
        // 0.
        s.optWellFilling = s.optWellFilling + 1 > s.optWellHeight - 4 ? 0 : s.optWellFilling + 1;
        rewriteItem(program, selection);
        break;
    case NewGameItem::bonuses:
        s.optBonuses = s.optBonuses ? 0 : 1;
        rewriteItem(program, selection);
        break;
    case NewGameItem::options:
        openOptions(program);
        break;
    case NewGameItem::exit:
        program.closeRequested = true;
        break;
    default:
        break;
    }
}

void newGameDecrease(Program& program, NewGameItem selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case NewGameItem::blockSet:
        chooseSet(program, -1);
        break;
    case NewGameItem::wellPreset:
        choosePreset(program, -1);
        break;
    case NewGameItem::wellWidth:
        changeFloor(program, true, -1);
        break;
    case NewGameItem::wellDepth:
        changeFloor(program, false, -1);
        break;
    case NewGameItem::wellHeight:
        changeHeight(program, -1);
        break;
    case NewGameItem::startLevel:
        s.optStartLevel = s.optStartLevel - 1 <= 0 ? 20 : s.optStartLevel - 1;
        rewriteItem(program, selection);
        break;
    case NewGameItem::wellFilling:
        // The mirror of the increase: from 0 the filling jumps to the largest the present height
        // allows, 8 for a height of 12.
        s.optWellFilling = s.optWellFilling - 1 < 0 ? s.optWellHeight - 4 : s.optWellFilling - 1;
        rewriteItem(program, selection);
        break;
    default:
        break;
    }
}

void toggle(std::uint8_t& v) {
    v = v ? 0 : 1;
}

void optionsActivate(Program& program, OptionsItem selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case OptionsItem::blocksLook:
        s.blocksLook = s.blocksLook == blockLookNormal ? blockLookSimple : blockLookNormal;
        // The drawing sees the new look at its next frame and rebuilds its cubes.
        buildOptionsMenu(program, false);
        return;
    case OptionsItem::brightness:
        raiseBrightness(s);
        break;
    case OptionsItem::volume:
        changeVolume(program, +1);
        // The new volume is set before the sound plays, so the player hears the sample at the
        // level just chosen.
        buildOptionsMenu(program, false);
        playMenuSound(program);
        return;
    case OptionsItem::smallWell:
        toggle(s.optSmallWell);
        break;
    case OptionsItem::rotateAxis:
        toggle(s.optRotateAxis);
        break;
    case OptionsItem::slowShow:
        toggle(s.optSlowShow);
        break;
    case OptionsItem::blockGrid:
        // Three states in a circle, 0, 1, 2 and back to 0. The sum is an int, hence the cast back
        // to a byte.
        s.optBlockGrid = static_cast<std::uint8_t>(s.optBlockGrid + 1 > 2 ? 0 : s.optBlockGrid + 1);
        break;
    case OptionsItem::levelColouring:
        toggle(s.optLevelColouring);
        break;
    case OptionsItem::backToMenu:
        closeOptions(program);
        return;
    default:
        return;
    }
    // Reached by the cases that break. The rebuild rewrites the whole menu and, through the false
    // argument, leaves the selection where it is.
    buildOptionsMenu(program, false);
}

void optionsDecrease(Program& program, OptionsItem selection) {
    TSettings& s = program.settings;
    switch (selection) {
    case OptionsItem::brightness:
        lowerBrightness(s);
        buildOptionsMenu(program, false);
        break;
    case OptionsItem::volume:
        changeVolume(program, -1);
        buildOptionsMenu(program, false);
        playMenuSound(program);
        break;
    case OptionsItem::blockGrid:
        s.optBlockGrid = static_cast<std::uint8_t>(s.optBlockGrid == 0 ? 2 : s.optBlockGrid - 1);
        buildOptionsMenu(program, false);
        break;
    default:
        break;
    }
}

} // namespace

// Steps the chosen block set in a circle over the known set names. With three sets, 2 plus 1 gives
// 0 and 0 minus 1 gives 2; with no sets the index settles at 0. The index is brought into range
// before wczytajrekordy and buildInfoLines run, since both are called with the program that holds
// it.
void chooseBlockSet(Program& program, int delta) {
    const auto count = static_cast<std::int32_t>(program.records.setNames.size());
    std::int32_t& set = program.settings.optBlockSet;
    set += delta;
    if (set >= count)
        set = 0;
    if (set < 0)
        set = count > 0 ? count - 1 : 0;
    wczytajrekordy(program);
    buildInfoLines(program, false);
}

void titleMenus(Program& program) {
    const MenuState& menu = program.menus.menu;
    // Selection and screen are copied before anything is carried out. The menu is a reference to
    // live state, and an activation may rebuild it or change the screen; the checks below need the
    // values from before.
    const int selection = menu.menuSelection;
    const presentation::Screen shown = program.screen();
    const bool options = shown == presentation::Screen::options;
    if (menu.menuActivate) {
        if (options)
            optionsActivate(program, static_cast<OptionsItem>(selection));
        else
            newGameActivate(program, static_cast<NewGameItem>(selection));
    }
    // An activation that left this menu (a game started, the other menu
    // opened, the program closing) takes the decrease of the same tick with it.
    if (!menu.menuDecrease || program.screen() != shown || program.closeRequested)
        return;
    if (options)
        optionsDecrease(program, static_cast<OptionsItem>(selection));
    else
        newGameDecrease(program, static_cast<NewGameItem>(selection));
}

void pauseActions(Program& program) {
    const MenuState& menu = program.menus.menu;
    const auto selection = static_cast<PauseItem>(menu.menuSelection);
    TSettings& s = program.settings;
    // Resume, quit and exit return at once, so a decrease flagged in the same tick is dropped with
    // them. Brightness and volume fall through to the decrease: with both flags set, a volume of
    // 10 goes to 11 and back to 10.
    if (menu.menuActivate) {
        switch (selection) {
        case PauseItem::resume:
            resumeGame(program);
            return;
        case PauseItem::brightness:
            raiseBrightness(s);
            buildPauseMenu(program, false);
            break;
        case PauseItem::volume:
            changeVolume(program, +1);
            playMenuSound(program);
            buildPauseMenu(program, false);
            break;
        case PauseItem::quitGame:
            gameOver(program);
            return;
        case PauseItem::exitToSystem:
            program.closeRequested = true;
            return;
        default:
            break;
        }
    }
    if (menu.menuDecrease) {
        if (selection == PauseItem::brightness) {
            lowerBrightness(s);
            buildPauseMenu(program, false);
        } else if (selection == PauseItem::volume) {
            changeVolume(program, -1);
            playMenuSound(program);
            buildPauseMenu(program, false);
        }
    }
}

} // namespace kk::shell
