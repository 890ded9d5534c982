#include "kk/shell/program.h"

#include "kk/presentation/camera.h"
#include "kk/rules/play_step.h"

namespace kk::shell {

// The rules' way back into the program: game over, the pause menu, the camera
// step that opens every play step, and the new game's housekeeping.
class Program::Hooks final : public rules::GameShell {
public:
    explicit Hooks(Program& program) : program_(program) {}

    void gameOver() override {}
    void openPauseMenu() override {}
    void cameraStep() override {
        const presentation::ListenerValues listener =
            presentation::CameraStep(program_.camera, program_.screen.gameRunning, program_.game(),
                                     program_.settings, program_.actions);
        program_.ports.sound.setListener(listener);
    }
    void newGameStarted() override {}

private:
    Program& program_;
};

Program::Program(ShellPorts p, const TSettings& s, const KeyBindings& k)
    : ports(p), settings(s), keyBindings(k), hooks_(std::make_unique<Hooks>(*this)) {
    game_ = std::make_unique<rules::Game>(
        rules::GamePorts{settings, actions, random, ports.sound, *hooks_});
}

Program::~Program() = default;

bool findBlockSets(Program&) {
    return false;
}

void enterTitle(Program&) {}

void processTick(Program& program) {
    program.keyboard.update(program.ports.keys.read());
}

void writeConfiguration(Program&) {}

} // namespace kk::shell
