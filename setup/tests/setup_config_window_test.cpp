#include "setup_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

using namespace kk;
using namespace kk::setup;
using namespace kk::setup::test;

namespace {

// A file whose every field differs from the defaults, the fields the window
// does not show included, and whose mode is the second one the fixture lists.
Bytes unusualFile() {
    TSettings s;
    s.screenWidth = 1024;
    s.screenHeight = 768;
    s.colourDepth = 32;
    s.refreshRate = 60;
    s.fullScreen = 1;
    s.brightness = 3;
    s.soundOutput = 0;
    s.soundVolume = 11;
    s.musicVolume = 7;
    s.blocksLook = 1;
    s.playerName = "\xAF\xF3\xB3w \x8C\x9F"; // Polish letters in Windows-1250
    s.viewIndex = 4;
    // 1e300 does not fit a float, and -0.0 compares equal to 0.0 although its bits differ. The
    // byte comparison after a save therefore notices a value that lost range or sign on its way
    // through the window.
    s.viewAdjust = {-1.5, 2.25, 1e300, -0.0, 42.0};
    s.optSmallWell = 0;
    s.optRotateAxis = 0;
    s.optSlowShow = 0;
    s.optBlockGrid = 2;
    s.optLevelColouring = 1;
    s.optBlockSet = 3;
    s.optStartLevel = 9;
    s.optWellWidth = 7;
    s.optWellDepth = 11;
    s.optWellHeight = 19;
    s.optWellFilling = 4;
    s.optBonuses = 0;
    KeyBindings keys{};
    // Action 0 gets 100 and action 22 gets 122; as no code repeats, a shifted or swapped key
    // cannot pass unseen.
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<std::uint8_t>(100 + i);
    return encodeConfig(s, keys);
}

QString keyText(const TForm1& window, int action) {
    return window.keyButtons[static_cast<std::size_t>(action)]->text();
}

QStringList allKeyTexts(const TForm1& window) {
    QStringList texts;
    for (int i = 0; i < kActionCount; ++i)
        texts << keyText(window, i);
    return texts;
}

// Listed in action order, so index 4 is Q and index 10 is Space. The texts are written out, not
// derived from the default codes, so a wrong default or a wrong key name fails.
const QStringList kDefaultKeyTexts{
    "Arrow Up", "Arrow Down", "Arrow Left", "Arrow Right", "Q",         "A",     "W",     "S",
    "E",        "D",          "Space",      "Z",           "Left Ctrl", "num -", "num +", "*",
    "Tab",      "F1",         "F2",         "F3",          "F4",        "F5",    "F6"};

} // namespace

class ConfigWindowTest : public QObject {
    Q_OBJECT
private slots:
    void withoutFileShowsTheDefaultsAndSavesThem() {
        SetupFixture f;
        auto window = f.open();
        QCOMPARE(window->cbtrybgraf->count(), 3); // the 8-bit mode is not offered
        // The default mode is on the fixture's list and is selected although larger modes stand
        // above it.
        QCOMPARE(window->cbtrybgraf->currentText(), QString(" 800 x  600     32 bpp      75 Hz"));
        QVERIFY(!window->chfullscreen->isChecked());
        QCOMPARE(window->TrJasnosc->value(), 0);
        QCOMPARE(window->cbdzwiek->currentText(), QString("Directsound"));
        QCOMPARE(window->TrVolDzw->value(), 25);
        QCOMPARE(window->cbKlocki->currentText(), QString("Blocks look: normal (slower)"));
        QCOMPARE(allKeyTexts(*window), kDefaultKeyTexts);
        QVERIFY(!std::filesystem::exists(f.configPath)); // reading creates nothing

        QTest::mouseClick(window->btnok, Qt::LeftButton);
        QCOMPARE(readBytes(f.configPath), encodeConfig(defaultSettings(), defaultKeyBindings()));
        // The comparison above uses encodeConfig on the expected side and would not notice a
        // change in the encoding itself; the fixed size catches one that makes the file longer or
        // shorter.
        QCOMPARE(readBytes(f.configPath)->size(), std::size_t{159});
        QVERIFY(f.messages.shown.empty());
        QVERIFY(!window->isVisible());
    }

