/*
 * Feeds short OBJ texts to ParseOBJ and compares the vertices, texture coordinates, normals and
 * face groups that come back, or the error when loading fails. Most texts start with kOpen,
 * because the reader spends its first line on opening a block and data there would be lost.
 * Successful cases go through the parse helper, while failing ones call ParseOBJ directly to look
 * at the error. The end of the file covers LoadOBJ on real paths, the group lookup by name and the
 * group names of the logo letters.
 */
#include "kk/presentation/model_slots.h"
#include "kk/presentation/obj_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <filesystem>
#include <string>

namespace kk::presentation {
namespace {

// Uses EXPECT rather than ASSERT because a fatal assertion cannot leave a function that returns a
// value. After a failed load the caller gets an empty model, so tests that index into it first
// assert the size they need.
TOBJModel parse(const std::string& text, double scale = 1.0) {
    auto model = ParseOBJ(text, scale, "test.obj");
    EXPECT_TRUE(model) << model.error().message;
    return model ? *model : TOBJModel{};
}

// The first line is read between blocks, so any line there only opens a block.
constexpr const char* kOpen = "# model\no object\n";

// Scale 0.5 turns z = 3 into 1.5 and 2e1 into 10, while texture coordinates and normals keep their
// values. The text also mixes CRLF with LF, an upper-case VT, a blank line and a comment, none of
// which may stop the reading.
TEST(LoadOBJ, ReadsDataLinesScalingOnlyPositions) {
    auto m = parse(std::string(kOpen) +
                       "v 1 2 3\r\nVT 0.25 0.5 0.75\nvn 0 1 0\nusemtl anything\n\n# note\n"
                       "v -1.5 0 2e1\nf 1/1/1 2/1/1 1/1/1\n",
                   0.5);
    ASSERT_EQ(m.vertices.size(), 2u);
    EXPECT_FLOAT_EQ(m.vertices[0].z, 1.5f);
    EXPECT_FLOAT_EQ(m.vertices[1].x, -0.75f);
    EXPECT_FLOAT_EQ(m.vertices[1].z, 10.0f);
    ASSERT_EQ(m.texCoords.size(), 1u);
    EXPECT_FLOAT_EQ(m.texCoords[0].u, 0.25f);
    EXPECT_FLOAT_EQ(m.texCoords[0].v, 0.5f);
    EXPECT_FLOAT_EQ(m.texCoords[0].w, 0.0f); // a third value is ignored
    ASSERT_EQ(m.normals.size(), 1u);
    EXPECT_FLOAT_EQ(m.normals[0].y, 1.0f);
    ASSERT_EQ(m.groups.size(), 1u);
    EXPECT_EQ(m.groups[0].name, "Unnamed group");
    EXPECT_EQ(m.groups[0].faces.size(), 1u);
}

struct LineStateCase {
    const char* name;
    const char* text;
    std::size_t vertices;
};

// GoogleTest finds PrintTo by argument-dependent lookup and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const LineStateCase& c, std::ostream* os) {
    *os << c.name;
}

class LineStates : public testing::TestWithParam<LineStateCase> {};

TEST_P(LineStates, DecideWhichLinesCount) {
    EXPECT_EQ(parse(GetParam().text).vertices.size(), GetParam().vertices);
}

// Each count shows which v lines were taken. After "# a" between blocks the next line is spent on
// opening, so only the second v counts, but the same comment inside a block costs nothing. A word
// the reader does not know, such as "s off", loses no data line either: all three v lines around
// it count.
INSTANTIATE_TEST_SUITE_P(
    LoadOBJ, LineStates,
    testing::Values(
        LineStateCase{"firstLineIsLost", "v 1 2 3\nv 4 5 6\n", 1},
        LineStateCase{"lineAfterACommentBetweenBlocksIsLost", "# a\nv 1 2 3\nv 4 5 6\n", 1},
        LineStateCase{"commentInsideABlockKeepsIt", "o x\n# a\nv 1 2 3\n", 1},
        LineStateCase{"leadingSpaceHidesTheWord", "o x\n v 1 2 3\nv 4 5 6\n", 1},
        LineStateCase{"tabIsNoSeparator", "o x\nv\t1 2 3\nv 4 5 6\n", 1},
        LineStateCase{"otherWordEndsTheBlock", "o x\nv 1 2 3\ns off\nv 4 5 6\nv 7 8 9\n", 3},
        LineStateCase{"capitalGIsNoGroup", "o x\nv 1 2 3\nG Box01\nv 4 5 6\n", 2},
        // Past the last line the rest of that line is read on.
        LineStateCase{"restOfTheLastLineIsRead", "o x\nf 1 2 3 v 4 5 6", 1},
        LineStateCase{"emptyFile", "", 0}, LineStateCase{"onlyBreaks", "\n\r\n\r", 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LoadOBJ, GroupLinesNameAndOpenGroups) {
    auto m = parse(std::string(kOpen) + "v 0 0 0\nf 1 1 1\ng  Box01  \nf 1 1 1\nf 1 1 1\n"
                                        "g Box02\nf 1 1 1\nG Box03\nf 1 1 1\n");
    ASSERT_EQ(m.groups.size(), 2u);
    // The first g line renames the starting group, which keeps its faces.
    EXPECT_EQ(m.groups[0].name, "Box01");
    // One face came before "g  Box01" and two after it, so the renamed group holds three. The
    // spaces around the name are cut off.
    EXPECT_EQ(m.groups[0].faces.size(), 3u);
    EXPECT_EQ(m.groups[1].name, "Box02");
    // The capital G line opens no group, so the face after it joins Box02 as its second.
    EXPECT_EQ(m.groups[1].faces.size(), 2u);
}

// The choice holds for the whole text and across line types: "0,5" in a vt line makes 1,25 in a
// later v line readable.
TEST(LoadOBJ, FirstNumberDecidesTheDecimalSeparator) {
    auto comma = parse(std::string(kOpen) + "vt 0,5 1,25\nv 1,25 -2 3,0\n");
    ASSERT_EQ(comma.vertices.size(), 1u);
    EXPECT_FLOAT_EQ(comma.texCoords[0].u, 0.5f);
    EXPECT_FLOAT_EQ(comma.vertices[0].x, 1.25f);

    auto point = ParseOBJ(std::string(kOpen) + "v 0.5 1 2\nv 1,25 0 0\n", 1.0, "dane/x.obj");
    ASSERT_FALSE(point);
    EXPECT_EQ(point.error().caption, "ERROR");
    EXPECT_EQ(point.error().message,
              "Nie wczytano obiektu! dane/x.obj\r\nLine 4: \"1,25\" is not a number");
}

// Covers a missing third value, a word, infinity, an exponent without digits, a value too large to
// hold, a lone point, a doubled point and trailing letters. One such value fails the whole load
// instead of becoming 0.
TEST(LoadOBJ, UnreadableNumbersFailTheLoad) {
    for (const char* line : {"v 1 2", "v 1 x 3", "vn 1 2 inf", "vt 1e 0", "v 1 2 1e999", "vt . 1",
                             "v 1..2 0 0", "v 1 2 3x"}) {
        auto m = ParseOBJ(std::string(kOpen) + line + "\n", 1.0, "m.obj");
        EXPECT_FALSE(m) << line;
    }
}

struct CornerCase {
    const char* word;
    int vertex, tex, normal;
};

void PrintTo(const CornerCase& c, std::ostream* os) {
    *os << c.word;
}

class Corners : public testing::TestWithParam<CornerCase> {};

// The same word is used for all three corners, so the loop also shows that a corner's position
// does not change how it is split.
TEST_P(Corners, SplitIntoIndices) {
    const auto& c = GetParam();
    auto m = parse(std::string(kOpen) + "f " + c.word + " " + c.word + " " + c.word + "\n");
    ASSERT_EQ(m.groups[0].faces.size(), 1u);
    const TOBJFace& f = m.groups[0].faces[0];
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(f.vertexIndex[j], c.vertex);
        EXPECT_EQ(f.texIndex[j], c.tex);
        EXPECT_EQ(f.normalIndex[j], c.normal);
    }
}

// File numbers start at 1 and are stored less one, so 7 becomes 6 and an absent or unreadable
// number usually ends as -1. Without a second slash the normal follows the vertex number: "7/3"
// gives normal 6, but "7/3/" has an empty third part and gives -1. The plain word "x" is the
// exception, with normal 0. Negative numbers are not counted from the end: -2 simply becomes -3.
INSTANTIATE_TEST_SUITE_P(LoadOBJ, Corners,
                         testing::Values(CornerCase{"7", 6, -1, 6}, CornerCase{"7/3", 6, 2, 6},
                                         CornerCase{"7/3/5", 6, 2, 4}, CornerCase{"7//5", 6, -1, 4},
                                         CornerCase{"7/3/", 6, 2, -1},
                                         CornerCase{"x/3/5", -1, 2, 4}, CornerCase{"x", -1, -1, 0},
                                         CornerCase{"0", -1, -1, -1},
                                         CornerCase{"-2/+3", -3, 2, -3},
                                         CornerCase{"99999999999/1/1", -1, 0, 0},
                                         CornerCase{"7/3/5/9", 6, 2, 4}));

TEST(LoadOBJ, FacesKeepTheirFirstThreeCorners) {
    auto m = parse(std::string(kOpen) + "f 1/1/1 2/2/2 3/3/3 4/4/4\nf 5 6\n");
    ASSERT_EQ(m.groups[0].faces.size(), 2u);
    const TOBJFace& quad = m.groups[0].faces[0];
    EXPECT_EQ(quad.vertexIndex, (std::array<std::int32_t, 3>{0, 1, 2}));
    // A missing third corner does not drop the face. It gets vertex -1 and normal 0, the same
    // values as the unreadable word "x", so code that uses faces has to expect -1.
    const TOBJFace& shortFace = m.groups[0].faces[1];
    EXPECT_EQ(shortFace.vertexIndex, (std::array<std::int32_t, 3>{4, 5, -1}));
    EXPECT_EQ(shortFace.normalIndex, (std::array<std::int32_t, 3>{4, 5, 0}));
}

// Noise made of the format's own characters either fails with a message
// that names the file, or gives no more vertices and faces than it has lines.
TEST(LoadOBJ, ArbitraryBytesFailWithTheFileNamedOrGiveAtMostTheirLines) {
    // A fixed seed gives the same 300 texts on each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const char alphabet[] = "vtnfgu# /\r\n0123456789.,-e";
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int i = 0; i < 200; ++i) {
            // Unsigned arithmetic wraps at 32 bits by definition. The high bits are used because
            // the low bits of such a generator repeat quickly, and the - 1 keeps the string's
            // closing zero out of the choice.
            seed = seed * 1664525u + 1013904223u;
            text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        const auto model = ParseOBJ(text, 1.0, "noise.obj");
        if (!model) {
            EXPECT_NE(model.error().message.find("noise.obj"), std::string::npos)
                << model.error().message;
            continue;
        }
        // Both break characters are counted, so CRLF counts twice. That is fine for an upper
        // bound, and the + 1 covers a last line without a break.
        const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n') +
                                                    std::count(text.begin(), text.end(), '\r') + 1);
        std::size_t faces = 0;
        for (const auto& group : model->groups)
            faces += group.faces.size();
        EXPECT_LE(model->vertices.size() + model->normals.size() + model->texCoords.size() + faces,
                  lines)
            << text;
    }
}

