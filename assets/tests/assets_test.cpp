#include "block_sets.h"
#include "icon.h"
#include "program_data.h"

#include "kk/block.h"
#include "kk/block_set_file.h"
#include "kk/config_file.h"
#include "kk/presentation/model_slots.h"
#include "kk/presentation/obj_model.h"
#include "kk/presentation/texture_list.h"
#include "kk/presentation/tga_image.h"
#include "kk/safe_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

namespace kk::assets {
namespace {

namespace fs = std::filesystem;
using namespace kk::presentation;

// Per process, so test runs in parallel do not share a folder.
fs::path freshFolder(const std::string& name) {
    const fs::path p = fs::path(testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Removes a scratch folder when the test that made it ends, however it ends.
struct RemovedAtEnd {
    fs::path path;
    ~RemovedAtEnd() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// What the build's run of the generator wrote, read only. The untouched copy
// made for installing, not the program folder, where the game may have
// changed the configuration since.
class GeneratedFolder : public testing::Test {
protected:
    static fs::path data(const std::string& name) { return folder_ / "dane" / name; }
    static inline const fs::path folder_ = KK_GENERATED_FOLDER;
};

TEST_F(GeneratedFolder, EveryTextureReadsBackAndBothTypesAndDepthsOccur) {
    std::set<std::pair<int, int>> typeAndDepth;
    for (const auto& t : kTextureFiles) {
        auto image = LoadTGA(data(t.file));
        ASSERT_TRUE(image) << t.file << ": " << image.error().message;
        const auto bytes = readWholeFile(data(t.file));
        typeAndDepth.insert({(*bytes)[2], (*bytes)[16]});
        EXPECT_EQ((*bytes)[0], 0) << t.file << ": no identification field";
        EXPECT_EQ((*bytes)[1], 0) << t.file << ": no colour map";
    }
    EXPECT_EQ(typeAndDepth, (std::set<std::pair<int, int>>{{2, 24}, {2, 32}, {10, 24}, {10, 32}}));
}

TEST_F(GeneratedFolder, FontSheetHasEveryGlyphInsideItsCell) {
    auto font = LoadTGA(data("font.tga"));
    ASSERT_TRUE(font);
    ASSERT_EQ(font->format, kFormatRGBA);
    ASSERT_EQ(font->width, font->height);
    const int cell = font->width / 8;
    auto alpha = [&](int x, int y) { return font->data[(y * font->width + x) * 4 + 3]; };
    for (int g = 0; g < 64; ++g) {
        // Rows are stored bottom-up: sheet row 0 is the last stored rows.
        const int x0 = (g % 8) * cell, y0 = (7 - g / 8) * cell;
        int ink = 0;
        bool edgeClear = true;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const int a = alpha(x0 + x, y0 + y);
                ink += a > 200;
                if ((x == 0 || y == 0 || x == cell - 1 || y == cell - 1) && a > 0)
                    edgeClear = false;
            }
        EXPECT_GT(ink, 8) << "glyph " << g;
        // Ink at a cell's edge would bleed into the neighbour under linear filtering.
        EXPECT_TRUE(edgeClear) << "glyph " << g;
    }
}

// The HUD and the menus draw the font at a dozen pixels per cell, where a dot
// of the pen's own width shrinks to a pixel: full stops and colons need more.
TEST_F(GeneratedFolder, FontDotsAreBoldEnoughToReadSmall) {
    auto font = LoadTGA(data("font.tga"));
    ASSERT_TRUE(font);
    const int cell = font->width / 8;
    // White, opaque texels of glyph g in the upper or lower half of its cell.
    auto body = [&](int g, bool upper) {
        const int x0 = (g % 8) * cell, y0 = (7 - g / 8) * cell + (upper ? cell / 2 : 0);
        int count = 0;
        for (int y = y0; y < y0 + cell / 2; ++y)
            for (int x = x0; x < x0 + cell; ++x) {
                const std::uint8_t* t = &font->data[(y * font->width + x) * 4];
                count += t[0] > 128 && t[3] > 200;
            }
        return count;
    };
    const int fullStop = 36, colon = 37;
    EXPECT_GE(body(fullStop, false), 20);
    EXPECT_GE(body(colon, false), 20);
    EXPECT_GE(body(colon, true), 20);
}

TEST_F(GeneratedFolder, SpritesFadeToNothingAtTheirEdge) {
    for (const char* name : {"ogien.tga", "swiatlo.tga"}) {
        auto image = LoadTGA(data(name));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->format, kFormatRGBA) << name;
        const int w = image->width, h = image->height;
        int peak = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int a = image->data[(y * w + x) * 4 + 3];
                peak = std::max(peak, a);
                if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                    EXPECT_EQ(a, 0) << name << " at " << x << "," << y;
                }
            }
        EXPECT_GT(peak, 200) << name;
    }
}

TEST_F(GeneratedFolder, BlockTexturesDiffer) {
    std::set<std::vector<std::uint8_t>> seen;
    for (int t : kBlockTextureNumbers) {
        auto image = LoadTGA(data(kTextureFiles[t].file));
        ASSERT_TRUE(image);
        seen.insert(image->data);
    }
    EXPECT_EQ(seen.size(), kBlockTextureNumbers.size());
}

TEST_F(GeneratedFolder, EveryModelReadsBackWithCompleteCorners) {
    for (const auto& slot : kModelSlotFiles) {
        auto model = LoadOBJ(data(slot.file), slot.scale);
        ASSERT_TRUE(model) << slot.file << ": " << model.error().message;
        std::size_t faces = 0;
        for (const auto& g : model->groups)
            for (const auto& f : g.faces) {
                ++faces;
                for (int j = 0; j < 3; ++j) {
                    EXPECT_GE(f.vertexIndex[j], 0);
                    EXPECT_LT(f.vertexIndex[j], static_cast<int>(model->vertices.size()));
                    EXPECT_GE(f.texIndex[j], 0);
                    EXPECT_LT(f.texIndex[j], static_cast<int>(model->texCoords.size()));
                    EXPECT_GE(f.normalIndex[j], 0);
                    EXPECT_LT(f.normalIndex[j], static_cast<int>(model->normals.size()));
                }
            }
        EXPECT_GT(faces, 0u) << slot.file;
    }
}

// Front faces wind counter-clockwise seen from outside, as the game culls back
// faces: for the convex cubes the winding normal points away from the centre.
TEST_F(GeneratedFolder, CubesAreSmallAndFaceOutwards) {
    for (const char* name : {"kl.obj", "klp.obj"}) {
        auto model = LoadOBJ(data(name), 1.0);
        ASSERT_TRUE(model);
        ASSERT_EQ(model->groups.size(), 1u);
        const auto& faces = model->groups[0].faces;
        EXPECT_LE(faces.size(), 60u) << name;
        for (const auto& f : faces) {
            const auto& a = model->vertices[f.vertexIndex[0]];
            const auto& b = model->vertices[f.vertexIndex[1]];
            const auto& c = model->vertices[f.vertexIndex[2]];
            const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
            const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            const float nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
            EXPECT_GT(nx * (a.x + b.x + c.x) + ny * (a.y + b.y + c.y) + nz * (a.z + b.z + c.z), 0)
                << name;
            for (const auto* p : {&a, &b, &c})
                EXPECT_LE(std::max({std::abs(p->x), std::abs(p->y), std::abs(p->z)}), 0.5f);
        }
    }
}

TEST_F(GeneratedFolder, LogoHasOneNamedGroupPerLetter) {
    auto logo = LoadOBJ(data("logo.obj"), 0.1);
    ASSERT_TRUE(logo);
    ASSERT_EQ(logo->groups.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(FindGroup(*logo, LogoLetterGroupName(i)), i);
        EXPECT_FALSE(logo->groups[i].faces.empty());
    }
    // The title shows the logo where the view is 60 units wide and 45 high; its
    // letters sway sideways by up to 20, so the word must leave that much room.
    float halfWidth = 0, halfHeight = 0;
    for (const auto& v : logo->vertices) {
        halfWidth = std::max(halfWidth, std::abs(v.x));
        halfHeight = std::max(halfHeight, std::abs(v.y));
    }
    EXPECT_LT(halfWidth, 17.0f);
    EXPECT_GT(halfWidth, 10.0f);
    EXPECT_LT(halfHeight, 4.0f);
}

// A small reader of what the generator writes: 16-bit mono PCM. The landing
// thud is recorded at 22.05 kHz and the level chime at 32 kHz, the rates the
// game pitches them around; the rest at 44.1 kHz.
TEST_F(GeneratedFolder, SoundsAreShortMonoPcmAndAudible) {
    const std::pair<const char*, std::uint32_t> files[] = {
        {"klocopad2.wav", 22050u}, {"bzium1.wav", 44100u}, {"bum.wav", 44100u},
        {"wyb.wav", 44100u},       {"pop.wav", 44100u},    {"obrot.wav", 44100u},
        {"spusc.wav", 44100u},     {"etap.wav", 32000u},   {"znik3.wav", 44100u}};
    std::map<std::string, std::vector<double>> decoded;
    std::map<std::string, int> peaks;
    for (const auto& [name, rate] : files) {
        const auto bytes = readWholeFile(data(name));
        ASSERT_TRUE(bytes) << name;
        const auto& b = *bytes;
        ASSERT_GE(b.size(), 44u);
        auto u32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                              b[at + 3] << 24);
        };
        auto u16 = [&](std::size_t at) {
            return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
        };
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(22), 1) << "mono";
        EXPECT_EQ(u32(24), rate) << name;
        EXPECT_EQ(u32(28), rate * 2) << name;
        EXPECT_EQ(u16(34), 16);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        const std::uint32_t size = u32(40);
        ASSERT_EQ(size, b.size() - 44) << name;
        const double seconds = size / 2.0 / rate;
        EXPECT_GT(seconds, 0.03) << name;
        EXPECT_LT(seconds, 2.0) << name;
        int peak = 0;
        auto& samples = decoded[name];
        for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
            const int v = static_cast<std::int16_t>(u16(i));
            peak = std::max(peak, std::abs(v));
            samples.push_back(v / 32768.0);
        }
        peaks[name] = peak;
        EXPECT_GT(peak, 8000) << name;
        EXPECT_LT(peak, 32000) << name << " would clip";
        EXPECT_EQ(static_cast<std::int16_t>(u16(b.size() - 2)), 0) << name << " ends in a click";
    }

    // The balance: the landing, the clear, the explosion and the level fanfare
    // carry the game, louder than any other sound; the menu tick, heard at
    // every step through a menu, is the quietest and short.
    const std::set<std::string> carrying = {"klocopad2.wav", "znik3.wav", "bum.wav", "etap.wav"};
    for (const auto& [name, peak] : peaks) {
        for (const std::string& loud : carrying) {
            if (!carrying.count(name)) {
                EXPECT_GT(peaks[loud], peak) << loud << " over " << name;
            }
        }
        if (name != "wyb.wav") {
            EXPECT_LT(peaks["wyb.wav"], peak) << name;
        }
    }
    EXPECT_LE(decoded["wyb.wav"].size(), 44100u / 20);

    // No steps in the warning's buzz (a naive saw's jumps sound harsh) nor in
    // the explosion's dying tail (a crackle made of steps clicks): the
    // largest second difference stays small.
    struct Smooth {
        const char* name;
        std::size_t from; // frame
    };
    for (const Smooth& c : {Smooth{"bzium1.wav", 0}, Smooth{"bum.wav", 44100 * 7 / 10}}) {
        const auto& v = decoded[c.name];
        double largest = 0;
        for (std::size_t i = std::max<std::size_t>(c.from, 2); i < v.size(); ++i)
            largest = std::max(largest, std::abs(v[i] - 2 * v[i - 1] + v[i - 2]));
        EXPECT_LT(largest, 0.02) << c.name;
    }

    // Loudness over the first 0.3 s: the explosion outdoes the landing thud.
    auto rms = [](const std::vector<double>& s, std::size_t frames) {
        double sum = 0;
        frames = std::min(frames, s.size());
        for (std::size_t i = 0; i < frames; ++i)
            sum += s[i] * s[i];
        return std::sqrt(sum / static_cast<double>(frames));
    };
    EXPECT_GT(rms(decoded["bum.wav"], 13230), 1.5 * rms(decoded["klocopad2.wav"], 6615));

    // The thud is played at down to 12 kHz, about half its rate: what lies below
    // 150 Hz in the file would end below 80 Hz, a rumble nobody hears on small
    // speakers. Most of its energy lies above.
    const auto& thud = decoded["klocopad2.wav"];
    double low = 0, all = 0, y = 0;
    const double k = 1 - std::exp(-2 * 3.14159265358979 * 150 / 22050.0);
    for (double v : thud) {
        y += k * (v - y);
        low += y * y;
        all += v * v;
    }
    EXPECT_LT(low / all, 0.2);
}

