// The rules' way back into the program: game over, the pause menu, the new
// game's housekeeping and the message lines. The hooks lead into the screen
// flow, which itself works on the Program's state, so the Program is built
// here, above both, rather than beside its state in program.cpp.
#include "kk/presentation/camera.h"
#include "kk/shell/menus.h"
#include "kk/shell/program.h"
#include "kk/shell/screen_flow.h"

namespace kk::shell {

namespace {

class GameHooks final : public rules::GameShell {
public:
    explicit GameHooks(Program& program) : program_(program) {}

    void gameOver() override { shell::gameOver(program_); }
    void openPauseMenu() override { pauseGame(program_); }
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

} // namespace

Program::Program(ShellPorts p, const TSettings& s, const KeyBindings& k)
    : ports(p), settings(s), hooks_(std::make_unique<GameHooks>(*this)) {
    input.keyBindings = k;
    records.table = defaultRecordTable();
    sortRecords(records.table);
    game_ = std::make_unique<rules::Game>(rules::GamePorts{settings, random, ports.sound, *hooks_});
}

Program::~Program() = default;

} // namespace kk::shell
