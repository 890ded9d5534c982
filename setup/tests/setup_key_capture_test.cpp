/*
 * Tests the key prompt from the click on a key button to the stored binding, and the held-key
 * table behind it. clickKeyButton opens the prompt and runs a callback while it is up; the
 * callback sets held keys directly or sends key events, and the next poll closes the prompt. The
 * tests then compare the binding and the button's text.
 */
#include "setup_test_support.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kk;
using namespace kk::setup;
using namespace kk::setup::test;

namespace {

// X keycodes (evdev code + 8) as Qt reports them in nativeScanCode().
constexpr quint32 kXEscape = 9;
// For these plain keys the scan code is the keycode less 8: A is 38 - 8 = 30 and S is 39 - 8 = 31.
constexpr quint32 kXA = 38;
constexpr quint32 kXS = 39;

void sendKey(QObject* to, QEvent::Type type, quint32 xKeycode, bool autoRepeat = false) {
    // The Qt key is left unknown because the table looks at the native scan code alone. sendEvent
    // delivers at once, so the table is up to date when sendKey returns.
    QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, xKeycode, 0, 0, QString(), autoRepeat);
    QCoreApplication::sendEvent(to, &event);
}

// Clicks the key button of `action` and runs `whileOpen` once the modal prompt
// shows; returns when the prompt has closed. A prompt that never closes is
// closed after a few seconds and reported, so a fault fails instead of hanging.
bool clickKeyButton(TForm1& window, int action, const std::function<void(TForm2&)>& whileOpen) {
    bool sawPrompt = false;
    // This must be queued before the click: the click does not return until the prompt closes, so
    // the callback runs inside the prompt's own event loop.
    QTimer::singleShot(0, window.Form2, [&] {
        sawPrompt = window.Form2->isVisible();
        whileOpen(*window.Form2);
    });
    bool closedByWatchdog = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        closedByWatchdog = true;
        window.Form2->reject();
    });
    watchdog.start(3000);
    QTest::mouseClick(window.keyButtons[static_cast<std::size_t>(action)], Qt::LeftButton);
    // Success needs a prompt that was seen open, closed without the watchdog, is hidden now and
    // has stopped polling.
    return sawPrompt && !closedByWatchdog && !window.Form2->isVisible() &&
           !window.Form2->timer().isActive();
}

} // namespace

class KeyCaptureTest : public QObject {
    Q_OBJECT
private slots:
    void keysHeldAtTheFirstPoll_data() {
        QTest::addColumn<QList<int>>("held");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // Action 4 starts on Q (16).
        QTest::newRow("one key") << QList<int>{30} << 30 << "A";
        // The order of the list does not matter: 29 is taken because the search goes upwards from
        // 2.
        QTest::newRow("lowest code wins") << QList<int>{30, 29} << 29 << "Left Ctrl";
        // Escape wins although another key is held, and the action keeps its old code 16.
        QTest::newRow("Escape cancels") << QList<int>{30, 1} << 16 << "Q";
        QTest::newRow("no name: # and the code") << QList<int>{184} << 184 << "#184";
        QTest::newRow("num 0 has a space") << QList<int>{82} << 82 << "num 0";
        QTest::newRow("num1 has none") << QList<int>{79} << 79 << "num1";
        QTest::newRow("acute accent") << QList<int>{40} << 40 << QString(QChar(0xB4));
        QTest::newRow("highest code") << QList<int>{255} << 255 << "#255";
    }
    void keysHeldAtTheFirstPoll() {
        QFETCH(QList<int>, held);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        SetupFixture f;
        auto window = f.open();
        QVERIFY(clickKeyButton(*window, 4, [&](TForm2& prompt) {
            for (int code : held)
                prompt.heldKeys().setHeld(code, true);
        }));
        QCOMPARE(int(window->keyBindings()[4]), stored);
        QCOMPARE(window->keyButtons[4]->text(), shown);
    }