TEST_F(GeneratedFolder, BlockSetsLoadAndFitTheirWellsAndTheDefaultWell) {
    std::set<std::pair<int, int>> wells;
    for (const auto& set : blockSets()) {
        const auto state = loadBlockSet(set.name, folder_.string());
        ASSERT_TRUE(state) << set.name;
        EXPECT_TRUE(blockSetFitsWell(state->blockSet, set.wellWidth, set.wellDepth)) << set.name;
        EXPECT_TRUE(blockSetFitsWell(state->blockSet, 5, 5)) << set.name;
        for (const auto& b : set.blocks) {
            EXPECT_LE(std::max({b.sizeX, b.sizeY, b.sizeZ}), 5) << set.name;
            EXPECT_GE(b.chance, 1);
            EXPECT_LE(b.chance, 100);
            // The rotation centre is one of the block's cubes.
            EXPECT_EQ(b.cells[(b.centreZ * b.sizeY + b.centreY) * b.sizeX + b.centreX], 1)
                << set.name;
            // The box is tight: every slice of it across x, y and z holds a cube.
            std::vector<bool> inX(b.sizeX), inY(b.sizeY), inZ(b.sizeZ);
            for (int z = 0; z < b.sizeZ; ++z)
                for (int y = 0; y < b.sizeY; ++y)
                    for (int x = 0; x < b.sizeX; ++x)
                        if (b.cells[(z * b.sizeY + y) * b.sizeX + x]) {
                            inX[x] = inY[y] = inZ[z] = true;
                        }
            for (const auto* slices : {&inX, &inY, &inZ})
                EXPECT_EQ(std::count(slices->begin(), slices->end(), false), 0)
                    << set.name << ": a block's box holds an empty slice";
        }
        wells.insert({set.wellWidth, set.wellDepth});
    }
    // The floors of the well presets: 10 x 1, 5 x 5, 3 x 3 (and 6 x 6).
    for (auto w : {std::pair{10, 1}, std::pair{5, 5}, std::pair{3, 3}})
        EXPECT_TRUE(wells.count(w)) << w.first << " x " << w.second;
}

