/*
 * Checks the platform layer's calculations and the little it shows by itself. Pointer mapping,
 * mode matching, window fitting and the choice of video driver are plain functions, run over
 * tables of cases. SdlInput is fed taps and clicks directly, without SDL events. The wait window
 * is drawn under SDL's offscreen driver and its pixels are read back, and the message boxes are
 * judged by their log file and by what reaches stderr. The text helpers before the last test
 * measure its lines in UTF-8 characters, not bytes.
 */
#include "kk/platform/display_mode.h"
#include "kk/platform/message_boxes.h"
#include "kk/platform/pointer.h"
#include "kk/platform/sdl_input.h"
#include "kk/platform/video_start.h"
#include "kk/platform/wait_window.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace kk::platform;

TEST(Pointer, MapsClientPixelsOntoTheMenuPlane) {
    struct Case {
        int x, y, w, h;
        double menuX, menuY;
    };
    // The plane is 800 wide and 480 high with y running upwards. x becomes x * 800 / w and y
    // becomes 480 less y * 480 / h, with the scaled values rounded: {5, 1, 16, 32} gives 250 and
    // 480 - 15 = 465. Points outside the window are not clamped, as the zero size shows.
    const Case cases[] = {
        {0, 0, 800, 600, 0, 480},       // top left is the top of the plane
        {800, 600, 800, 600, 800, 0},   // bottom right corner
        {400, 300, 800, 600, 400, 240}, // centre
        {1, 1, 1024, 768, 1, 479},      // 0.78 and 0.625 round to 1
        {3, 5, 1280, 1024, 2, 478},     // 1.875 -> 2; 2.34 -> 2
        {5, 1, 16, 32, 250, 465},       // small windows scale up
        {10, 10, 0, 0, 8000, -4320},    // a zero size counts as 1
    };
    for (const Case& c : cases) {
        const MenuPoint p = mapPointer(c.x, c.y, c.w, c.h);
        EXPECT_EQ(p.x, c.menuX) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.menuY) << c.x << "," << c.y << " in " << c.w << "x" << c.h;
    }
    // 2.5 rounds to 2, 3.5 to 4 (half to even), not always up.
    EXPECT_EQ(mapPointer(1, 0, 320, 1).x, 2);
    EXPECT_EQ(mapPointer(7, 0, 1600, 1).x, 4);
}

TEST(SdlInput, TapsAndClicksBetweenTwoTicksReachExactlyOneTick) {
    // No key is held in SDL's state: only the taps count.
    SdlInput input;
    // A is tapped twice and must still count as one key, which the count of two held keys below
    // confirms.
    input.keyWentDown(SDL_SCANCODE_A);
    input.keyWentDown(SDL_SCANCODE_UP);
    input.keyWentDown(SDL_SCANCODE_A);
    // The middle button must show up neither as a left nor as a right click.
    input.buttonWentDown(MouseButton::Middle);
    input.buttonWentDown(MouseButton::Left);
    input.buttonWentDown(MouseButton::Left); // two clicks before a tick are one
    input.pointerMovedTo(200, 150, 800, 600);
    const kk::shell::TickInput first = input.next(kk::shell::KeySnapshot{});
    EXPECT_TRUE(first.held[30] && first.pressed[30]);   // A
    EXPECT_TRUE(first.held[200] && first.pressed[200]); // Up, an extended key
    EXPECT_EQ(std::count(first.held.begin(), first.held.end(), true), 2);
    EXPECT_TRUE(first.leftClicked);
    EXPECT_FALSE(first.rightClicked);
    EXPECT_EQ(first.pointerX, 200);
    // 150 of 600 pixels down is 120 of 480, and 480 - 120 = 360.
    EXPECT_EQ(first.pointerY, 360);

    // The first tick used up the taps and clicks. Only the snapshot speaks now, so Up is gone and
    // A is held without being new.
    kk::shell::KeySnapshot held{};
    held[30] = true; // A still down in SDL's state: held, no longer new
    const kk::shell::TickInput second = input.next(held);
    EXPECT_TRUE(second.held[30]);
    EXPECT_FALSE(second.pressed[30]);
    EXPECT_FALSE(second.held[200]);
    EXPECT_FALSE(second.leftClicked);
    EXPECT_EQ(second.pointerY, 360) << "the pointer stays where it was";
}

