/*
 * Builds TGA files byte by byte in memory and checks what DecodeTGA makes of them: pixels in
 * red-green-blue order, or an error with an exact message and caption. The helpers header,
 * operator+ and repeat put a file together from an 18-byte header and its pixel data or packets.
 * Separate tables cover the run-length packets and the failures, whose messages show how far the
 * decoder got. LoadTGA is tested last, on a file written to the temporary directory and on a path
 * that does not exist.
 */
#include "kk/presentation/tga_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kk::presentation {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Width and height are stored low byte first, so 65535 becomes 255, 255. The other bytes stay 0,
// among them the length of the optional ID field, so the pixel data follows directly after byte
// 17.
Bytes header(std::uint8_t type, int width, int height, std::uint8_t bits) {
    Bytes b(18, 0);
    b[2] = type;
    b[12] = static_cast<std::uint8_t>(width);
    b[13] = static_cast<std::uint8_t>(width >> 8);
    b[14] = static_cast<std::uint8_t>(height);
    b[15] = static_cast<std::uint8_t>(height >> 8);
    b[16] = bits;
    return b;
}

// The left side is taken by value and extended, so header, packets and pixels can be chained in
// one expression without changing the originals.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes repeat(const Bytes& b, int n) {
    Bytes out;
    for (int i = 0; i < n; ++i)
        out = out + b;
    return out;
}

TEST(LoadTGA, UncompressedPixelsComeOutAsRGBAInFileRowOrder) {
    // Two rows of one pixel: the first stored row stays first.
    auto image = DecodeTGA(header(2, 1, 2, 32) + Bytes{10, 20, 30, 40, 1, 2, 3, 4});
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->format, kFormatRGBA);
    EXPECT_EQ(image->bitsPerPixel, 32u);
    EXPECT_EQ(image->width, 1);
    EXPECT_EQ(image->height, 2);
    // The file stores blue first: 10, 20, 30, 40 comes out as 30, 20, 10, 40, with red and blue
    // exchanged and alpha left in place.
    EXPECT_EQ(image->data, (Bytes{30, 20, 10, 40, 3, 2, 1, 4}));

    auto rgb = DecodeTGA(header(2, 2, 1, 24) + Bytes{10, 20, 30, 7, 8, 9, 99});
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->format, kFormatRGB);
    EXPECT_EQ(rgb->data, (Bytes{30, 20, 10, 9, 8, 7})); // the extra byte is not read
}

// The packets are given without a header; the test adds one for an image one row high and as wide
// as pixels says.
struct RunLengthCase {
    const char* name;
    int pixels;
    Bytes packets;
    Bytes expected; // 24-bit pixels, R G B
};

void PrintTo(const RunLengthCase& c, std::ostream* os) {
    *os << c.name;
}

class RunLength : public testing::TestWithParam<RunLengthCase> {};

TEST_P(RunLength, ExpandsPackets) {
    const auto& c = GetParam();
    auto image = DecodeTGA(header(10, c.pixels, 1, 24) + c.packets);
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->data, c.expected);
}

// A packet byte below 128 announces that many plus one stored pixels; from 128 up, one stored
// pixel is repeated the byte less 127 times. So 127 carries 128 pixels, 128 repeats once and 255
// repeats 128 times. In rawThenRun, 0 brings one pixel and 129 two, which fills the width of 3.
INSTANTIATE_TEST_SUITE_P(
    LoadTGA, RunLength,
    testing::Values(
        RunLengthCase{"run128RepeatsOnce", 1, {128, 1, 2, 3}, {3, 2, 1}},
        RunLengthCase{"run255Repeats128Times", 128, {255, 1, 2, 3}, repeat({3, 2, 1}, 128)},
        RunLengthCase{"raw0CarriesOne", 1, {0, 1, 2, 3}, {3, 2, 1}},
        RunLengthCase{"raw127Carries128", 128, Bytes{127} + repeat({1, 2, 3}, 128),
                      repeat({3, 2, 1}, 128)},
        RunLengthCase{"rawThenRun", 3, {0, 1, 2, 3, 129, 4, 5, 6}, {3, 2, 1, 6, 5, 4, 6, 5, 4}}),
    [](const auto& p) { return std::string(p.param.name); });

// At 32 bits a packet's pixel has four bytes, and the repeat must copy the fourth as well.
TEST(LoadTGA, RunLengthKeepsAlphaAt32Bits) {
    auto image = DecodeTGA(header(10, 2, 1, 32) + Bytes{129, 10, 20, 30, 40});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->data, (Bytes{30, 20, 10, 40, 30, 20, 10, 40}));
}

