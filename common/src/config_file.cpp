/*
 * Reads and writes the configuration record through one table of field codecs, so both directions
 * follow the same order and widths. The two readers differ in strictness. The tool's decoder
 * overwrites the caller's records field by field and keeps what it got from a short file, while
 * the game's decoder starts from defaults and refuses a record that is not complete. Writing
 * encodes the whole record in memory before the target file is replaced.
 */
#include "kk/config_file.h"

#include "kk/byte_io.h"
#include "kk/counted_string.h"
#include "kk/safe_file.h"

#include <algorithm>
#include <functional>

namespace kk {

namespace {

// One step of the file layout: read one field from the reader into the
// records (false when the bytes ran out), or write it.
struct FieldCodec {
    // A failed read leaves the member as it was, except for the key table, which takes over the
    // bytes that are there.
    std::function<bool(ByteReader&, TSettings&, KeyBindings&)> read;
    std::function<void(ByteWriter&, const TSettings&, const KeyBindings&)> write;
};

// The member pointer is captured by both lambdas, so reading and writing cannot end up on
// different members.
FieldCodec int32Field(std::int32_t TSettings::*field) {
    return {
        [field](ByteReader& in, TSettings& s, KeyBindings&) {
            auto v = in.i32();
            if (v)
                s.*field = *v;
            return v.has_value();
        },
        [field](ByteWriter& out, const TSettings& s, const KeyBindings&) { out.i32(s.*field); }};
}

// A one-byte field of an 8-bit member.
FieldCodec byteField(std::uint8_t TSettings::*field) {
    return {[field](ByteReader& in, TSettings& s, KeyBindings&) {
                auto v = in.u8();
                if (v)
                    s.*field = *v;
                return v.has_value();
            },
            [field](ByteWriter& out, const TSettings& s, const KeyBindings&) { out.u8(s.*field); }};
}

// A 32-bit member stored as its low byte and read back zero-extended.
FieldCodec lowByteField(std::int32_t TSettings::*field) {
    return {[field](ByteReader& in, TSettings& s, KeyBindings&) {
                auto v = in.u8();
                if (v)
                    s.*field = *v;
                return v.has_value();
            },
            [field](ByteWriter& out, const TSettings& s, const KeyBindings&) {
                out.u8(static_cast<std::uint8_t>(s.*field & 0xFF));
            }};
}

// Takes an index because a member pointer can name the array but not one of its elements; i must
// be below 5.
FieldCodec viewAdjustField(std::size_t i) {
    return {
        [i](ByteReader& in, TSettings& s, KeyBindings&) {
            auto v = in.f64();
            if (v)
                s.viewAdjust[i] = *v;
            return v.has_value();
        },
        [i](ByteWriter& out, const TSettings& s, const KeyBindings&) { out.f64(s.viewAdjust[i]); }};
}

FieldCodec playerNameField() {
    return {[](ByteReader& in, TSettings& s, KeyBindings&) {
                auto name = readCountedString(in);
                // A longer name is cut to its first 20 bytes here, on reading; the writer passes
                // the name on at its full length.
                if (name)
                    s.playerName = name->substr(0, kMaxPlayerNameLength);
                return name.has_value();
            },
            [](ByteWriter& out, const TSettings& s, const KeyBindings&) {
                writeCountedString(out, s.playerName);
            }};
}

// A key table cut short still gives the keys it holds; the missing ones keep
// what the records held before (the defaults, in the configuration tool).
FieldCodec keyTableField() {
    return {[](ByteReader& in, TSettings&, KeyBindings& keys) {
                std::size_t present = std::min(in.remaining(), keys.size());
                // Cannot fail, since no more is asked for than remains, so the result is used
                // unchecked. With 23 bytes left, keys 0..22 are replaced, 23..49 keep their values
                // and the field still counts as not read.
                auto bytes = in.bytes(present);
                std::copy(bytes->begin(), bytes->end(), keys.begin());
                return present == keys.size();
            },
            [](ByteWriter& out, const TSettings&, const KeyBindings& keys) { out.bytes(keys); }};
}

// The order of the entries is the file format, and it is not the order of the members: the well's
// depth comes before its height, for example. Adding, removing or moving an entry changes the
// place of everything after it. The fields before the player name have fixed widths and take 99
// bytes together; from the name on, positions depend on its length. The table is built once, on
// first use.
const std::vector<FieldCodec>& fileLayout() {
    static const std::vector<FieldCodec> layout = {
        int32Field(&TSettings::screenWidth),
        int32Field(&TSettings::screenHeight),
        int32Field(&TSettings::colourDepth),
        int32Field(&TSettings::refreshRate),
        byteField(&TSettings::fullScreen),
        byteField(&TSettings::brightness),
        lowByteField(&TSettings::soundOutput),
        lowByteField(&TSettings::soundVolume),
        lowByteField(&TSettings::musicVolume),
        int32Field(&TSettings::blocksLook),
        int32Field(&TSettings::viewIndex),
        viewAdjustField(0),
        viewAdjustField(1),
        viewAdjustField(2),
        viewAdjustField(3),
        viewAdjustField(4),
        byteField(&TSettings::optSmallWell),
        byteField(&TSettings::optRotateAxis),
        byteField(&TSettings::optSlowShow),
        byteField(&TSettings::optBlockGrid),
        byteField(&TSettings::optLevelColouring),
        int32Field(&TSettings::optBlockSet),
        int32Field(&TSettings::optStartLevel),
        int32Field(&TSettings::optWellWidth),
        int32Field(&TSettings::optWellDepth),
        int32Field(&TSettings::optWellHeight),
        int32Field(&TSettings::optWellFilling),
        byteField(&TSettings::optBonuses),
        playerNameField(),
        keyTableField(),
    };
    return layout;
}

} // namespace

std::vector<std::uint8_t> encodeConfig(const TSettings& settings, const KeyBindings& keyBindings) {
    ByteWriter out;
    for (const FieldCodec& field : fileLayout())
        field.write(out, settings, keyBindings);
    return out.take();
}

// Returns how many fields were read completely. Fields after the first short one keep the caller's
// values, so the records should hold usable values before the call.
int decodeToolConfig(std::span<const std::uint8_t> bytes, TSettings& settings,
                     KeyBindings& keyBindings) {
    ByteReader in(bytes);
    int read = 0;
    for (const FieldCodec& field : fileLayout()) {
        // Stopping is necessary: an int32 that finds two bytes left consumes nothing, and the
        // one-byte fields after it would take those bytes for their own.
        if (!field.read(in, settings, keyBindings))
            break;
        ++read;
    }
    return read;
}

// All or nothing: the caller gets a complete record or an error, never a mixture of file values
// and defaults.
Expected<ConfigData, ConfigReadError> decodeGameConfig(std::span<const std::uint8_t> bytes) {
    ConfigData data;
    data.keyBindings = defaultKeyBindings();
    // The constant has to equal the number of entries in fileLayout; otherwise even a complete
    // file would be refused.
    if (decodeToolConfig(bytes, data.settings, data.keyBindings) != kConfigFieldCount)
        return unexpected(ConfigReadError::ShortFile);
    // The stored music volume is read, to keep the fields after it in place, and then dropped: the
    // game's copy holds 0 whatever the file says.
    data.settings.musicVolume = 0;
    return data;
}

// Both readers take the file's start only: the record stands at the front, and
// whatever follows the key table is ignored, however long it is.
Expected<ConfigData, ConfigReadError> readGameConfig(const std::filesystem::path& path) {
    auto bytes = readFileStart(path, kConfigReadBytes);
    if (!bytes)
        return unexpected(ConfigReadError::CannotOpen);
    return decodeGameConfig(*bytes);
}

// Reports nothing to the caller. If the file cannot be read, both records stay as they were; if it
// is short, they are filled as far as it goes.
void readToolConfig(const std::filesystem::path& path, TSettings& settings,
                    KeyBindings& keyBindings) {
    if (auto bytes = readFileStart(path, kConfigReadBytes))
        decodeToolConfig(*bytes, settings, keyBindings);
}

// Returns false when the replacement fails.
bool writeConfig(const std::filesystem::path& path, const TSettings& settings,
                 const KeyBindings& keyBindings) {
    return replaceFileSafely(path, encodeConfig(settings, keyBindings));
}

} // namespace kk
