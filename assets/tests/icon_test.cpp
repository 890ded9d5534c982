/*
 * Tests the generated icon files on disk and the drawing code behind them. The PNG tests read a
 * file, decode it with libpng and judge its pixels. The SVG test runs a small hand-written parser
 * over the text, then compares the pieces cut out of it with the shape list, and the parser has
 * its own test on short strings. The last tests need no files: they rasterise simple shapes and
 * check single pixels against values worked out by hand.
 */
#include "icon.h"
#include "png_file.h"
#include "program_data.h"
#include "vector_art.h"

#include "kk/safe_file.h"
#include "kk/window_icon.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kk::assets {
namespace {

namespace fs = std::filesystem;

struct Decoded {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Read back with libpng, independently of how the file was written.
Decoded decodePNG(const std::vector<std::uint8_t>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Decoded out;
    // A failure here or in the finishing read gives zero dimensions and no pixels, so callers can
    // detect it from the width alone.
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return out;
    // The format must be set before the size is taken, because PNG_IMAGE_SIZE derives the bytes
    // per pixel from it: four for RGBA.
    image.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
        return {};
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return out;
}

float luminance(const std::uint8_t* p) {
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}

// The icons in what the build's run of the generator wrote, read only.
class IconFiles : public testing::Test {
protected:
    static Decoded png(const fs::path& relative) {
        const auto bytes = readWholeFile(folder_ / relative);
        // A file that cannot be read looks like one that cannot be decoded: width 0, which the
        // tests' width assertions catch before any pixel is indexed.
        return bytes ? decodePNG(*bytes) : Decoded{};
    }
    static fs::path apps(const std::string& size) {
        return fs::path("icons/hicolor") / size / "apps";
    }
    static inline const fs::path folder_ = KK_GENERATED_FOLDER;
};

// Every size: the right dimensions, a transparent corner outside the rounded
// tile, an opaque middle, and a picture rather than a fill: light and dark
// parts far apart, which the smallest size must keep above all.
TEST_F(IconFiles, EverySizeIsAReadablePictureOfItsSize) {
    for (int size : kIconSizes) {
        SCOPED_TRACE(size);
        const Decoded icon = png(apps(iconSizeName(size)) / (std::string(kIconName) + ".png"));
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // Rows are stored top-down without padding, four bytes a pixel: at size 16, pixel (1, 2)
        // starts at byte (2 * 16 + 1) * 4 = 132.
        auto pixel = [&](int x, int y) { return &icon.rgba[(y * size + x) * 4]; };
        EXPECT_EQ(pixel(0, 0)[3], 0);
        EXPECT_EQ(pixel(size / 2, size / 2)[3], 255);

        // Only fully opaque pixels count, so the see-through corners and blended borders cannot
        // supply the contrast or the colours.
        std::vector<float> lum;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (pixel(x, y)[3] == 255) {
                    lum.push_back(luminance(pixel(x, y)));
                    colours.insert(pixel(x, y)[0] << 16 | pixel(x, y)[1] << 8 | pixel(x, y)[2]);
                }
        std::sort(lum.begin(), lum.end());
        // Percentiles rather than extremes, so a few stray pixels cannot pass for contrast: of 200
        // sorted values these are numbers 20 and 180.
        const float dark = lum[lum.size() / 10], light = lum[lum.size() * 9 / 10];
        EXPECT_GT(light - dark, 0.3f) << "10th percentile " << dark << ", 90th " << light;
        EXPECT_GT(colours.size(), static_cast<std::size_t>(size)) << "too few colours";
    }
}

TEST_F(IconFiles, WindowIconIsTheIconAtItsSize) {
    const Decoded window = png(kWindowIconFile);
    const Decoded themed =
        png(apps(iconSizeName(kWindowIconSize)) / (std::string(kIconName) + ".png"));
    // This must stop the test first: two unreadable files would both decode to empty pixels and
    // compare equal.
    ASSERT_EQ(window.width, kWindowIconSize);
    EXPECT_EQ(window.rgba, themed.rgba);
}

// Enough of XML to tell a well-formed document: elements nest and close,
// attribute values are quoted, the prolog and empty elements are allowed.
// (Written out by hand: std::regex trips the compiler's warnings in the
// sanitizer build.)
bool wellFormed(const std::string& text, std::string& why) {
    auto nameChar = [](char c) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_';
    };
    // Names of the elements still open, innermost last; a closing tag must match the last one.
    std::vector<std::string> open;
    std::size_t at = 0;
    auto fail = [&](std::string problem) {
        why = std::move(problem);
        return false;
    };
    auto name = [&] {
        const std::size_t from = at;
        while (at < text.size() && nameChar(text[at]))
            ++at;
        return text.substr(from, at - from);
    };
    auto skipSpace = [&] {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    };
    // Text between tags is skipped unchecked. A comment or doctype is rejected, since '!' cannot
    // start a name.
    while ((at = text.find('<', at)) != std::string::npos) {
        ++at;
        if (text.compare(at, 1, "?") == 0) {
            at = text.find("?>", at);
            if (at == std::string::npos)
                return fail("unclosed prolog");
            continue;
        }
        const bool closing = text.compare(at, 1, "/") == 0;
        at += closing;
        const std::string element = name();
        if (element.empty())
            return fail("a tag without a name");
        // A closing tag takes no attributes, but the space skipped first still allows "</g >".
        for (skipSpace(); !closing && at < text.size() && nameChar(text[at]); skipSpace()) {
            name();
            if (text.compare(at, 2, "=\"") != 0)
                return fail("unquoted attribute in <" + element + ">");
            const std::size_t end = text.find('"', at + 2);
            // A '<' before the closing quote means the quote found belongs to a later tag. When no
            // '<' follows, find gives npos, which is never below end.
            if (end == std::string::npos || text.find('<', at) < end)
                return fail("unclosed attribute in <" + element + ">");
            at = end + 1;
        }
        const bool empty = !closing && text.compare(at, 1, "/") == 0;
        at += empty;
        if (text.compare(at, 1, ">") != 0)
            return fail("malformed <" + element + ">");
        if (closing) {
            // In "<svg><g></svg></g>" the first closing tag names svg while g is innermost, so
            // crossed nesting fails here.
            if (open.empty() || open.back() != element)
                return fail("unexpected </" + element + ">");
            open.pop_back();
        } else if (!empty) {
            open.push_back(element);
        }
    }
    // Success clears any message left in `why` by an earlier call.
    why = open.empty() ? "" : "unclosed <" + open.back() + ">";
    return open.empty();
}

// The text between each `before` in `text` and the next `after`.
std::vector<std::string> between(const std::string& text, const std::string& before, char after) {
    std::vector<std::string> found;
    for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at)) {
        at += before.size();
        // If `after` is missing, the count is huge and substr cuts it at the end of the text.
        found.push_back(text.substr(at, text.find(after, at) - at));
    }
    return found;
}