struct FailureCase {
    const char* name;
    Bytes file;
    std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class Failure : public testing::TestWithParam<FailureCase> {};

// The result must be empty before the error may be read, hence the ASSERT ahead of the
// comparisons.
TEST_P(Failure, GivesTheMessage) {
    const auto& c = GetParam();
    auto image = DecodeTGA(c.file);
    ASSERT_FALSE(image);
    EXPECT_EQ(image.error().message, c.message);
    EXPECT_EQ(image.error().caption, "ERROR");
}

// Sizes are chosen just past each limit. The header is read as 12 bytes and then 6: 11 bytes fail
// the first part and 15 the second. A 2 x 2 image of 24 bits needs 12 bytes and gets 11. In
// noPacketHeader the run fills one of two pixels and the data ends where the next packet should
// start. In runPastTheEnd, 130 asks for three pixels where two fit, which is refused although the
// packet itself is complete.
INSTANTIATE_TEST_SUITE_P(
    LoadTGA, Failure,
    testing::Values(FailureCase{"empty", {}, "Could not read file header"},
                    FailureCase{"shortHeader", Bytes(11, 0), "Could not read file header"},
                    FailureCase{"noInfoHeader", Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1},
                                "Could not read info header"},
                    FailureCase{"sixteenBits", header(2, 1, 1, 16) + Bytes{0, 0},
                                "Invalid texture information"},
                    FailureCase{"zeroWidth", header(2, 0, 1, 24), "Invalid texture information"},
                    FailureCase{"zeroHeight", header(10, 1, 0, 32), "Invalid texture information"},
                    FailureCase{"uncompressedTruncated", header(2, 2, 2, 24) + Bytes(11, 0),
                                "Could not read image data"},
                    // 65535 x 65535 x 4 bytes is refused before anything is allocated.
                    FailureCase{"hugeUncompressed", header(2, 65535, 65535, 32),
                                "Could not allocate memory for image"},
                    FailureCase{"hugeRunLength",
                                header(10, 65535, 65535, 32) + Bytes{255, 1, 2, 3, 4},
                                "Could not allocate memory for image"},
                    FailureCase{"noPacketHeader", header(10, 2, 1, 24) + Bytes{128, 1, 2, 3},
                                "Could not read RLE header"},
                    FailureCase{"rawPacketCut", header(10, 2, 1, 24) + Bytes{1, 1, 2, 3, 4},
                                "Could not read image data"},
                    FailureCase{"runPacketCut", header(10, 2, 1, 24) + Bytes{129, 1, 2},
                                "Could not read from file"},
                    FailureCase{"runPastTheEnd", header(10, 2, 1, 24) + Bytes{130, 1, 2, 3},
                                "Too many pixels read"},
                    FailureCase{"rawPastTheEnd", header(10, 1, 1, 24) + Bytes{1, 1, 2, 3, 4, 5, 6},
                                "Too many pixels read"}),
    [](const auto& p) { return std::string(p.param.name); });

// Only types 2 and 10 are decoded. The type goes into the message as a number, since to_string
// takes the byte as an int, and the caption differs from that of the other failures.
TEST(LoadTGA, OtherImageTypesNameTheirType) {
    for (std::uint8_t type : {0, 1, 3, 9, 11, 255}) {
        auto image = DecodeTGA(header(type, 1, 1, 24) + Bytes{1, 2, 3});
        ASSERT_FALSE(image);
        EXPECT_EQ(image.error().message,
                  "TGA file be type 2 or type 10\r\nJest=" + std::to_string(type));
        EXPECT_EQ(image.error().caption, "Invalid Image");
    }
}

// The raw packet 2 brings 3 pixels and the run 139 brings 12, exactly the 5 x 3 = 15 needed. No
// byte is spare, so cutting even the last one has to fail.
TEST(LoadTGA, EveryTruncationOfAFileFailsCleanly) {
    Bytes file = header(10, 5, 3, 32) + Bytes{2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} +
                 Bytes{139, 9, 9, 9, 9};
    // Without this check the loop below would also pass if the full file were itself unreadable.
    ASSERT_TRUE(DecodeTGA(file));
    for (std::size_t n = 0; n < file.size(); ++n)
        EXPECT_FALSE(DecodeTGA(Bytes(file.begin(), file.begin() + n))) << n;
}

TEST(LoadTGA, ReadsFilesAndNamesAMissingOne) {
    const auto path = std::filesystem::path(testing::TempDir()) / "kk_tga_test.tga";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // One 24-bit pixel is enough here, as the decoding has its own tests; this one shows that
        // the bytes on disk reach the decoder unchanged.
        Bytes file = header(2, 1, 1, 24) + Bytes{1, 2, 3};
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    auto image = LoadTGA(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->data, (Bytes{3, 2, 1}));
    std::filesystem::remove(path);

    auto missing = LoadTGA("dane/no-such-texture.tga");
    ASSERT_FALSE(missing);
    // The comparison covers message and caption together, and the path appears in the message as
    // it was passed in.
    EXPECT_EQ(missing.error(),
              (LoadError{"Nie mozna otworzyc tekstury! dane/no-such-texture.tga", "ERROR"}));
}

} // namespace
} // namespace kk::presentation
