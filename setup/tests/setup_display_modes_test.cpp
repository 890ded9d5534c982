/*
 * Checks the list of display modes that setup offers: its order, the text of each line and the
 * case with no display at all. The ordering and duplicate tests feed hand-written modes through
 * the DisplayModeSource interface, so they need no screen, while the last test asks the SDL source
 * itself.
 */
#include "display_modes.h"
#include "sdl_display_modes.h"

#include <QTest>

#include <cstdlib>

using kk::setup::TDisplayMode;

namespace {

// Hands the modes back in the order given, so a different order in the result comes from the code
// under test.
class ListedModes : public kk::setup::DisplayModeSource {
public:
    explicit ListedModes(std::vector<TDisplayMode> m) : modes(std::move(m)) {}
    std::optional<TDisplayMode> desktop;
    std::vector<TDisplayMode> reportedModes() override { return modes; }
    std::optional<TDisplayMode> desktopMode() override { return desktop; }
    std::vector<TDisplayMode> modes;
};

std::vector<std::string> lines(const std::vector<TDisplayMode>& modes) {
    std::vector<std::string> out;
    for (const TDisplayMode& m : modes)
        out.push_back(kk::setup::modeLine(m));
    return out;
}

} // namespace

class DisplayModesTest : public QObject {
    Q_OBJECT
private slots:
    void largestFirstWithoutEightBitModes() {
        // The 8 bpp mode drops out, then size decides, then depth, then refresh rate: 1024 x 768
        // at 32 bpp and 60 Hz comes before the same size at 16 bpp and 75 Hz.
        ListedModes display({{640, 480, 8, 60},
                             {1024, 768, 16, 60},
                             {640, 480, 32, 60},
                             {1024, 768, 32, 60},
                             {1024, 768, 16, 75},
                             {1024, 768, 32, 75}});
        const std::vector<std::string> expected{
            "1024 x  768     32 bpp      75 Hz", "1024 x  768     32 bpp      60 Hz",
            "1024 x  768     16 bpp      75 Hz", "1024 x  768     16 bpp      60 Hz",
            " 640 x  480     32 bpp      60 Hz"};
        QCOMPARE(lines(kk::setup::PobierzListeTrybowGraficznych(display)), expected);
    }

    void modeReportedTwiceIsListedTwice() {
        // The equal modes are apart in the input and end up side by side, so neither sorting nor
        // listing may merge them.
        ListedModes display({{800, 600, 32, 60}, {1920, 1080, 32, 60}, {800, 600, 32, 60}});
        const std::vector<TDisplayMode> expected{
            {1920, 1080, 32, 60}, {800, 600, 32, 60}, {800, 600, 32, 60}};
        QCOMPARE(kk::setup::PobierzListeTrybowGraficznych(display), expected);
    }

    void numbersAreRightAlignedInTheirColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("bpp");
        QTest::addColumn<int>("hz");
        QTest::addColumn<QString>("line");
        // Width and height each fill four characters, so 320 gets one leading space and 3840 none.
        // A number wider than its column pushes the rest to the right instead of being cut.
        QTest::newRow("small") << 320 << 200 << 16 << 5 << " 320 x  200     16 bpp       5 Hz";
        QTest::newRow("full") << 3840 << 2160 << 32 << 144 << "3840 x 2160     32 bpp     144 Hz";
        QTest::newRow("too wide widens")
            << 10240 << 4320 << 32 << 1000 << "10240 x 4320     32 bpp     1000 Hz";
    }
    void numbersAreRightAlignedInTheirColumns() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, bpp);
        QFETCH(int, hz);
        QFETCH(QString, line);
        QCOMPARE(QString::fromStdString(kk::setup::modeLine({width, height, bpp, hz})), line);
    }

    // An SDL_VIDEODRIVER left in the environment must not bring in the
    // offscreen driver, whose invented modes belong to no display.
    void noDisplayListsNothing() {
        // These changes last for the rest of the process. Qt Test runs the slots in declaration
        // order, so no other test follows this one.
        qunsetenv("DISPLAY");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("SDL_VIDEODRIVER", "offscreen");
        kk::setup::SdlDisplayModeSource sdl;
        QVERIFY(sdl.reportedModes().empty());
        QVERIFY(!sdl.desktopMode());
    }
};

QTEST_GUILESS_MAIN(DisplayModesTest)
#include "setup_display_modes_test.moc"
