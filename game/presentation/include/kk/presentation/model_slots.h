// The five model slots: which file each loads, at which scale, with which
// texture and shininess. Slots are filled in the order of kModelLoadOrder (the
// logo last), and every slot shares the same ambient, diffuse and specular
// colours.
#pragma once

#include "kk/texture_numbers.h"

#include <array>
#include <cstdint>
#include <string>

namespace kk::presentation {

struct TModelSlotFile {
    const char* file; // inside the data folder
    double scale;
    TextureNumber texture;
    std::int32_t shininess;
};

inline constexpr int kModelSlotCount = 5;

inline constexpr std::array<TModelSlotFile, kModelSlotCount> kModelSlotFiles{{
    {"kl.obj", 0.87, textureBlock0, 10},     // 0: block cube, normal (slower) look
    {"klp.obj", 0.82, textureBlock0, 20},    // 1: block cube, simple (faster) look
    {"bomba.obj", 0.72, textureBomb, 20},    // 2: bomb
    {"logo.obj", 0.1, textureBlock0, 20},    // 3: the title logo's letters
    {"bomba.obj", 0.92, textureBigBomb, 20}, // 4: big bomb
}};

inline constexpr std::array<int, kModelSlotCount> kModelLoadOrder{0, 1, 2, 4, 3};

inline constexpr int kBlockSlotNormal = 0;
inline constexpr int kBlockSlotSimple = 1;
inline constexpr int kBombSlot = 2;
inline constexpr int kLogoSlot = 3;
inline constexpr int kBigBombSlot = 4;

inline constexpr std::array<float, 4> kSlotAmbient{0.2f, 0.2f, 0.2f, 1.0f};
inline constexpr std::array<float, 4> kSlotDiffuse{0.8f, 0.8f, 0.8f, 1.0f};
inline constexpr std::array<float, 4> kSlotSpecular{1.0f, 1.0f, 1.0f, 1.0f};

// The group of the logo model that holds letter `letterIndex` (0-based):
// "Model::lit" + the letter's number from 1, at least two digits, + the
// material part the model files carry (two spaces before the parenthesis).
std::string LogoLetterGroupName(int letterIndex);

} // namespace kk::presentation