TEST_F(GeneratedFolder, WritesTheDefaultConfigurationWhenThereIsNone) {
    auto config = readGameConfig(folder_ / kConfigFileName);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->settings, defaultSettings());
    EXPECT_EQ(config->keyBindings, defaultKeyBindings());
}

TEST(ProgramData, KeepsThePlayersFilesAndWritesTheSameBytesEveryTime) {
    const fs::path first = freshFolder("kk_assets_first");
    const fs::path second = freshFolder("kk_assets_second");
    const RemovedAtEnd removeFirst{first}, removeSecond{second};
    fs::create_directories(second / "Klocki");
    const std::vector<std::uint8_t> config = {1, 2, 3};
    const std::vector<std::uint8_t> records = {4, 5, 6};
    ASSERT_TRUE(replaceFileSafely(second / kConfigFileName, config));
    ASSERT_TRUE(replaceFileSafely(second / "Klocki" / "Big Mix.rek", records));

    ASSERT_TRUE(writeProgramData(first).empty());
    ASSERT_TRUE(writeProgramData(second).empty());
    ASSERT_TRUE(writeProgramData(second).empty()); // a rebuild over existing files

    EXPECT_EQ(readWholeFile(second / kConfigFileName), config);
    EXPECT_EQ(readWholeFile(second / "Klocki" / "Big Mix.rek"), records);
    std::map<std::string, std::vector<std::uint8_t>> a, b;
    for (const char* dir : {"dane", "Klocki", "icons"}) {
        for (const auto& e : fs::recursive_directory_iterator(first / dir))
            if (e.is_regular_file())
                a[fs::relative(e.path(), first).string()] = *readWholeFile(e.path());
        for (const auto& e : fs::recursive_directory_iterator(second / dir))
            if (e.is_regular_file() && e.path().extension() != ".rek")
                b[fs::relative(e.path(), second).string()] = *readWholeFile(e.path());
    }
    // Textures, models, sounds and the window icon; the sets; the icon theme.
    EXPECT_EQ(a.size(), 18u + 4u + 9u + 1u + blockSets().size() + std::size(kIconSizes) + 1u);
    EXPECT_EQ(a, b);
}

} // namespace
} // namespace kk::assets
