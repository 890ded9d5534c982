// A frame as a picture: the current GL read buffer read back as RGB rows and
// written as a PNG file (with SDL2_image). The real game's KK_SHOT hook and
// the session runner's screenshot write their pictures through it, so the
// two can be compared byte for byte where their pixels agree.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kk::platform {

// The back buffer's pixels of a width x height window, rows bottom-up as GL
// gives them, three bytes a pixel. Needs a current context.
std::vector<std::uint8_t> readBackBufferRgb(int width, int height);

// Writes GL's bottom-up rows as a top-down PNG; false with the reason in
// `error` when it cannot.
bool writeRgbPng(const std::vector<std::uint8_t>& bottomUpRgb, int width, int height,
                 const std::string& file, std::string& error);

} // namespace kk::platform
