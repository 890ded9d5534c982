// Runs the fuzz entry point once on each file named on the command line, so
// the seed corpus and any crash found by the fuzzer replay without libFuzzer.
#include "kk/safe_file.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        auto bytes = kk::readWholeFile(argv[i]);
        if (!bytes) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        LLVMFuzzerTestOneInput(bytes->data(), bytes->size());
        // Every prefix too: the readers' hardest cases are files cut short.
        for (std::size_t n = 0; n < bytes->size(); ++n)
            LLVMFuzzerTestOneInput(bytes->data(), n);
    }
    std::printf("replayed %d inputs\n", argc - 1);
    return 0;
}
