// Any bytes given to the replay reader, as they are and with their last four
// bytes made the right CRC (so the fuzzer gets past the check into the
// runs): a replay is either refused with one of the reader's messages or read
// whole, and a replay read writes back to bytes that read the same.
#include "kk/byte_io.h"
#include "kk/shell/replay_file.h"

#include <cstdlib>
#include <vector>

namespace {

void check(const std::vector<std::uint8_t>& bytes) {
    const auto replay = kk::shell::decodeReplay(bytes);
    if (!replay) {
        const std::string& e = replay.error();
        if (e != kk::shell::kReplayNotAReplay && e != kk::shell::kReplayDamaged &&
            e != kk::shell::kReplayTooNew)
            std::abort();
        return;
    }
    const auto again = kk::shell::decodeReplay(kk::shell::encodeReplay(*replay));
    if (!again || !(*again == *replay))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(data, data + size);
    check(bytes);
    if (size >= 4) {
        const std::uint32_t crc = kk::crc32({data, size - 4});
        for (int i = 0; i < 4; ++i)
            bytes[size - 4 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(crc >> (8 * i));
        check(bytes);
    }
    return 0;
}