TEST(LoadOBJ, LongLinesReadInLinearTime) {
    // A last line of a million words is read on word by word; this must not
    // take quadratic time.
    std::string last = "o x\n#";
    for (int i = 0; i < 1000000; ++i)
        last += " #";
    // Only success is checked here; quadratic reading would show as a run that takes far too long.
    EXPECT_TRUE(ParseOBJ(last, 1.0, "long.obj"));
}

TEST(LoadOBJ, ReadsFilesAndNamesAMissingOne) {
    const auto path = std::filesystem::path(testing::TempDir()) / "kk_obj_test.obj";
    {
        // Binary mode keeps the line breaks exactly as written on platforms that would otherwise
        // translate them.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("# m\no x\nv 2 4 6\n", f);
        std::fclose(f);
    }
    auto m = LoadOBJ(path, 0.5);
    ASSERT_TRUE(m);
    EXPECT_FLOAT_EQ(m->vertices.at(0).y, 2.0f);
    std::filesystem::remove(path);

    auto missing = LoadOBJ("dane/none.obj", 1.0);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), (LoadError{"Nie wczytano obiektu! dane/none.obj", "ERROR"}));
}

// "Lid" matches both LID and lid, and the lower index wins. "Box0" shows that a prefix is not
// enough, and an empty name finds nothing here.
TEST(FindGroup, MatchesTheFirstNameIgnoringCase) {
    TOBJModel m;
    m.groups = {{"Box01", {}}, {"LID", {}}, {"lid", {}}};
    EXPECT_EQ(FindGroup(m, "box01"), 0);
    EXPECT_EQ(FindGroup(m, "Lid"), 1);
    EXPECT_EQ(FindGroup(m, "Box0"), -1);
    EXPECT_EQ(FindGroup(m, ""), -1);
}

// The index starts at 0 and the printed number at 1. Two digits are a minimum width, so index 99
// gives lit100 uncut.
TEST(LogoLetterGroupName, NumbersLettersFromOneWithTwoDigits) {
    EXPECT_EQ(LogoLetterGroupName(0), "Model::lit01_Material::01 - Default  ( Standard )");
    EXPECT_EQ(LogoLetterGroupName(9), "Model::lit10_Material::01 - Default  ( Standard )");
    EXPECT_EQ(LogoLetterGroupName(99), "Model::lit100_Material::01 - Default  ( Standard )");
}

} // namespace
} // namespace kk::presentation
