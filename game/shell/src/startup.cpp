#include "kk/shell/startup.h"

#include "kk/presentation/model_slots.h"
#include "kk/presentation/obj_model.h"
#include "kk/presentation/texture_list.h"

namespace kk::shell {

bool loadShellSide(Program& program, const std::filesystem::path& folder) {
    program.random.seed(program.ports.host.clockSeed());
    if (!findBlockSets(program))
        return false;
    program.game().tickCount = 0;
    program.menu.leftClicked = program.menu.rightClicked = false;
    // The animation moves one pose per letter of the logo model, which the
    // drawing later makes one display list each from.
    const auto& logo = presentation::kModelSlotFiles[presentation::kLogoSlot];
    const auto model =
        presentation::LoadOBJ(folder / presentation::kDataFolder / logo.file, logo.scale);
    if (!model) {
        program.ports.messages.show(model.error().caption, model.error().message,
                                    MessageIcon::None);
        return false;
    }
    presentation::sizeLetters(program.title.animation, static_cast<int>(model->groups.size()));
    // Beside the configuration; a missing or damaged file is the default mapping.
    program.padMapping = readPadMappingFile(folder / kPadMappingFileName).mapping;
    enterTitle(program);
    return true;
}

} // namespace kk::shell
