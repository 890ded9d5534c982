// Reading the game's models: the subset of Wavefront OBJ the model files use,
// with the game's own reading rules (they decide what the files must look like):
//
// - Lines alternate between two states. Between blocks, "#" and empty lines are
//   skipped, a "g" line (lower case only) names a group and starts a block, and
//   any other line, data included, is dropped and starts a block. So the first
//   line of a file, and a line that directly follows a comment read between
//   blocks, never carries data.
// - Inside a block, v, vt, vn, f and usemtl (any letter case), "#" and empty
//   lines are read; any other word ends the block and its line is read again
//   between blocks.
// - Words are separated by the space character only. The first number of a
//   file decides its decimal separator: a comma if it holds one, else a point.
// - A face keeps its first three corners; a corner "a/b/c" gives vertex a-1,
//   texture coordinate b-1 and normal c-1 (normal a-1 without a second "/"),
//   with -1 for a part that is not an integer.
//
// A number that cannot be read fails the whole load with a clear message.
#pragma once

#include "kk/expected.h"
#include "kk/presentation/load_error.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kk::presentation {

struct TVec3f {
    float x = 0, y = 0, z = 0;
};

struct TTexCoord {
    float u = 0, v = 0, w = 0; // w is never written
};

// Zero-based indices of the three corners; -1 for "none". Out-of-range values
// are kept and skipped when drawing.
struct TOBJFace {
    std::array<std::int32_t, 3> texIndex{};
    std::array<std::int32_t, 3> normalIndex{};
    std::array<std::int32_t, 3> vertexIndex{};
};

struct TOBJGroup {
    std::string name;
    std::vector<TOBJFace> faces;
};

struct TOBJModel {
    std::vector<TVec3f> vertices; // already multiplied by the load scale
    std::vector<TVec3f> normals;
    std::vector<TTexCoord> texCoords;
    std::vector<TOBJGroup> groups;
};

inline constexpr const char* kOBJCaption = "ERROR";
inline constexpr const char* kUnnamedGroup = "Unnamed group";

// Model files are small; a larger file is refused as unreadable.
inline constexpr std::size_t kMaxOBJFileBytes = 16u * 1024u * 1024u;

// Parses the text of a model file. `fileName` only goes into messages.
Expected<TOBJModel, LoadError> ParseOBJ(std::string_view text, double scale,
                                        const std::string& fileName);

// Reads and parses one file; an unreadable file gives
// "Nie wczytano obiektu! " + the file name.
Expected<TOBJModel, LoadError> LoadOBJ(const std::filesystem::path& path, double scale);

// Index of the first group whose name equals `name` ignoring letter case, -1 if none.
int FindGroup(const TOBJModel& model, std::string_view name);

} // namespace kk::presentation