TEST(DisplayMode, AvailableOnlyWhenListedExactly) {
    // A rate of 0 stands for unknown on either side and then matches any rate. Width, height and
    // depth must always be equal.
    const std::vector<DisplayMode> listed = {
        {1920, 1080, 32, 60}, {1280, 1024, 32, 75}, {1024, 768, 16, 60}, {800, 600, 32, 0}};
    struct Case {
        DisplayMode requested;
        bool available;
    };
    const Case cases[] = {
        {{1920, 1080, 32, 60}, true},  {{1920, 1080, 32, 0}, true}, // requested rate unknown
        {{1920, 1080, 32, 75}, false},                              // rate differs, both known
        {{1920, 1080, 24, 60}, false},                              // depth differs
        {{1920, 1200, 32, 60}, false},                              // height differs
        {{1024, 768, 32, 60}, false},                               // only 16 bits listed
        {{1024, 768, 16, 60}, true},   {{800, 600, 32, 85}, true},  // the display's rate is unknown
        {{640, 480, 32, 60}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeAvailable(listed, c.requested), c.available)
            << c.requested.width << "x" << c.requested.height << "x" << c.requested.bitsPerPixel
            << "@" << c.requested.refreshRate;
    // With no modes listed nothing is available.
    EXPECT_FALSE(modeAvailable({}, {800, 600, 32, 60}));
}

TEST(DisplayMode, AWindowTooLargeForTheDesktopShrinksKeepingItsAspect) {
    struct Case {
        WindowSize window, limit, fitted;
    };
    // Both sides are scaled by the smaller ratio and fractions are dropped: for 2560 x 1440 in
    // 1920 x 1040 the height's 1040 / 1440 is the smaller, and 2560 times it is 1848.9, so 1848. A
    // window that fits is never enlarged.
    const Case cases[] = {
        {{2560, 1440}, {1920, 1040}, {1848, 1040}}, // the height is tighter
        {{2560, 1440}, {1920, 1200}, {1920, 1080}}, // the width is
        {{1600, 1200}, {1280, 1024}, {1280, 960}},
        {{800, 600}, {1920, 1040}, {800, 600}},     // fits: unchanged
        {{1920, 1040}, {1920, 1040}, {1920, 1040}}, // exactly
        {{800, 600}, {0, 0}, {800, 600}},           // no desktop known
    };
    for (const Case& c : cases)
        EXPECT_EQ(fitInside(c.window, c.limit), c.fitted)
            << c.window.width << "x" << c.window.height << " in " << c.limit.width << "x"
            << c.limit.height;
}

// The frame the window manager draws counts against the desktop: a window as
// large as the screen is made smaller by it, not pushed off the bottom.
TEST(DisplayMode, AWindowIsFittedIntoTheDesktopLessItsFrame) {
    struct Case {
        const char* what;
        WindowSize window;
        DesktopArea usable;
        WindowFrame frame;
        std::optional<WindowPlacement> placed;
    };
    // 23 pixels on top, 4 below and 1 at each side, so a desktop of 1920 x 1080 leaves 1918 x 1053
    // for the window's contents.
    const WindowFrame openbox{23, 1, 4, 1};
    // The placement is that of the contents, inside the frame, and the room left over is shared
    // equally. In the first case the height gives 1053 and the width 1920 * 1053 / 1080 = 1872; x
    // is 1 + (1918 - 1872) / 2 = 24 and y is the frame's 23. With the panel, y is 32 + 23 = 55. No
    // placement means that the window stays as it is, also where the frame leaves no room.
    const Case cases[] = {
        {"the screen's size",
         {1920, 1080},
         {0, 0, 1920, 1080},
         openbox,
         WindowPlacement{24, 23, {1872, 1053}}},
        {"a panel above",
         {1920, 1080},
         {0, 32, 1920, 1048},
         openbox,
         WindowPlacement{52, 55, {1815, 1021}}},
        {"fits with its frame", {1280, 720}, {0, 0, 1920, 1080}, openbox, std::nullopt},
        {"fits exactly with its frame", {1918, 1053}, {0, 0, 1920, 1080}, openbox, std::nullopt},
        {"one pixel too high",
         {1918, 1054},
         {0, 0, 1920, 1080},
         openbox,
         WindowPlacement{2, 23, {1916, 1053}}},
        {"no frame", {1920, 1080}, {0, 0, 1920, 1080}, {}, std::nullopt},
        {"no frame, too large",
         {2048, 1024},
         {0, 0, 1024, 768},
         {},
         WindowPlacement{0, 128, {1024, 512}}},
        {"a frame as large as the desktop", {800, 600}, {0, 0, 10, 10}, {5, 5, 5, 5}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeInDesktop(c.window, c.usable, c.frame), c.placed) << c.what;
}

TEST(VideoStart, DriversThatShowNothingOnlyWhenAskedFor) {
    struct Case {
        const char* chosen;
        const char* requested;
        bool usable;
    };
    // The request is a comma-separated list compared without regard to case. "offscreen" and
    // "dummy" must be named in it themselves; asking for one does not allow the other. Without a
    // chosen driver nothing is usable.
    const Case cases[] = {
        {"x11", nullptr, true},
        {"wayland", "x11,wayland", true},
        {"offscreen", nullptr, false},
        {"offscreen", "", false},
        {"offscreen", "x11", false},
        {"offscreen", "offscreen", true},
        {"offscreen", "x11,offscreen", true},
        {"dummy", "DUMMY", true},
        {"dummy", "offscreen", false},
        {nullptr, "x11", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(videoDriverUsable(c.chosen, c.requested), c.usable)
            << (c.chosen ? c.chosen : "none") << " for " << (c.requested ? c.requested : "none");
}

TEST(WaitWindow, WhiteBoldTextCentredOnBlack) {
    // The hint must be set before the video subsystem starts, because the driver is chosen there.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        // The inner block destroys the window before the video subsystem is shut down below.
        WaitWindow wait;
        ASSERT_NE(wait.window(), nullptr);
        int w = 0, h = 0;
        SDL_GetWindowSize(wait.window(), &w, &h);
        EXPECT_EQ(w, 241);
        EXPECT_EQ(h, 51);
        EXPECT_TRUE(SDL_GetWindowFlags(wait.window()) & SDL_WINDOW_BORDERLESS);
        EXPECT_TRUE(SDL_GetWindowFlags(wait.window()) & SDL_WINDOW_ALWAYS_ON_TOP);
        SDL_Surface* surface = SDL_GetWindowSurface(wait.window());
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(SDL_LockSurface(surface), 0);
        // left and right start at the opposite edges, so the first white pixel sets both.
        int white = 0, black = 0, other = 0, left = w, right = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Uint32 pixel = 0;
                // Copies just the bytes one pixel has in this surface's format into a zeroed
                // value, and so needs no particular alignment. Rows are found by pitch, which may
                // be more than the width times the pixel size.
                std::memcpy(&pixel,
                            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                                x * surface->format->BytesPerPixel,
                            surface->format->BytesPerPixel);
                Uint8 r, g, b;
                SDL_GetRGB(pixel, surface->format, &r, &g, &b);
                if (r == 0 && g == 0 && b == 0) {
                    ++black;
                } else if (r > 240 && g > 240 && b > 240) {
                    ++white;
                    left = std::min(left, x);
                    right = std::max(right, x);
                } else {
                    // A grey pixel adds 1 and a coloured one 1000, so a single coloured pixel is
                    // enough to fail the limit of 1000 below.
                    other += r == g && g == b ? 1 : 1000; // only grey edges
                }
            }
        SDL_UnlockSurface(surface);
        EXPECT_GT(black, w * h / 2);
        EXPECT_GT(white, 200) << "the text is drawn";
        EXPECT_LT(other, 1000) << "white on black, no colour";
        // The middle between the outermost white columns may lie at most 3 pixels from 120.5, half
        // of the width of 241.
        EXPECT_NEAR((left + right) / 2.0, w / 2.0, 3) << "centred";
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), which gives one per
// character: the two bytes of "ł" count as 1.
std::size_t characters(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// No character split: every sequence starts with a lead byte and is whole.
bool wholeCharacters(const std::string& utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length of the sequence; 0 marks a continuation byte where a
        // character should start, as after a cut through a letter.
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        // This check comes before the loop over the following bytes, so that a sequence cut off at
        // the end is never read past it.
        if (length == 0 || i + length > utf8.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Gives at least one line, even for an empty text, so front() and back() may be used on the
// result. A newline at the end gives an empty last line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST(MessageBoxes, ATextTooLongForABoxIsCutWithAMarkAndGoesWholeToTheTerminal) {
    const std::string path =
        "Cannot read /" + std::string(6000, 'd') + "/Kostkarka.kfg: No such file or directory";
    std::string manyLines = "line 0";
    for (int i = 1; i < 200; ++i)
        manyLines += "\nline " + std::to_string(i);
    // 3,000 letters of two bytes each without a space or newline: a limit counted in bytes, or a
    // cut at any odd byte, would show here.
    std::string polish;
    for (int i = 0; i < 3000; ++i)
        polish += "\xc5\x82"; // ł
    const struct {
        const char* what;
        std::string text;
        bool cut;
    } cases[] = {
        {"a message of the game", "Błąd podczas zapisu pliku rekordów!", false},
        {"a 6,000-character path", path, true},
        {"200 lines", manyLines, true},
        {"Polish letters", polish, true},
    };
    // The process number keeps test programs running at the same time from sharing a log.
    const std::filesystem::path log = std::filesystem::temp_directory_path() /
                                      ("kk_boxes_" + std::to_string(::getpid()) + ".log");
    SdlMessageBoxes boxes({log.string(), true});
    for (const auto& c : cases)
        for (const bool question : {false, true}) {
            // Removed before each box, so that what is read back comes from this box alone.
            std::filesystem::remove(log);
            testing::internal::CaptureStderr();
            if (question)
                boxes.askYesNo("Error", c.text, kk::shell::MessageIcon::Warning);
            else
                boxes.show("Error", c.text, kk::shell::MessageIcon::Error);
            const std::string terminal = testing::internal::GetCapturedStderr();
            std::ifstream in(log, std::ios::binary);
            const std::string logged{std::istreambuf_iterator<char>(in), {}};
            ASSERT_TRUE(logged.starts_with("Error|") && logged.ends_with("\n")) << c.what;
            // Takes off the 6 characters of "Error|" in front and the newline at the end, 7 in
            // all.
            const std::string shown = logged.substr(6, logged.size() - 7);
            if (!c.cut) {
                // A text that fits is shown unchanged and is not repeated on the terminal.
                EXPECT_EQ(shown, c.text) << c.what;
                EXPECT_EQ(terminal, "") << c.what;
                continue;
            }
            const std::vector<std::string> lines = linesOf(shown);
            EXPECT_LE(lines.size(), kMessageBoxLines) << c.what;
            for (const std::string& line : lines) {
                // The limit is in characters, so a line of Polish letters may take twice as many
                // bytes.
                EXPECT_LE(characters(line), kMessageBoxLineLength) << c.what;
                EXPECT_TRUE(wholeCharacters(line)) << c.what;
            }
            // The mark must stand on a line of its own, since whole lines are compared.
            EXPECT_NE(std::find(lines.begin(), lines.end(), kMessageCutMark), lines.end())
                << c.what;
            // The start and the end stay: a path's reason stands at its end.
            EXPECT_TRUE(c.text.starts_with(lines.front())) << c.what;
            EXPECT_TRUE(c.text.ends_with(lines.back())) << c.what;
            // What the box leaves out can still be read on the terminal, where the text appears
            // unbroken.
            EXPECT_NE(terminal.find(c.text), std::string::npos) << c.what;
        }
    std::filesystem::remove(log);
}
