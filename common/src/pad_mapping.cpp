/*
 * Converts a gamepad mapping between its text file and an array that holds one button number per
 * action. Reading cuts the text into lines and looks both sides of each "=" up in the name tables;
 * writing walks the same tables the other way. Lines that are not understood travel along in the
 * struct and are written back after the mapping, so a read followed by a write keeps them.
 */
#include "kk/pad_mapping.h"

#include "kk/line_file.h"

namespace kk {

// Indexed by button number, so the order must match the PadButton values. The words are also what
// the file stores: after a rename, saved lines with the old word no longer count as mappings.
const std::array<const char*, kPadButtonCount> kPadButtonNames{
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "leftstick",
    "rightstick",
    "leftshoulder",
    "rightshoulder",
    "dpup",
    "dpdown",
    "dpleft",
    "dpright",
    "lefttrigger",
    "righttrigger",
    "leftx-",
    "leftx+",
    "lefty-",
    "lefty+",
    "rightx-",
    "rightx+",
    "righty-",
    "righty+",
};

// Runs parallel to kPadButtonNames, so a change of order in one needs the same in the other: entry
// 17 is "leftx-" there and "Left stick left" here.
const std::array<const char*, kPadButtonCount> kPadButtonLabels{
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "Left stick press",
    "Right stick press",
    "Left shoulder",
    "Right shoulder",
    "D-pad up",
    "D-pad down",
    "D-pad left",
    "D-pad right",
    "Left trigger",
    "Right trigger",
    "Left stick left",
    "Left stick right",
    "Left stick up",
    "Left stick down",
    "Right stick left",
    "Right stick right",
    "Right stick up",
    "Right stick down",
};

// Indexed by Action value and, like the button names, part of the file format.
const std::array<const char*, kActionCount> kPadActionNames{
    "block-up",
    "block-down",
    "block-left",
    "block-right",
    "rotate-x-left",
    "rotate-x-right",
    "rotate-y-left",
    "rotate-y-right",
    "rotate-z-left",
    "rotate-z-right",
    "fast-drop",
    "speed-up",
    "rotate-with-arrows",
    "camera-left",
    "camera-right",
    "camera-default",
    "camera-other-side",
    "next-camera",
    "toggle-small-well",
    "toggle-rotate-axis",
    "toggle-slow-show",
    "toggle-block-grid",
    "toggle-level-colouring",
};

namespace {

constexpr const char* kHeader = "# Kostkarka gamepad: one \"action = button\" line each "
                                "(button \"none\" for no button)";

// The match is exact, including case: "Fast-Drop" finds nothing, and its line ends up among the
// kept ones.
std::optional<int> actionFromName(std::string_view name) {
    for (int a = 0; a < kActionCount; ++a)
        if (name == kPadActionNames[static_cast<std::size_t>(a)])
            return a;
    return std::nullopt;
}

} // namespace

PadMapping defaultPadMapping() {
    PadMapping m;
    // Zero is the number of button "a", so actions without a default, such as the toggles, need
    // this explicit value to stay unassigned.
    m.fill(kNoPadButton);
    const auto set = [&m](Action a, PadButton b) {
        m[static_cast<std::size_t>(a)] = static_cast<std::int8_t>(b);
    };
    set(actionBlockUp, padDpUp);
    set(actionBlockDown, padDpDown);
    set(actionBlockLeft, padDpLeft);
    set(actionBlockRight, padDpRight);
    // Top and bottom buttons tip the block forward and back, left and right
    // buttons spin it, the shoulders roll it.
    set(actionRotateXLeft, padY);
    set(actionRotateXRight, padA);
    set(actionRotateYLeft, padX);
    set(actionRotateYRight, padB);
    set(actionRotateZLeft, padLeftShoulder);
    set(actionRotateZRight, padRightShoulder);
    set(actionFastDrop, padRightTrigger);
    set(actionSpeedUp, padLeftTrigger);
    set(actionCameraLeft, padRightXMinus);
    set(actionCameraRight, padRightXPlus);
    set(actionCameraDefault, padRightStick);
    set(actionOtherSide, padRightYPlus);
    set(actionNextCamera, padBack);
    return m;
}

std::optional<int> padButtonFromName(std::string_view name) {
    for (int b = 0; b < kPadButtonCount; ++b)
        if (name == kPadButtonNames[static_cast<std::size_t>(b)])
            return b;
    return std::nullopt;
}

PadMappingFile parsePadMapping(std::string_view text) {
    PadMappingFile file;
    // A line with a NUL or any other stray byte names no action and no
    // button, so it falls to the kept lines like any line not understood.
    forEachLine(text, [&file](std::string_view line) {
        const auto equals = line.find('=');
        const auto action = equals == std::string_view::npos
                                ? std::nullopt
                                : actionFromName(trimLine(line.substr(0, equals)));
        const std::string_view word = equals == std::string_view::npos
                                          ? std::string_view{}
                                          : trimLine(line.substr(equals + 1));
        const auto button = padButtonFromName(word);
        // "none" is not in the button table, so it is tested apart. "fast-drop = none" clears the
        // button, while "fast-drop = foo" leaves the mapping alone and keeps the line. When an
        // action appears twice, the later line wins.
        if (action && (button || word == "none")) {
            file.mapping[static_cast<std::size_t>(*action)] =
                static_cast<std::int8_t>(button ? *button : kNoPadButton);
        } else if (trimLine(line) != kHeader && !trimLine(line).empty()) {
            // The header is not kept because formatPadMapping writes its own; otherwise each save
            // would add another copy.
            file.otherLines.emplace_back(line);
        }
    });
    return file;
}

std::string formatPadMapping(const PadMappingFile& file) {
    std::string out = std::string(kHeader) + "\n";
    for (int a = 0; a < kActionCount; ++a) {
        const int b = file.mapping[static_cast<std::size_t>(a)];
        out += kPadActionNames[static_cast<std::size_t>(a)];
        out += " = ";
        // The range check keeps a number outside the table from indexing past the names; it is
        // written as "none".
        out +=
            b >= 0 && b < kPadButtonCount ? kPadButtonNames[static_cast<std::size_t>(b)] : "none";
        out += '\n';
    }
    for (const std::string& line : file.otherLines)
        out += line + "\n";
    return out;
}

PadMappingFile readPadMappingFile(const std::filesystem::path& path) {
    const auto read = readLineFile(path, kMaxPadMappingBytes);
    // A file that is missing or cannot be read gives the struct's initial values, with no error
    // reported.
    if (!read)
        return {};
    PadMappingFile file = parsePadMapping(read->text);
    // Tells the caller that lines past the limit are not in this struct, so writing it back would
    // drop them.
    file.cut = read->cut;
    return file;
}

bool writePadMappingFile(const std::filesystem::path& path, const PadMappingFile& file) {
    return writeLineFile(path, formatPadMapping(file));
}

} // namespace kk