TEST_F(IconFiles, SvgIsWellFormedWithItsViewBoxAndEveryGradientDefined) {
    const auto bytes =
        readWholeFile(folder_ / apps("scalable") / (std::string(kIconName) + ".svg"));
    ASSERT_TRUE(bytes);
    const std::string svg(bytes->begin(), bytes->end());
    std::string why;
    EXPECT_TRUE(wellFormed(svg, why)) << why;
    EXPECT_NE(svg.find(R"(<svg xmlns="http://www.w3.org/2000/svg")"), std::string::npos);
    EXPECT_NE(svg.find(R"(viewBox="0 0 256 256")"), std::string::npos);

    const auto defined = between(svg, "<linearGradient id=\"", '"');
    const auto used = between(svg, "url(#", ')');
    EXPECT_FALSE(used.empty());
    // As sets, repeated uses count once, and equality works both ways: a reference without a
    // definition fails, and so does a definition nothing uses.
    EXPECT_EQ(std::set(used.begin(), used.end()), std::set(defined.begin(), defined.end()));
    EXPECT_EQ(between(svg, "<path ", '>').size(), iconShapes(256).size());
}

TEST(IconWellFormedCheck, RejectsBrokenDocuments) {
    std::string why;
    // In order: an element left open inside another, crossed nesting, an unquoted value, and a
    // root never closed.
    for (const char* broken :
         {"<svg><path d=\"M0 0\"></svg>", "<svg><g></svg></g>", "<svg width=12></svg>", "<svg>"})
        EXPECT_FALSE(wellFormed(broken, why)) << broken;
    EXPECT_TRUE(wellFormed("<?xml version=\"1.0\"?>\n<svg a=\"1\"><g/><p></p></svg>", why)) << why;
}

// Shapes sharing an edge must cover it completely between them (no
// background showing through a seam), and a contour inside another cuts a
// hole.
TEST(VectorArt, AdjacentShapesLeaveNoSeamAndInnerContoursCutHoles) {
    const Pixel red{1, 0, 0, 1};
    // Sixteen units map to eight pixels, so the shared edge at 5.3 falls at 2.65, inside pixel
    // column 2. Blending two partial covers of 0.65 and 0.35 one over the other would give only
    // about 0.77 there.
    const std::vector<Shape> halves{{{{{0, 0}, {5.3f, 0}, {5.3f, 16}, {0, 16}}}, solid(red)},
                                    {{{{5.3f, 0}, {16, 0}, {16, 16}, {5.3f, 16}}}, solid(red)}};
    const Canvas whole = rasterise(halves, 16, 8, 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_FLOAT_EQ(whole.at(x, y).a, 1) << x << "," << y;

    // Both contours run in the same direction, so the hole must come from the nesting and not from
    // opposite winding. At two units a pixel it spans pixels 2 to 5.
    const Shape ring{{{{0, 0}, {16, 0}, {16, 16}, {0, 16}}, {{4, 4}, {12, 4}, {12, 12}, {4, 12}}},
                     solid(red)};
    const Canvas framed = rasterise({ring}, 16, 8, 4);
    EXPECT_FLOAT_EQ(framed.at(1, 1).a, 1);
    EXPECT_FLOAT_EQ(framed.at(3, 3).a, 0);
    EXPECT_FLOAT_EQ(framed.at(4, 4).a, 0);
    EXPECT_FLOAT_EQ(framed.at(7, 7).a, 1);
}

TEST(VectorArt, GradientRunsFromStartToEndAndHoldsBeyond) {
    const Shape band{{{{0, 0}, {16, 0}, {16, 16}, {0, 16}}},
                     linear({0, 0, 0, 1}, {4, 0}, {1, 1, 1, 1}, {12, 0})};
    const Canvas c = rasterise({band}, 16, 16, 2);
    // Pixel centres 1.5 and 14.5 lie outside the gradient's span of 4 to 12, so the end colours
    // must hold exactly.
    EXPECT_FLOAT_EQ(c.at(1, 5).r, 0);
    EXPECT_NEAR(c.at(8, 5).r, 0.5625f, 0.01f); // the pixel's centre, 8.5, is 4.5 along 8
    EXPECT_FLOAT_EQ(c.at(14, 5).r, 1);
}

} // namespace
} // namespace kk::assets