    // The stored mode is selected where the display lists it, and offered
    // first, as it is, where it does not.
    void storedModeIsSelectedAndOfferedWhenNotListed_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("refresh");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("count");
        QTest::newRow("listed") << 1024 << 60 << 1 << 4;
        QTest::newRow("listed twice: the first") << 800 << 75 << 2 << 4;
        QTest::newRow("other refresh rate") << 1024 << 75 << 0 << 5;
        QTest::newRow("not listed") << 1600 << 60 << 0 << 5;
    }
    void storedModeIsSelectedAndOfferedWhenNotListed() {
        QFETCH(int, width);
        QFETCH(int, refresh);
        QFETCH(int, selected);
        QFETCH(int, count);
        SetupFixture f;
        f.modes.modes.push_back({800, 600, 32, 75});
        TSettings s;
        s.screenWidth = width;
        s.screenHeight = width == 800 ? 600 : 768;
        s.refreshRate = refresh;
        writeBytes(f.configPath, encodeConfig(s, defaultKeyBindings()));
        auto window = f.open();
        QCOMPARE(window->cbtrybgraf->currentIndex(), selected);
        QCOMPARE(window->cbtrybgraf->count(), count);
        QCOMPARE(window->modeList()[static_cast<std::size_t>(selected)],
                 (TDisplayMode{s.screenWidth, s.screenHeight, 32, refresh}));
    }

    // A display that lists only its own size at an unknown rate (a virtual
    // one): opening and saving writes the file as it was, windowed or not.
    void savingWithoutTouchingTheModeKeepsTheFile_data() {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("windowed") << false;
        QTest::newRow("full screen") << true;
    }
    void savingWithoutTouchingTheModeKeepsTheFile() {
        QFETCH(bool, fullScreen);
        SetupFixture f;
        f.modes.modes = {{1600, 1000, 32, 0}};
        f.modes.desktop = TDisplayMode{1600, 1000, 32, 0};
        TSettings s = defaultSettings(); // 800 x 600, 32 bpp, 75 Hz
        s.fullScreen = fullScreen ? 1 : 0;
        const Bytes original = encodeConfig(s, defaultKeyBindings());
        writeBytes(f.configPath, original);
        auto window = f.open();
        QCOMPARE(window->cbtrybgraf->currentIndex(), 0);
        QCOMPARE(window->cbtrybgraf->currentText(), QString(" 800 x  600     32 bpp      75 Hz"));
        QTest::mouseClick(window->btnok, Qt::LeftButton);
        QCOMPARE(readBytes(f.configPath), original);
    }

    // Windowed play offers the common window sizes that fit the desktop among
    // the display's modes; full screen only the display's modes (and the
    // stored one). A line both lists hold stays chosen across the box.
    void windowedPlayOffersTheWindowSizesThatFit() {
        SetupFixture f;
        f.modes.modes = {{1600, 1000, 32, 0}, {1024, 768, 32, 60}};
        f.modes.desktop = TDisplayMode{1600, 1000, 32, 0};
        TSettings s = defaultSettings();
        s.screenWidth = 1280;
        s.screenHeight = 1024; // taller than the desktop: still offered, as stored
        writeBytes(f.configPath, encodeConfig(s, defaultKeyBindings()));
        auto window = f.open();
        QStringList lines;
        for (int i = 0; i < window->cbtrybgraf->count(); ++i)
            lines << window->cbtrybgraf->itemText(i).simplified();
        QCOMPARE(lines, QStringList({"1280 x 1024 32 bpp 75 Hz", "1600 x 1000 32 bpp 0 Hz",
                                     "1600 x 900 32 bpp 75 Hz", "1440 x 900 32 bpp 75 Hz",
                                     "1366 x 768 32 bpp 75 Hz", "1280 x 800 32 bpp 75 Hz",
                                     "1280 x 720 32 bpp 75 Hz", "1024 x 768 32 bpp 60 Hz",
                                     "1024 x 600 32 bpp 75 Hz", "800 x 600 32 bpp 75 Hz",
                                     "640 x 480 32 bpp 75 Hz"}));
        window->cbtrybgraf->setCurrentIndex(7); // 1024 x 768, a display mode
        window->chfullscreen->setChecked(true);
        QCOMPARE(window->cbtrybgraf->count(), 3);
        QCOMPARE(window->cbtrybgraf->currentText().simplified(),
                 QString("1024 x 768 32 bpp 60 Hz"));
        window->chfullscreen->setChecked(false);
        window->cbtrybgraf->setCurrentIndex(6); // 1280 x 720, a window size only
        QVERIFY(window->zapiszkfg());
        QCOMPARE(window->settings().screenWidth, 1280);
        QCOMPARE(window->settings().screenHeight, 720);
        window->chfullscreen->setChecked(true);
        QCOMPARE(window->cbtrybgraf->currentText().simplified(),
                 QString("1280 x 1024 32 bpp 75 Hz"));
    }

    // A display that does not know its rate lists 0 Hz; the file keeps the
    // stored rate then, or 60 when the stored one is 0 as well.
    void aRefreshRateOfZeroIsNeverWritten_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("written");
        QTest::newRow("stored rate kept") << 75 << 75;
        QTest::newRow("stored rate zero") << 0 << 60;
    }
    void aRefreshRateOfZeroIsNeverWritten() {
        QFETCH(int, stored);
        QFETCH(int, written);
        SetupFixture f;
        f.modes.modes = {{1600, 1000, 32, 0}};
        TSettings s = defaultSettings();
        s.refreshRate = stored;
        writeBytes(f.configPath, encodeConfig(s, defaultKeyBindings()));
        for (int line : {0, 1}) { // the stored mode, then the display's
            auto window = f.open();
            window->cbtrybgraf->setCurrentIndex(line);
            QVERIFY(window->zapiszkfg());
            QCOMPARE(window->settings().refreshRate, written);
        }
        QCOMPARE(readGameConfig(f.configPath)->settings.screenWidth, 1600);
    }

    // Files the tool may meet: whatever could not be read keeps its default.
    void badFilesOpenWithDefaultsForWhatIsMissing_data() {
        // An empty optional means that no file is written at all, which is a different case from a
        // file of zero bytes.
        QTest::addColumn<std::optional<Bytes>>("file");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("volume");
        QTest::addColumn<QString>("firstKey");
        QTest::addColumn<QString>("lastKey");

        Bytes full = unusualFile(); // brightness 3, volume 11, keys 100.. ("#100", ...)
        auto cut = [&](std::size_t n) { return Bytes(full.begin(), full.begin() + n); };
        // The first 99 bytes are followed by a name length far beyond the data and a single byte
        // of name. Brightness and volume lie before that point and are still read; the keys lie
        // after it and keep their defaults.
        Bytes hugeName = cut(99);
        for (int b : {0xFF, 0xFF, 0xFF, 0x7F, 0x41})
            hugeName.push_back(static_cast<std::uint8_t>(b));
        // The key table ends the file, so its place is counted back from the end and does not
        // depend on the length of the name.
        const std::size_t keysAt = full.size() - kKeyBindingBytes;

        QTest::newRow("missing") << std::optional<Bytes>{} << 0 << 25 << "Arrow Up"
                                 << "F6";
        QTest::newRow("empty") << std::optional<Bytes>{Bytes{}} << 0 << 25 << "Arrow Up"
                               << "F6";
        QTest::newRow("ends after brightness") << std::optional{cut(18)} << 3 << 25 << "Arrow Up"
                                               << "F6";
        QTest::newRow("name longer than the file")
            << std::optional{hugeName} << 3 << 11 << "Arrow Up"
            << "F6";
        // Ten of the 23 keys survive the cut: action 0 shows its stored 100 while the last action
        // keeps its default, F6. A partly read key table is thus used as far as it goes.
        QTest::newRow("ends inside the key table")
            << std::optional{cut(keysAt + 10)} << 3 << 11 << "#100"
            << "F6";
        QTest::newRow("complete") << std::optional{full} << 3 << 11 << "#100"
                                  << "#122";
        // 0xEE is 238. The key buttons show that code as it is, while brightness comes out as 9
        // and volume as 25.
        QTest::newRow("garbage") << std::optional{Bytes(400, 0xEE)} << 9 << 25 << "#238"
                                 << "#238";
    }
    void badFilesOpenWithDefaultsForWhatIsMissing() {
        QFETCH(std::optional<Bytes>, file);
        QFETCH(int, brightness);
        QFETCH(int, volume);
        QFETCH(QString, firstKey);
        QFETCH(QString, lastKey);
        SetupFixture f;
        if (file)
            writeBytes(f.configPath, *file);
        auto window = f.open();
        QCOMPARE(window->TrJasnosc->value(), brightness);
        QCOMPARE(window->TrVolDzw->value(), volume);
        QCOMPARE(keyText(*window, 0), firstKey);
        QCOMPARE(keyText(*window, kActionCount - 1), lastKey);
    }

    void savingChangesOnlyWhatTheUserChanged() {
        SetupFixture f;
        const Bytes original = unusualFile();
        writeBytes(f.configPath, original);
        auto window = f.open();
        QCOMPARE(window->TrJasnosc->value(), 3);
        window->TrJasnosc->setValue(8);
        QTest::mouseClick(window->btnok, Qt::LeftButton);

        // Patching one byte of the original also proves that the fields without a control, such as
        // the player name and the view values, come back bit for bit.
        Bytes expected = original;
        expected[17] = 8; // brightness
        QCOMPARE(readBytes(f.configPath), expected);
        QVERIFY(f.messages.shown.empty());
    }

    // Values the window cannot show go back as they came, unless the user sets
    // the control: a mode no display lists, a sound output or block look off
    // the lists.
    // The full-screen box shows any non-zero byte as ticked and writes 1.
    void valuesTheWindowCannotShowAreWrittenBack() {
        SetupFixture f;
        f.modes.modes.clear();
        TSettings s;
        s.screenWidth = 1234;
        s.screenHeight = 567;
        s.colourDepth = 24;
        s.refreshRate = 61;
        s.fullScreen = 5; // any non-zero value is full screen
        s.soundOutput = 7;
        s.blocksLook = -3;
        const Bytes original = encodeConfig(s, defaultKeyBindings());
        writeBytes(f.configPath, original);

        auto window = f.open();
        QCOMPARE(window->cbtrybgraf->count(), 1); // the stored mode alone
        QVERIFY(window->chfullscreen->isChecked());
        QCOMPARE(window->cbdzwiek->currentIndex(), -1);
        QCOMPARE(window->cbKlocki->currentIndex(), -1);
        QVERIFY(window->zapiszkfg());
        s.fullScreen = 1;
        QCOMPARE(readBytes(f.configPath), encodeConfig(s, defaultKeyBindings()));

        window->cbdzwiek->setCurrentIndex(0);
        window->chfullscreen->setChecked(false);
        QVERIFY(window->zapiszkfg());
        QCOMPARE(window->settings().soundOutput, 0);
        QCOMPARE(window->settings().fullScreen, 0);
        QCOMPARE(window->settings().blocksLook, -3);
    }

    void cancelWritesNothing_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("over a file") << true;
        QTest::newRow("without a file") << false;
    }
    void cancelWritesNothing() {
        QFETCH(bool, fileExists);
        SetupFixture f;
        if (fileExists)
            writeBytes(f.configPath, unusualFile());
        auto window = f.open();
        // Three controls are moved away from what unusualFile holds, so a cancel that saved would
        // change the file.
        window->TrJasnosc->setValue(9);
        window->chfullscreen->setChecked(false);
        window->cbtrybgraf->setCurrentIndex(0);
        QTest::mouseClick(window->btnanuluj, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        if (fileExists)
            QCOMPARE(readBytes(f.configPath), unusualFile());
        else
            QVERIFY(!std::filesystem::exists(f.configPath));
    }

    void failedSaveIsReportedAndTheWindowCloses() {
        SetupFixture f;
        // The folder does not exist, so opening finds no file and shows defaults, and the save
        // fails. The path must be set before f.open().
        f.configPath = f.configPath.parent_path() / "no such folder" / kConfigFileName;
        auto window = f.open();
        QTest::mouseClick(window->btnok, Qt::LeftButton);
        QCOMPARE(f.messages.shown.size(), std::size_t{1});
        QCOMPARE(f.messages.shown[0].caption, QString("Error"));
        QCOMPARE(f.messages.shown[0].text, QString("An error occured while saving config file!"));
        QVERIFY(!window->isVisible());
    }

    void restoreDefaultKeysChangesOnlyTheKeyButtons() {
        SetupFixture f;
        writeBytes(f.configPath, unusualFile());
        auto window = f.open();
        window->TrJasnosc->setValue(6);
        window->cbKlocki->setCurrentIndex(0);
        QTest::mouseClick(window->ButPrzywrocDomyslne, Qt::LeftButton);

        QCOMPARE(allKeyTexts(*window), kDefaultKeyTexts);
        QCOMPARE(window->TrJasnosc->value(), 6);
        QCOMPARE(window->cbKlocki->currentIndex(), 0);
        QCOMPARE(window->TrVolDzw->value(), 11);
        QTest::mouseClick(window->btnok, Qt::LeftButton);

        Bytes expected = unusualFile();
        const std::size_t keysAt = expected.size() - kKeyBindingBytes;
        std::copy(kDefaultKeyCodes.begin(), kDefaultKeyCodes.end(), expected.begin() + keysAt);
        expected[17] = 6;                                       // brightness
        // Row 0 of the block look is stored as 0 in the four bytes at 21 to 24; unusualFile had 1
        // there.
        std::fill_n(expected.begin() + 21, 4, std::uint8_t{0}); // blocksLook
        QCOMPARE(readBytes(f.configPath), expected);
    }

    // On any screen (the suite runs again at a scale factor of 2, where the
    // designed size does not fit) the window fits the free area and every
    // control can be scrolled to; it never grows beyond its form.
    void windowFitsTheScreen() {
        SetupFixture f;
        auto window = f.open();
        const QRect free = window->screen()->availableGeometry();
        QVERIFY(window->minimumHeight() < free.height());
        QVERIFY(window->width() <= free.width() && window->height() < free.height());
        const QSize form = window->btnok->parentWidget()->size();
        QVERIFY(window->maximumWidth() <=
                form.width() + window->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        auto* scroll = window->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(window->btnok);
        const QPoint corner =
            window->btnok->mapTo(window.get(), window->btnok->rect().bottomRight());
        QVERIFY(window->rect().contains(corner));
    }

    // The longest label must not run under its key button, and the buttons
    // must lie inside the scroll box's visible width.
    void keyRowsFitTheScrollBox() {
        SetupFixture f;
        auto window = f.open();
        // The viewport is the area left beside the scroll bar, so a button hidden under the bar
        // fails the check below.
        const int visibleWidth = window->klawskrol->viewport()->width();
        for (std::size_t row = 0; row < kActionCount; ++row) {
            const QPushButton* button = window->keyButtons[row];
            // right() is the last pixel inside: a button at x 100 and 50 wide gives 149, which
            // fits a parent 150 wide.
            QVERIFY(button->geometry().right() < button->parentWidget()->width());
            QVERIFY(button->geometry().right() < visibleWidth);
            const QLabel* label = window->actionLabels[row];
            // The end of the drawn text is measured, as the label's own rectangle may be wider or
            // narrower than its text.
            const int textRight =
                label->x() + label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(textRight < window->keyButtons[row]->x(), kActionLabels[row]);
            QCOMPARE(label->y(), window->keyButtons[row]->y());
        }
    }

    // The gamepad's tab: read over the defaults (silently, whatever the file
    // holds), written on "Save and exit" only once a button was changed, with
    // the lines it does not know kept; its rows fit as the key rows do.
    void gamepadTabEditsTheMappingFileBesideTheConfiguration() {
        SetupFixture f;
        const auto padFile = f.configPath.parent_path() / kPadMappingFileName;
        writeBytes(padFile, {'f', 'a', 's', 't', 0, 1, 2});
        {
            auto window = f.open();
            QCOMPARE(window->tabs->count(), 3);
            QCOMPARE(window->tabs->tabText(1), QStringLiteral("Gamepad"));
            QCOMPARE(window->padMapping(), defaultPadMapping());
            QCOMPARE(window->padButtons[actionFastDrop]->text(), QStringLiteral("Right trigger"));
            QCOMPARE(window->padButtons[actionToggleBlockGrid]->text(), QStringLiteral("-"));
            QVERIFY(f.messages.shown.empty());
            QTest::mouseClick(window->btnok, Qt::LeftButton);
            QCOMPARE(readBytes(padFile), (Bytes{'f', 'a', 's', 't', 0, 1, 2}));
        }
        const std::string mine = "fast-drop = a\nmy own line\n";
        writeBytes(padFile, Bytes(mine.begin(), mine.end()));
        {
            auto window = f.open();
            window->tabs->setCurrentIndex(1);
            QCOMPARE(window->padButtons[actionFastDrop]->text(), QStringLiteral("A"));
            const int visibleWidth = window->padScroll->viewport()->width();
            for (std::size_t row = 0; row < kActionCount; ++row) {
                const QLabel* label = window->padLabels[row];
                const QPushButton* button = window->padButtons[row];
                QVERIFY(button->geometry().right() < visibleWidth);
                QVERIFY2(label->x() + label->fontMetrics().horizontalAdvance(label->text()) <
                             button->x(),
                         kActionLabels[row]);
            }
            window->choosePadButton(actionSpeedUp, padB);
            window->choosePadButton(actionNextCamera, kNoPadButton);
            QCOMPARE(window->padButtons[actionSpeedUp]->text(), QStringLiteral("B"));
            QTest::mouseClick(window->btnok, Qt::LeftButton);
        }
        const auto saved = readPadMappingFile(padFile);
        QCOMPARE(saved.mapping[actionFastDrop], std::int8_t{padA});
        QCOMPARE(saved.mapping[actionSpeedUp], std::int8_t{padB});
        QCOMPARE(saved.mapping[actionNextCamera], std::int8_t{kNoPadButton});
        QCOMPARE(saved.otherLines, std::vector<std::string>{"my own line"});
        {
            auto window = f.open();
            QTest::mouseClick(window->restorePadButtons, Qt::LeftButton);
            QCOMPARE(window->padMapping(), defaultPadMapping());
            QTest::mouseClick(window->btnanuluj, Qt::LeftButton);
        }
        QCOMPARE(readPadMappingFile(padFile), saved);
    }

    // The player's lines survive whatever the file holds: a NUL spoils only
    // its own line; a file too large to keep whole is written over only on
    // Yes (and No is what a stray Enter answers).
    void gamepadFileKeepsThePlayersLines() {
        using namespace std::string_literals;
        SetupFixture f;
        const auto padFile = f.configPath.parent_path() / kPadMappingFileName;
        const std::string damaged = "fast-drop = a\nmy line\0\n\xff junk\n"s;
        writeBytes(padFile, Bytes(damaged.begin(), damaged.end()));
        {
            auto window = f.open();
            QCOMPARE(window->padButtons[actionFastDrop]->text(), QStringLiteral("A"));
            window->choosePadButton(actionSpeedUp, padB);
            QTest::mouseClick(window->btnok, Qt::LeftButton);
        }
        const auto saved = readPadMappingFile(padFile);
        QCOMPARE(saved.mapping[actionFastDrop], std::int8_t{padA});
        QCOMPARE(saved.mapping[actionSpeedUp], std::int8_t{padB});
        QCOMPARE(saved.otherLines, (std::vector<std::string>{"my line\0"s, "\xff junk"}));
        QVERIFY(f.messages.asked.empty());

        std::string large = "fast-drop = x\n";
        while (large.size() <= kMaxPadMappingBytes)
            large += "# a line of the player's own, kept as it is\n";
        writeBytes(padFile, Bytes(large.begin(), large.end()));
        for (const bool yes : {false, true}) {
            f.messages.answerYes = yes;
            auto window = f.open();
            QCOMPARE(window->padButtons[actionFastDrop]->text(), QStringLiteral("X"));
            window->choosePadButton(actionSpeedUp, padB);
            QTest::mouseClick(window->btnok, Qt::LeftButton);
            QCOMPARE(f.messages.asked.size(), yes ? 2u : 1u);
            QCOMPARE(f.messages.asked.back().caption, QStringLiteral("Question"));
            const auto now = readBytes(padFile);
            QCOMPARE(now == Bytes(large.begin(), large.end()), !yes);
        }
        QCOMPARE(readPadMappingFile(padFile).mapping[actionSpeedUp], std::int8_t{padB});
        QVERIFY(f.messages.shown.empty());
    }

    // The options' tab beside the gamepad's: its box shows the file's value
    // (off with no file, or a damaged one), and "Save and exit" writes the
    // file only when the box changed, keeping the player's lines; Cancel
    // writes nothing.
    void optionsTabEditsTheOptionsFileBesideTheConfiguration() {
        using namespace std::string_literals;
        SetupFixture f;
        const auto optionsFile = f.configPath.parent_path() / kGameOptionsFileName;
        {
            auto window = f.open();
            QCOMPARE(window->tabs->tabText(2), QStringLiteral("Options"));
            window->tabs->setCurrentIndex(2);
            QVERIFY(window->movesFollowCamera->isVisible());
            QCOMPARE(window->movesFollowCamera->text(), QStringLiteral("Moves follow the camera"));
            QVERIFY(!window->movesFollowCamera->isChecked());
            QVERIFY(window->movesFollowCamera->geometry().right() < window->optionsGroup->width());
            QTest::mouseClick(window->btnok, Qt::LeftButton);
            QVERIFY(!std::filesystem::exists(optionsFile));
        }
        const std::string mine = "# mine\nmoves-follow-camera = no\nlater = 1\0\n"s;
        writeBytes(optionsFile, Bytes(mine.begin(), mine.end()));
        {
            auto window = f.open();
            window->tabs->setCurrentIndex(2);
            QVERIFY(!window->movesFollowCamera->isChecked());
            QTest::mouseClick(window->movesFollowCamera, Qt::LeftButton, {}, QPoint(6, 9));
            QVERIFY(window->movesFollowCamera->isChecked());
            QTest::mouseClick(window->btnanuluj, Qt::LeftButton);
            QCOMPARE(readBytes(optionsFile), Bytes(mine.begin(), mine.end()));
        }
        {
            auto window = f.open();
            window->tabs->setCurrentIndex(2);
            QTest::mouseClick(window->movesFollowCamera, Qt::LeftButton, {}, QPoint(6, 9));
            QVERIFY(window->movesFollowCamera->isChecked());
            QTest::mouseClick(window->btnok, Qt::LeftButton);
        }
        const GameOptionsFile saved = readGameOptionsFile(optionsFile);
        QVERIFY(saved.options.movesFollowCamera);
        QCOMPARE(saved.otherLines, (std::vector<std::string>{"# mine", "later = 1\0"s}));
        {
            auto window = f.open();
            QVERIFY(window->movesFollowCamera->isChecked());
            QVERIFY(window->gameOptions().movesFollowCamera);
        }
        QVERIFY(f.messages.shown.empty());
    }
};

// QTEST_MAIN creates the QApplication that widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ConfigWindowTest)
#include "setup_config_window_test.moc"
