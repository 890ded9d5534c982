#include "kk/shell/program.h"

#include "kk/config_file.h"
#include "kk/presentation/camera.h"
#include "kk/presentation/screen.h"
#include "kk/program_files.h"
#include "kk/rules/particles.h"
#include "kk/rules/play_step.h"
#include "kk/rules/well.h"
#include "kk/shell/game_replay.h"
#include "kk/shell/screens.h"
#include "regular_file.h"

#include <algorithm>
#include <dirent.h>

namespace kk::shell {

// The rules' way back into the program: game over, the pause menu, the camera
// step that opens every play step, and the new game's housekeeping.
class Program::Hooks final : public rules::GameShell {
public:
    explicit Hooks(Program& program) : program_(program) {}

    void gameOver() override { shell::gameOver(program_); }
    void openPauseMenu() override { pauseGame(program_); }
    void cameraStep() override {
        const presentation::ListenerValues listener =
            presentation::CameraStep(program_.camera, presentation::inGame(program_.screen()),
                                     program_.game(), program_.settings, program_.actions);
        program_.ports.sound.setListener(listener);
    }
    void newGameStarted() override {
        presentation::startGameCamera(program_.camera);
        closeMenu(program_);
        if (program_.observer)
            program_.observer->gameStarted();
    }
    void messageShown(const std::string& text) override {
        if (program_.observer)
            program_.observer->messageShown(text);
    }
    void pointsShown(const std::string& text) override {
        if (program_.observer)
            program_.observer->pointsShown(text);
    }

private:
    Program& program_;
};

Program::Program(ShellPorts p, const TSettings& s, const KeyBindings& k)
    : ports(p), settings(s), keyBindings(k), hooks_(std::make_unique<Hooks>(*this)) {
    records.table = defaultRecordTable();
    sortRecords(records.table);
    game_ = std::make_unique<rules::Game>(
        rules::GamePorts{settings, actions, random, ports.sound, *hooks_});
}

Program::~Program() = default;

presentation::Screen Program::screen() const {
    using presentation::Screen;
    return screen_ == Screen::playing && game_->gamePaused ? Screen::paused : screen_;
}

bool Program::nameEntryAllowed() const {
    return screen_ == presentation::Screen::gameOver && nameEntryAllowed_;
}

void Program::setScreen(presentation::Screen screen, bool nameEntryAllowed) {
    using presentation::Screen;
    game_->gamePaused = screen == Screen::paused;
    screen_ = screen == Screen::paused ? Screen::playing : screen;
    nameEntryAllowed_ = screen == Screen::gameOver && nameEntryAllowed;
}

namespace {

// The sets of the block set folder, sorted by the bytes of their names. The
// configuration keeps the chosen set as an index into this list, and a
// directory's own order is arbitrary on Linux (on tmpfs the newest comes
// first): only a fixed order keeps the index meaning the same set when a set
// is added or the folder is copied.
std::vector<std::string> listBlockSets() {
    std::vector<std::string> names;
    DIR* dir = ::opendir(kBlockSetFolder);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file.size() < kBlockSetSuffix.size() ||
            file.compare(file.size() - kBlockSetSuffix.size(), kBlockSetSuffix.size(),
                         kBlockSetSuffix) != 0)
            continue;
        // Only regular files: a folder or a FIFO under a set's name is not a set.
        if (!isRegularFile(std::filesystem::path(kBlockSetFolder) / file))
            continue;
        names.push_back(file.substr(0, file.size() - kBlockSetSuffix.size()));
    }
    ::closedir(dir);
    // std::string compares its chars as unsigned: byte order, Polish letters last.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool findBlockSets(Program& program) {
    program.records.setNames = listBlockSets();
    const auto count = static_cast<std::int32_t>(program.records.setNames.size());
    if (program.settings.optBlockSet < 0 || program.settings.optBlockSet >= count)
        program.settings.optBlockSet = 0;
    if (count == 0) {
        program.ports.messages.show(kNoBlockSetCaption, kNoBlockSetText, MessageIcon::Error);
        return false;
    }
    wczytajrekordy(program);
    return true;
}

namespace {

// The tick's input taken in: the keys (none held once the window has lost the
// player), the pointer and clicks, and the actions of the pad and a replay.
void takeInput(Program& program, const TickInput& input) {
    MenuState& menu = program.menu;
    program.keyboard.update(input.held, input.pressed);
    if (input.focusLost)
        program.keyboard.clear();
    menu.menuMouseX = input.pointerX;
    menu.menuMouseY = input.pointerY;
    menu.leftClicked = input.leftClicked;
    menu.rightClicked = input.rightClicked;
    const bool inPlay = program.screen() == presentation::Screen::playing;
    program.deviceInput = input.actions;
    program.deviceInput |= padActions(program.padMapping, input.pad, inPlay);
}

// A player who left a running game finds it paused, as Escape would have
// paused it, and nothing resumes it but the player.
bool pauseForAbsence(Program& program, bool away) {
    if (!away || program.screen() != presentation::Screen::playing)
        return false;
    pauseGame(program);
    return true;
}

} // namespace

void processTick(Program& program, const TickInput& input) {
    using presentation::Screen;
    MenuState& menu = program.menu;
    takeInput(program, input);
    const bool away = input.focusLost || input.pauseRequested;
    if (presentation::inGame(program.screen()))
        recordTick(program, away);
    const bool pausedNow = pauseForAbsence(program, away);

    if (presentation::inGame(program.screen())) {
        rules::playStep(program.game(),
                        rules::PointerState{menu.leftClicked, menu.menuMouseX, menu.menuMouseY});
        if (program.screen() == Screen::paused)
            pauseActions(program);
        // A game that ended inside this tick has left the game-over screen on;
        // Escape must not lay the pause menu over it, nor undo a pause for a
        // player who has just left.
        if (presentation::inGame(program.screen()) && !pausedNow &&
            program.actions.keyNewlyPressed(kScanEscape)) {
            if (program.screen() == Screen::paused)
                resumeGame(program);
            else
                pauseGame(program);
        }
    } else {
        titleTick(program);
        if (program.screen() == Screen::gameOver)
            nameEntry(program);
        else
            titleMenus(program);
    }
    finishTick(program);
}

void finishTick(Program& program) {
    rules::Game& game = program.game();
    MenuState& menu = program.menu;
    // The rules' chores in two halves: the menu and the click flags come
    // between the message timers and tickCount.
    rules::stepEffectsAndTimers(game);
    const bool keyboardEnabled = program.screen() != presentation::Screen::playing;
    if (menuInput(menu, keyboardEnabled, program.actions))
        program.ports.sound.play(rules::soundMenu, false, 0, 0, 0, 0);
    menu.leftClicked = false;
    menu.rightClicked = false;
    rules::advanceClock(game);
    program.ports.sound.update();
}

void writeConfiguration(Program& program) {
    if (!writeConfig(kConfigFileName, program.settings, program.keyBindings))
        program.ports.messages.show(kGameConfigWriteCaption, kGameConfigWriteText,
                                    MessageIcon::Error);
}

} // namespace kk::shell
