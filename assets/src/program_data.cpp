/*
 * Creates the folder tree first, then builds each picture, model, sound, block set and icon in
 * memory and hands its bytes to put, which compares before it writes. A folder that cannot be
 * created ends the run at once, while a failed write adds a line to the shared problem list and
 * the remaining files still follow. The configuration comes last and bypasses put, because its
 * content must not be compared or replaced.
 */
#include "program_data.h"

#include "block_sets.h"
#include "icon.h"
#include "models.h"
#include "png_file.h"
#include "sounds.h"
#include "textures.h"

#include "kk/block_set_file.h"
#include "kk/config_file.h"
#include "kk/safe_file.h"
#include "kk/settings.h"
#include "kk/window_icon.h"

#include <system_error>

namespace kk::assets {

namespace fs = std::filesystem;

namespace {

void put(const fs::path& path, const std::vector<std::uint8_t>& bytes,
         std::vector<std::string>& problems) {
    // When the read yields nothing, the write goes ahead, so only a proven match skips it.
    if (auto existing = readWholeFile(path); existing && *existing == bytes)
        return;
    if (!replaceFileSafely(path, bytes))
        problems.push_back("cannot write " + path.string());
}

std::vector<std::uint8_t> textBytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

} // namespace

std::vector<std::string> writeProgramData(const fs::path& folder) {
    std::vector<std::string> problems;
    const fs::path data = folder / kDataFolder;
    const fs::path sets = folder / kBlockSetFolder;
    const fs::path icons = folder / "icons" / "hicolor";
    std::vector<fs::path> folders{data, sets, icons / "scalable" / "apps"};
    for (int size : kIconSizes)
        folders.push_back(icons / iconSizeName(size) / "apps");
    for (const fs::path& dir : folders) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            problems.push_back("cannot create " + dir.string() + ": " + ec.message());
            return problems;
        }
    }

    for (const TextureFile& t : paintTextures())
        put(data / t.name, encodeTGA(t.canvas, t.bitsPerPixel, t.packing), problems);
    for (const ModelFile& m : buildModels())
        put(data / m.name, textBytes(m.text), problems);
    for (const SoundFile& s : synthesiseSounds())
        put(data / s.name, encodeWav(s.samples, s.rate), problems);
    for (const BlockSetDefinition& set : blockSets())
        put(sets / (set.name + std::string(kBlockSetSuffix)), encodeBlockSetFile(set.blocks),
            problems);
    for (int size : kIconSizes) {
        const auto png = encodePNG(paintIcon(size));
        put(icons / iconSizeName(size) / "apps" / (std::string(kIconName) + ".png"), png, problems);
        // The window icon reuses the PNG just encoded, so kWindowIconSize must stay one of
        // kIconSizes or it would never be written.
        if (size == kWindowIconSize)
            put(folder / kWindowIconFile, png, problems);
    }
    put(icons / "scalable" / "apps" / (std::string(kIconName) + ".svg"), textBytes(iconSvg()),
        problems);

    const fs::path config = folder / kConfigFileName;
    std::error_code ec;
    // exists also returns false when the check itself fails; testing ec afterwards keeps a
    // configuration that could not be examined from being taken as absent and overwritten.
    if (!fs::exists(config, ec) && !ec &&
        !writeConfig(config, defaultSettings(), defaultKeyBindings()))
        problems.push_back("cannot write " + config.string());
    return problems;
}

} // namespace kk::assets
