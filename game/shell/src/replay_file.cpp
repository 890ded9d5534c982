/*
 * Turns a Replay into bytes and back, and keeps the run-length list of ticks inside it. A file
 * holds the magic, a version, the set's name and hash, in version 2 the set itself and options,
 * then the seed, settings, result and runs, with a CRC-32 of all that at the end. Each pair of
 * writer and reader must list its fields in the same order. Pointer positions are stored relative
 * to the previous run, so runs can only be decoded from the first onwards. Decoding refuses a file
 * as a whole and never returns a partial replay.
 */
#include "kk/shell/replay_file.h"

#include "kk/byte_io.h"

#include <algorithm>
#include <cmath>

namespace kk::shell {

namespace {

constexpr std::array<std::uint8_t, 4> kMagic{'K', 'K', 'R', 'P'};
// The newest version written; version 1 is still read.
constexpr std::uint8_t kVersion = 2;

// The bits of one run in the file, the usual ones lowest so that a quiet tick,
// a moving pointer or a held move take one or two bytes: the pointer moved by
// whole units (two zigzag varints follow) 0, or elsewhere (two f64 follow) 1;
// clicks 2 and 3; pause 4; actions held 5..27; fixed keys held 28..33;
// actions newly pressed 34..56; fixed keys newly pressed 57..62.
constexpr int kPointerStepBit = 0, kPointerJumpBit = 1, kLeftBit = 2, kRightBit = 3;
constexpr int kPauseBit = 4, kActionsHeldBit = 5, kKeysHeldBit = 28;
constexpr int kActionsPressedBit = 34, kKeysPressedBit = 57;
// Bits 0 to 62, the highest in use being 57 + 5 = 62. readRuns refuses a run that has bit 63 set.
constexpr std::uint64_t kKnownBits = (std::uint64_t{1} << 63) - 1;
// The masks keep a stray high bit in one field from spilling into the field above it when tickBits
// shifts them into place.
constexpr std::uint64_t kActionMask = (std::uint64_t{1} << kActionCount) - 1;
constexpr std::uint64_t kKeyMask = (std::uint64_t{1} << rules::kFixedKeyCount) - 1;

std::uint64_t bit(bool on, int at) {
    return on ? std::uint64_t{1} << at : 0;
}

// Leaves the two pointer bits at zero, because they depend on the run before; encodeReplay adds
// them.
std::uint64_t tickBits(const rules::PlayerInput& t) {
    return bit(t.leftClicked, kLeftBit) | bit(t.rightClicked, kRightBit) | bit(t.away, kPauseBit) |
           (t.controls.actionsHeld & kActionMask) << kActionsHeldBit |
           (t.controls.keysHeld & kKeyMask) << kKeysHeldBit |
           (t.controls.actionsPressed & kActionMask) << kActionsPressedBit |
           (t.controls.keysPressed & kKeyMask) << kKeysPressedBit;
}

// The pointer position is not in these bits; readRuns fills it in afterwards.
rules::PlayerInput tickFromBits(std::uint64_t b) {
    rules::PlayerInput t;
    t.leftClicked = (b >> kLeftBit) & 1;
    t.rightClicked = (b >> kRightBit) & 1;
    t.away = (b >> kPauseBit) & 1;
    t.controls.actionsHeld = static_cast<std::uint32_t>((b >> kActionsHeldBit) & kActionMask);
    t.controls.keysHeld = static_cast<std::uint8_t>((b >> kKeysHeldBit) & kKeyMask);
    t.controls.actionsPressed = static_cast<std::uint32_t>((b >> kActionsPressedBit) & kActionMask);
    t.controls.keysPressed = static_cast<std::uint8_t>((b >> kKeysPressedBit) & kKeyMask);
    return t;
}

// A step between whole menu units small enough for a varint; the game's own
// pointer always moves so.
std::optional<std::int64_t> wholeStep(double from, double to) {
    const double step = to - from;
    // Both ends must be whole, not just the difference: 10.5 to 11.5 is a step of one but goes out
    // as two f64. This way the reader's running sum gives the exact position back. The limit keeps
    // the cast below in range.
    if (std::nearbyint(from) != from || std::nearbyint(to) != to || std::abs(step) > 1e9)
        return std::nullopt;
    return static_cast<std::int64_t>(step);
}

// Puts the sign in the lowest bit, so that small steps either way stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. For a negative value v >> 63 is all ones, so -2 shifts to -4 and the
// exclusive or turns that into 3.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

// The low bit selects whether to flip every bit: 3 halves to 1, and 1 ^ -1 is -2.
std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

std::optional<double> readFinite(ByteReader& in) {
    const auto v = in.f64();
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

// The order of this list is the file's layout. readSettings lists the same fields as addresses,
// and the two must change together.
void writeSettings(ByteWriter& out, const ReplaySettings& s) {
    for (std::uint8_t v :
         {s.wellWidth, s.wellDepth, s.wellHeight, s.startLevel, s.filling, s.bonuses, s.slowShow,
          s.levelColouring, s.smallWell, s.rotateAxis, s.blockGrid})
        out.u8(v);
    out.i32(s.viewIndex);
    for (double v : s.viewAdjust)
        out.f64(v);
}

// A failure partway leaves s half filled; decodeReplay then drops the whole replay.
bool readSettings(ByteReader& in, ReplaySettings& s) {
    for (std::uint8_t* v :
         {&s.wellWidth, &s.wellDepth, &s.wellHeight, &s.startLevel, &s.filling, &s.bonuses,
          &s.slowShow, &s.levelColouring, &s.smallWell, &s.rotateAxis, &s.blockGrid}) {
        const auto b = in.u8();
        if (!b)
            return false;
        *v = *b;
    }
    const auto view = in.i32();
    if (!view)
        return false;
    s.viewIndex = *view;
    for (double& v : s.viewAdjust) {
        const auto d = readFinite(in);
        if (!d)
            return false;
        v = *d;
    }
    return true;
}

// The runs; false when they do not add up to `ticks` or a value is out of range.
bool readRuns(ByteReader& in, std::uint32_t ticks, std::uint32_t runCount,
              std::vector<ReplayRun>& runs) {
    // Each run takes two bytes at least: a count that claims more is a lie.
    if (runCount > in.remaining() / 2)
        return false;
    runs.reserve(runCount);
    std::uint64_t total = 0;
    // The starting point must match encodeReplay's. The position carries over from run to run, so
    // a run with neither pointer bit keeps the last one.
    double x = 0, y = 0;
    for (std::uint32_t r = 0; r < runCount; ++r) {
        const auto count = in.varint();
        const auto bits = in.varint();
        // A run of no ticks is refused. Holding the count to `ticks` also means the cast to 32
        // bits below loses nothing.
        if (!count || !bits || *count == 0 || *count > ticks || (*bits & ~kKnownBits))
            return false;
        const bool stepped = (*bits >> kPointerStepBit) & 1,
                   jumped = (*bits >> kPointerJumpBit) & 1;
        if (stepped && jumped)
            return false;
        if (stepped) {
            const auto dx = in.varint();
            const auto dy = in.varint();
            if (!dx || !dy)
                return false;
            x += static_cast<double>(unzigzag(*dx));
            y += static_cast<double>(unzigzag(*dy));
        } else if (jumped) {
            const auto px = readFinite(in);
            const auto py = readFinite(in);
            if (!px || !py)
                return false;
            x = *px;
            y = *py;
        }
        ReplayRun run{static_cast<std::uint32_t>(*count), tickFromBits(*bits)};
        run.tick.pointerX = x;
        run.tick.pointerY = y;
        runs.push_back(run);
        total += *count;
    }
    return total == ticks;
}

// Version 2's carried set and options, once the set's hash is known; the
// message when they are refused.
std::optional<std::string> readSetAndOptions(ByteReader& in, Replay& r) {
    // The length is signed in the file, so a negative one is refused before the cast would make it
    // a huge size.
    const auto length = in.i32();
    if (!length || *length < 0 || static_cast<std::size_t>(*length) > kMaxReplaySetBytes)
        return kReplayDamaged;
    auto set = in.bytes(static_cast<std::size_t>(*length));
    const auto options = in.u8();
    // An empty set passes without a hash check: beginRecording leaves the bytes out when a set is
    // too large to carry, while the hash still identifies it.
    if (!set || !options || (!set->empty() && blockSetHash(*set) != r.setHash))
        return kReplayDamaged;
    // The CRC held, so a newer game wrote an option this one cannot play.
    if (*options & ~kReplayKnownOptions)
        return kReplayTooNew;
    r.setBytes = std::move(*set);
    r.options = *options;
    return std::nullopt;
}

} // namespace

ReplaySettings replaySettingsOf(const TSettings& s) {
    // Keeps the low eight bits only, so a setting has to lie within 0 to 255 to survive the trip
    // through a replay: 300 would come back as 44.
    const auto byte = [](std::int32_t v) { return static_cast<std::uint8_t>(v); };
    return ReplaySettings{byte(s.optWellWidth),  byte(s.optWellDepth),   byte(s.optWellHeight),
                          byte(s.optStartLevel), byte(s.optWellFilling), s.optBonuses,
                          s.optSlowShow,         s.optLevelColouring,    s.optSmallWell,
                          s.optRotateAxis,       s.optBlockGrid,         s.viewIndex,
                          s.viewAdjust};
}

// Overwrites just the settings a replay carries and leaves the rest of s as they were.
void applyReplaySettings(const ReplaySettings& r, TSettings& s) {
    s.optWellWidth = r.wellWidth;
    s.optWellDepth = r.wellDepth;
    s.optWellHeight = r.wellHeight;
    s.optStartLevel = r.startLevel;
    s.optWellFilling = r.filling;
    s.optBonuses = r.bonuses;
    s.optSlowShow = r.slowShow;
    s.optLevelColouring = r.levelColouring;
    s.optSmallWell = r.smallWell;
    s.optRotateAxis = r.rotateAxis;
    s.optBlockGrid = r.blockGrid;
    s.viewIndex = r.viewIndex;
    s.viewAdjust = r.viewAdjust;
}

std::int64_t Replay::tickCount() const {
    std::int64_t n = 0;
    for (const ReplayRun& r : runs)
        n += r.count;
    return n;
}

// Equal ticks in a row share one run: three alike make a count of 3, and a different fourth starts
// a new run. A run whose count is full also starts a new one, as counting on would wrap it to 0.
void Replay::append(const rules::PlayerInput& tick) {
    if (!runs.empty() && runs.back().tick == tick && runs.back().count < UINT32_MAX)
        ++runs.back().count;
    else
        runs.push_back({1, tick});
}

// 64-bit FNV-1a. The result is stored in replay files and compared on reading, so a change here
// would make files that carry their set count as damaged.
std::uint64_t blockSetHash(std::span<const std::uint8_t> setBytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint8_t b : setBytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::vector<std::uint8_t> encodeReplay(const Replay& r) {
    ByteWriter out;
    for (std::uint8_t c : kMagic)
        out.u8(c);
    // Version 1 has no place for a set or options, so it is written when there are neither,
    // including for a set too large to carry.
    const bool firstVersion = r.setBytes.empty() && r.options == 0;
    out.u8(firstVersion ? 1 : kVersion);
    // The length takes a single byte, so a longer name is cut to 255.
    const std::string name = r.setName.substr(0, 255);
    out.u8(static_cast<std::uint8_t>(name.size()));
    out.text(name);
    out.u64(r.setHash);
    if (!firstVersion) {
        out.i32(static_cast<std::int32_t>(r.setBytes.size()));
        out.bytes(r.setBytes);
        out.u8(r.options);
    }
    out.u64(r.seed);
    writeSettings(out, r.settings);
    out.u8(r.lastPointer ? 1 : 0);
    out.f64(r.lastPointer ? r.lastPointer->first : 0);
    out.f64(r.lastPointer ? r.lastPointer->second : 0);
    out.u64(static_cast<std::uint64_t>(r.score));
    out.i32(r.level);
    out.i32(r.lines);
    // decodeReplay casts both counts back to unsigned, so values above 2147483647 still pass
    // through the signed fields.
    out.i32(static_cast<std::int32_t>(r.tickCount()));
    out.i32(static_cast<std::int32_t>(r.runs.size()));
    double x = 0, y = 0;
    for (const ReplayRun& run : r.runs) {
        const double toX = run.tick.pointerX, toY = run.tick.pointerY;
        const bool moved = toX != x || toY != y;
        const auto dx = wholeStep(x, toX), dy = wholeStep(y, toY);
        // A step needs both axes to qualify; if one does not, both go out as f64. Moving from (0,
        // 0) to (320, 200) sets the step bit and writes 640 and 400, the zigzag forms. A following
        // run at the same place writes no coordinates.
        const bool step = moved && dx && dy;
        out.varint(run.count);
        out.varint(tickBits(run.tick) | bit(step, kPointerStepBit) |
                   bit(moved && !step, kPointerJumpBit));
        if (step) {
            out.varint(zigzag(*dx));
            out.varint(zigzag(*dy));
        } else if (moved) {
            out.f64(toX);
            out.f64(toY);
        }
        x = toX;
        y = toY;
    }
    std::vector<std::uint8_t> bytes = out.take();
    // Computed before its own four bytes are added, lowest byte first, which is how decodeReplay
    // splits and reads them.
    const std::uint32_t crc = crc32(bytes);
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bytes;
}

Expected<Replay, std::string> decodeReplay(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kMagic.size() + 1 ||
        !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return unexpected(std::string(kReplayNotAReplay));
    const std::uint8_t version = bytes[kMagic.size()];
    // Tested before the length and the CRC, so a file of a later version is reported as too new
    // whatever its remaining layout is.
    if (version > kVersion)
        return unexpected(std::string(kReplayTooNew));
    const auto damaged = [] { return unexpected(std::string(kReplayDamaged)); };
    // Without room for the CRC, the subtraction below would cut into the magic and version.
    if (bytes.size() < kMagic.size() + 1 + 4)
        return damaged();
    const auto body = bytes.first(bytes.size() - 4);
    const auto tail = bytes.last(4);
    const std::uint32_t stored = std::uint32_t{tail[0]} | std::uint32_t{tail[1]} << 8 |
                                 std::uint32_t{tail[2]} << 16 | std::uint32_t{tail[3]} << 24;
    if (crc32(body) != stored || version == 0)
        return damaged();

    // The reader sees the body alone, so running out of bytes means the end of the data, not the
    // start of the CRC.
    ByteReader in(body);
    (void)in.bytes(kMagic.size() + 1);
    Replay r;
    const auto nameLength = in.u8();
    const auto name = nameLength ? in.bytes(*nameLength) : std::nullopt;
    const auto hash = in.u64();
    if (!name || !hash)
        return damaged();
    r.setName.assign(name->begin(), name->end());
    r.setHash = *hash;
    if (version >= 2)
        if (auto refused = readSetAndOptions(in, r))
            return unexpected(std::move(*refused));
    const auto seed = in.u64();
    if (!seed || !readSettings(in, r.settings))
        return damaged();
    r.seed = *seed;
    const auto hasPointer = in.u8();
    const auto px = readFinite(in);
    const auto py = readFinite(in);
    const auto score = in.u64();
    const auto level = in.i32();
    const auto lines = in.i32();
    const auto ticks = in.i32();
    const auto runCount = in.i32();
    // The reads above are checked together here, before any value is used. The pointer's two
    // numbers are present even when the flag is 0, since encodeReplay writes zeros for them.
    if (!hasPointer || *hasPointer > 1 || !px || !py || !score || !level || !lines || !ticks ||
        !runCount)
        return damaged();
    if (*hasPointer)
        r.lastPointer = std::make_pair(*px, *py);
    r.score = static_cast<std::int64_t>(*score);
    r.level = *level;
    r.lines = *lines;
    // A negative run count becomes a huge unsigned one, which readRuns refuses against the bytes
    // left. Bytes left over after the last run also make the file damaged.
    if (!readRuns(in, static_cast<std::uint32_t>(*ticks), static_cast<std::uint32_t>(*runCount),
                  r.runs) ||
        in.remaining() != 0)
        return damaged();
    return r;
}

} // namespace kk::shell
