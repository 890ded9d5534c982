// kk-assets <program folder>: writes the game's data files into the folder.
#include "program_data.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    const auto problems = kk::assets::writeProgramData(argv[1]);
    for (const auto& p : problems)
        std::fprintf(stderr, "kk-assets: %s\n", p.c_str());
    return problems.empty() ? 0 : 1;
}