    void keyEventsFillTheTableByScanCode() {
        SetupFixture f;
        auto window = f.open();
        HeldKeyTable& keys = window->Form2->heldKeys();
        // The event goes to the main window, not to the prompt: the table filters events for the
        // whole application, so it fills while no prompt is open.
        sendKey(window.get(), QEvent::KeyPress, kXA);
        QVERIFY(keys.isHeld(30));
        // Auto-repeat sends release + press pairs while the key stays down.
        sendKey(window.get(), QEvent::KeyRelease, kXA, true);
        QVERIFY(keys.isHeld(30));
        sendKey(window.get(), QEvent::KeyRelease, kXA);
        QVERIFY(!keys.isHeld(30));

        // Extended keys do not follow the "less 8" rule: keycode 108 becomes 184, not 100.
        sendKey(window.get(), QEvent::KeyPress, 108); // right Alt, an extended key
        QVERIFY(keys.isHeld(184));
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        QVERIFY(!keys.isHeld(184));
    }

    // A key pressed and released between two polls is never seen held.
    void onlyKeysHeldAtAPollCount() {
        SetupFixture f;
        auto window = f.open();
        QVERIFY(clickKeyButton(*window, 0, [](TForm2& prompt) {
            // The three events run in one callback with no poll between them, so A is already up
            // at the next poll and S is the key held.
            sendKey(&prompt, QEvent::KeyPress, kXA);
            sendKey(&prompt, QEvent::KeyRelease, kXA);
            sendKey(&prompt, QEvent::KeyPress, kXS);
        }));
        QCOMPARE(int(window->keyBindings()[0]), 31);
        QCOMPARE(window->keyButtons[0]->text(), QString("S"));
    }

    void sameKeyMayServeTwoActions() {
        SetupFixture f;
        auto window = f.open();
        for (int action : {0, 1}) {
            QVERIFY(clickKeyButton(
                *window, action, [](TForm2& prompt) { sendKey(&prompt, QEvent::KeyPress, kXA); }));
            // The table outlives the prompt, so without this release A would still count as held
            // when the second prompt opens and would be taken without a new press.
            sendKey(window.get(), QEvent::KeyRelease, kXA);
        }
        QCOMPARE(int(window->keyBindings()[0]), 30);
        QCOMPARE(int(window->keyBindings()[1]), 30);
        QCOMPARE(window->keyButtons[1]->text(), QString("A"));
        QTest::mouseClick(window->btnok, Qt::LeftButton);
        const auto saved = readBytes(f.configPath);
        QVERIFY(saved);
        const std::size_t keysAt = saved->size() - kKeyBindingBytes;
        QCOMPARE(int((*saved)[keysAt]), 30);
        QCOMPARE(int((*saved)[keysAt + 1]), 30);
    }

    void promptIsAModalFramelessWindowCentredOnTheWindow() {
        SetupFixture f;
        auto window = f.open();
        QVERIFY(!window->Form2->timer().isActive());
        QRect promptGeometry;
        Qt::WindowFlags flags;
        bool modal = false;
        int interval = 0;
        QString text;
        // The values are copied out while the prompt is open, because whether it is the active
        // modal widget can be asked only then.
        QVERIFY(clickKeyButton(*window, 10, [&](TForm2& prompt) {
            promptGeometry = prompt.frameGeometry();
            flags = prompt.windowFlags();
            modal = QApplication::activeModalWidget() == &prompt;
            interval = prompt.timer().interval();
            text = prompt.findChild<QLabel*>()->text();
            sendKey(&prompt, QEvent::KeyPress, kXEscape); // Escape goes through polling too
        }));
        QCOMPARE(promptGeometry.size(), QSize(288, 68));
        // The distance adds both axes; the allowance of 2 leaves one pixel each for rounding when
        // the sizes are halved.
        QVERIFY((window->frameGeometry().center() - promptGeometry.center()).manhattanLength() <=
                2);
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(modal);
        QCOMPARE(interval, 1000 / 60);
        QCOMPARE(text, QString("Press a key for this action or ESC to cancel."));
        QCOMPARE(int(window->keyBindings()[10]), 57); // still Space
    }
};

QTEST_MAIN(KeyCaptureTest)
#include "setup_key_capture_test.moc"
