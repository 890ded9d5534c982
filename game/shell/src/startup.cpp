#include "kk/shell/startup.h"

#include "kk/presentation/model_slots.h"
#include "kk/presentation/obj_model.h"
#include "kk/presentation/texture_list.h"
#include "kk/shell/block_set_records.h"
#include "kk/shell/screen_flow.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kk::shell {

namespace {

// What stands in the way of reading a file that is there.
std::string unreadableReason(const std::filesystem::path& path, std::filesystem::file_type type) {
    using std::filesystem::file_type;
    if (type == file_type::directory)
        return "it is a folder";
    if (type != file_type::regular)
        return "it is not a regular file";
    // Non-blocking, so the look can never wait on anything.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    return "reading it failed";
}

} // namespace

std::string configFailureText(const std::filesystem::path& path, ConfigReadError error) {
    std::error_code ec;
    const std::string name = path.string();
    if (error == ConfigReadError::ShortFile) {
        // A damaged file reads as a short one: a name's length field that
        // claims more bytes than follow ends it just the same.
        const auto size = std::filesystem::file_size(path, ec);
        return name + " is too short: it ends" +
               (ec ? std::string() : " after " + std::to_string(size) + " bytes") +
               " before the last of its settings";
    }
    const auto type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::not_found)
        return name + " is missing";
    return name + " cannot be read: " + unreadableReason(path, type);
}

bool loadShellSide(Program& program, const std::filesystem::path& dataFolder,
                   const std::filesystem::path& configFolder) {
    program.random.seed(program.ports.host.clockSeed());
    if (!findBlockSets(program))
        return false;
    program.game().tickCount = 0;
    // The animation moves one pose per letter of the logo model, which the
    // drawing later makes one display list each from.
    const auto& logo = presentation::kModelSlotFiles[presentation::kLogoSlot];
    const auto model =
        presentation::LoadOBJ(dataFolder / presentation::kDataFolder / logo.file, logo.scale);
    if (!model) {
        program.ports.messages.show(model.error().caption, model.error().message,
                                    MessageIcon::None);
        return false;
    }
    presentation::sizeLetters(program.title.animation, static_cast<int>(model->groups.size()));
    // Beside the configuration; a missing or damaged file is the default mapping.
    program.input.padMapping = readPadMappingFile(configFolder / kPadMappingFileName).mapping;
    program.input.options = readGameOptionsFile(configFolder / kGameOptionsFileName).options;
    enterTitle(program);
    return true;
}

} // namespace kk::shell
