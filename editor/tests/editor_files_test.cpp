// The file side of the editor: saving and opening block sets, the
// unsaved-changes prompt in front of "New", "Open" and closing, bad files,
// failed saves, the round trip into the game's loader, the menu and the about
// box.
#include "about_box.h"
#include "dialog_guards.h"
#include "editor_window.h"
#include "fake_dialogs.h"
#include "kk/block.h"
#include "kk/safe_file.h"
#include "kk_version.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kk::editor;

namespace {

// Puts out each value as four bytes, lowest first. The cast to unsigned comes before the shift, so
// a negative number keeps its bit pattern: -1 becomes ff ff ff ff, and 0x7fffffff becomes ff ff ff
// 7f.
std::vector<std::uint8_t> le32(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> out;
    for (std::int32_t v : values)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return out;
}

// `a` is taken by value and returned longer, so a vector passed in by name, such as a shared bar
// record, stays unchanged for the next row.
std::vector<std::uint8_t> concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A failed QVERIFY returns from this helper alone; the calling test is marked failed but runs on.
// The file is flushed and closed when `f` goes out of scope, so the bytes are on disk once the
// call returns.
void writeFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// A file that cannot be read gives an empty vector, so a missing file shows up as a failed
// comparison in the caller.
std::vector<std::uint8_t> readFile(const QString& path) {
    auto bytes = kk::readWholeFile(QFile::encodeName(path).toStdString());
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// The 2 x 1 x 1 bar with both cells filled, centre (0, 0, 0), chance 3.
const std::vector<std::uint8_t> kBarSet = {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 1};

} // namespace

// Qt Test runs `init` and `cleanup` around each test and each data row, so the window and its
// dialogs are fresh every time. The temporary folder is a member and lives for the whole run:
// files written by one test are still there in the next, so a test must not count on an empty
// folder.
class EditorFilesTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<EditorWindow> window;
    // Not owned: the window holds the fake dialogs, and this pointer is valid only from `init`
    // until `cleanup` destroys the window.
    FakeDialogs* dialogs = nullptr;

    // Only builds the path; neither the file nor any folder named in it is created.
    QString pathOf(const QString& name) const { return dir.filePath(name); }
    // Adds the bar of kBarSet to the set.
    void addBar() {
        Tkloc bar;
        // The other sizes and the centre keep their defaults, which must be 1 and 0 for the saved
        // bytes to equal `kBarSet`.
        bar.sizeX = 2;
        bar.cells = {1, 1};
        bar.chance = 3;
        // Replaces the edited block directly, past the size and chance fields. That alone does not
        // mark the set as modified; the "Add" below does.
        window->editedBlock() = bar;
        window->BtnDodajClick();
    }
    QString title() const { return window->windowTitle(); }

private slots:
    void init() {
        auto fake = std::make_unique<FakeDialogs>();
        // The pointer has to be taken before the move, as `fake` is empty afterwards.
        dialogs = fake.get();
        // The temporary folder stands for the game's Klocki.
        window = std::make_unique<EditorWindow>(std::move(fake), dir.path());
    }
    void cleanup() { window.reset(); }

    void savingWritesTheLayoutAndNamesTheSet() {
        addBar();
        // Queues the answers of the fake save dialog, one for each time it is asked. With the
        // queue used up, the dialog counts as cancelled, which several tests rely on.
        dialogs->saveFiles = {pathOf("bar.zkloc")};
        window->saveSet();
        QCOMPARE(readFile(pathOf("bar.zkloc")), kBarSet);
        QCOMPARE(title(), QStringLiteral("Blocks editor [%1]").arg(pathOf("bar.zkloc")));
        QVERIFY(!window->setModified());
        QVERIFY(dialogs->messages.empty());

        // The bar is still the edited block after the save, so this adds a second copy of it and
        // the star returns to the title.
        window->BtnDodajClick();
        QCOMPARE(title(), QStringLiteral("Blocks editor [%1] *").arg(pathOf("bar.zkloc")));
        // The next save and open dialogs start on the saved file.
        window->saveSet();
        // Called directly, `openSet` asks nothing about unsaved changes. A cancelled dialog makes
        // it return before `newSet`, so the two blocks stay.
        window->openSet();
        QCOMPARE(dialogs->saveStartFiles.last(), pathOf("bar.zkloc"));
        QCOMPARE(dialogs->openStartFiles.last(), pathOf("bar.zkloc"));
        QCOMPARE(window->editedSet().size(), std::size_t(2)); // both dialogs cancelled
    }

    // Both dialogs start in the folder the game reads sets from until a set
    // is opened or saved; a save anywhere else says once where the game looks.
    void dialogsStartWhereTheGameReadsSets() {
        // No file is queued, so this open is cancelled; it only records where the dialog would
        // have started.
        window->openSet();
        window->saveSet(); // an empty set: no dialog
        QCOMPARE(dialogs->openStartFolders, QStringList{dir.path()});
        QCOMPARE(dialogs->openStartFiles, QStringList{QString()});
        addBar();
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
        const QString elsewhere = pathOf(QStringLiteral("elsewhere/bar.zkloc"));
        // The first save lands in the sets folder and gives no note, the second lands elsewhere
        // and gives it, and the third is silent because the window remembers having told.
        dialogs->saveFiles = {pathOf("bar.zkloc"), elsewhere, elsewhere};
        for (int i = 0; i < 3; ++i)
            window->saveSet();
        // Three starts, not four: the save of the empty set was turned down before its dialog.
        QCOMPARE(dialogs->saveStartFolders, QStringList(3, dir.path()));
        // The start file follows the last successful save, so the third dialog starts on the file
        // the second one wrote.
        QCOMPARE(dialogs->saveStartFiles.last(), elsewhere);
        QCOMPARE(dialogs->messages.size(), std::size_t(2)); // the empty set, then one note
        const ShownMessage& note = dialogs->messages.back();
        QCOMPARE(note.caption, QStringLiteral("Information"));
        QCOMPARE(note.icon, MessageIcon::Information);
        QVERIFY2(note.text.contains(QStringLiteral("only from its folder Klocki")),
                 qPrintable(note.text));
        QVERIFY2(note.text.contains(dir.path()), qPrintable(note.text));
    }

    void aPathChosenRelativeIsKeptAbsolute() {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Klocki")));
        const QString saved =
            QDir(dir.path()).absoluteFilePath(QStringLiteral("Klocki/My Set.zkloc"));
        // A guard object, so the old current folder comes back even when a failed check returns
        // early; later tests would otherwise run inside this folder.
        const CurrentFolder inTemporaryFolder(dir.path());
        addBar();
        dialogs->saveFiles = {QStringLiteral("Klocki/My Set.zkloc")};
        window->saveSet();
        QCOMPARE(readFile(saved), kBarSet);
        QCOMPARE(title(), QStringLiteral("Blocks editor [%1]").arg(saved));
        // The next save starts on the same file and writes it, not a second one.
        window->BtnDodajClick();
        dialogs->saveFiles = {saved};
        window->saveSet();
        QCOMPARE(dialogs->saveStartFiles.last(), saved);
        QVERIFY(!QFile::exists(QDir(dir.path()).filePath(QStringLiteral("My Set.zkloc"))));
        // The second bar adds seven 4-byte numbers (28 bytes) and two cells, while the count stays
        // a single number: 34 + 28 + 2 = 64 bytes.
        QCOMPARE(readFile(saved).size(), kBarSet.size() + 28 + 2);
        // Opened relative, the same.
        dialogs->openFiles = {QStringLiteral("Klocki/My Set.zkloc")};
        window->openSet();
        QCOMPARE(title(), QStringLiteral("Blocks editor [%1]").arg(saved));
        QCOMPARE(window->editedSet().size(), std::size_t(2));
    }

    void savingAnEmptySetOnlyComplains() {
        window->saveSet();
        QCOMPARE(dialogs->messages.size(), std::size_t(1));
        QCOMPARE(dialogs->messages[0].caption, QStringLiteral("Error"));
        QCOMPARE(dialogs->messages[0].text, QStringLiteral("Blocks set is empty!"));
        QCOMPARE(dialogs->messages[0].icon, MessageIcon::Exclamation);
        // No start file was recorded, which shows that the check for an empty set comes before the
        // dialog.
        QVERIFY(dialogs->saveStartFiles.isEmpty());
    }

    void aFailedSaveKeepsTheOldFileAndTheState() {
        // A file the player has made read-only is never replaced, even by
        // root: the write fails while the earlier file stays.
        const QString readOnly = QStringLiteral("read-only.zkloc");
        writeFile(pathOf(readOnly), kBarSet);
        QFile::setPermissions(pathOf(readOnly), QFileDevice::ReadOwner);
        // Two bars, not one: a set of one bar encodes to exactly `kBarSet`, and the final
        // comparison could not tell an overwritten file from the old one.
        addBar();
        addBar();
        // Two ways to fail: a target that exists but is read-only, and one whose folder does not
        // exist. Both must end in the same message and leave name and modified mark alone.
        for (const QString& target : {pathOf(readOnly), pathOf("missing/folder/x.zkloc")}) {
            dialogs->saveFiles = {target};
            window->saveSet();
            QVERIFY(!dialogs->messages.empty());
            QCOMPARE(dialogs->messages.back().text,
                     QStringLiteral("An error occured who;e saving the file!"));
            QCOMPARE(dialogs->messages.back().icon, MessageIcon::Stop);
            QCOMPARE(title(), QStringLiteral("Blocks editor [Noname] *"));
            QVERIFY(window->setModified());
        }
        QCOMPARE(readFile(pathOf(readOnly)), kBarSet);
        // No temporary file is left behind either.
        QVERIFY(QDir(dir.path())
                    .entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    void openingLoadsTheSet() {
        // Skips the first four bytes of `kBarSet`, its count of 1, and puts a count of 2 in front
        // of the same bar record.
        std::vector<std::uint8_t> two =
            concat(le32({2}), std::vector<std::uint8_t>(kBarSet.begin() + 4, kBarSet.end()));
        // The second record: sizes 1 x 1 x 2, centre (0, 0, 1), chance 100. Its two cells follow,
        // the first empty and the second filled, so a swapped order would be noticed.
        two = concat(two, le32({1, 1, 2, 0, 0, 1, 100}));
        two.insert(two.end(), {0, 1});
        writeFile(pathOf("two.zkloc"), two);
        // A change to the edited block alone leaves the set unmodified, so the open below asks no
        // question, yet this value must be gone afterwards.
        window->editedBlock().chance = 50;
        dialogs->openFiles = {pathOf("two.zkloc")};
        window->Wczytajzestaw1Click(); // not modified: no question
        QCOMPARE(dialogs->questionsAsked, 0);
        QCOMPARE(window->editedSet().size(), std::size_t(2));
        QCOMPARE(window->editedSet()[1].sizeZ, 2);
        QCOMPARE(window->editedSet()[1].centreZ, 1);
        QCOMPARE(window->editedSet()[1].chance, 100);
        QCOMPARE(window->editedSet()[1].cells, std::vector<std::uint8_t>({0, 1}));
        // `openSet` runs `newSet` before it decodes, and that starts a new block, whose chance is
        // 1.
        QCOMPARE(window->editedBlock().chance, 1); // the edited block was discarded
        QCOMPARE(title(), QStringLiteral("Blocks editor [%1]").arg(pathOf("two.zkloc")));
        QVERIFY(dialogs->messages.empty());
    }

    void badFilesLeaveAnEmptyNonameSet_data() {
        QTest::addColumn<QByteArray>("bytes");
        auto bytes = [](const std::vector<std::uint8_t>& v) {
            return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()));
        };
        // The bar record without its count, 30 bytes, to be put behind counts that do not fit it.
        const auto bar = std::vector<std::uint8_t>(kBarSet.begin() + 4, kBarSet.end());
        QTest::newRow("empty file") << QByteArray();
        // The length is given because the text holds a zero byte, at which the constructor would
        // otherwise stop.
        QTest::newRow("short count") << QByteArray("\x01\x00", 2);
        QTest::newRow("ends inside the cells")
            << bytes(std::vector<std::uint8_t>(kBarSet.begin(), kBarSet.end() - 1));
        QTest::newRow("second block missing") << bytes(concat(le32({2}), bar));
        QTest::newRow("negative count") << bytes(concat(le32({-1}), bar));
        // The count promises 2147483647 blocks but one follows, so the decoder must fail at the
        // end of the data however large the count.
        QTest::newRow("huge count") << bytes(concat(le32({0x7fffffff}), bar));
        QTest::newRow("negative size") << bytes(concat(le32({1, -2, 1, 1, 0, 0, 0, 1}), {1, 1}));
        QTest::newRow("zero size") << bytes(concat(le32({1, 0, 1, 1, 0, 0, 0, 1}), {}));
        // The product of these sizes is about 2 to the power 93, too large even for 64 bits, so
        // the sizes have to be checked before they are multiplied.
        QTest::newRow("huge sizes")
            << bytes(le32({1, 0x7fffffff, 0x7fffffff, 0x7fffffff, 0, 0, 0, 1}));
        // Six cells do follow, so the file has the right length and only the limit of five can
        // turn it down.
        QTest::newRow("size above five")
            << bytes(concat(le32({1, 6, 1, 1, 0, 0, 0, 1}), std::vector<std::uint8_t>(6, 1)));
        // With a size of 2 the centre may be 0 or 1 along X; 2 is the first value outside.
        QTest::newRow("centre outside") << bytes(concat(le32({1, 2, 1, 1, 2, 0, 0, 1}), {1, 1}));
    }
    void badFilesLeaveAnEmptyNonameSet() {
        QFETCH(QByteArray, bytes);
        QFile f(pathOf("bad.zkloc"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closed explicitly so the buffered bytes are on disk before the window reads the file.
        f.close();
        // The bar makes the set modified, so the prompt appears and takes the answer "No". It also
        // proves that a bad file empties a set that had something in it.
        addBar();
        dialogs->answers = {Answer::No};
        dialogs->openFiles = {pathOf("bad.zkloc")};
        window->Wczytajzestaw1Click();
        QCOMPARE(dialogs->messages.size(), std::size_t(1));
        QCOMPARE(dialogs->messages[0].caption, QStringLiteral("Error"));
        QCOMPARE(dialogs->messages[0].text,
                 QStringLiteral("An error occured who;e opening the file!"));
        QCOMPARE(dialogs->messages[0].icon, MessageIcon::Stop);
        QVERIFY(window->editedSet().empty());
        QVERIFY(!window->setModified());
        QCOMPARE(title(), QStringLiteral("Blocks editor [Noname]"));
    }

    void aMissingFileFailsLikeABadOne() {
        // Nothing can be read here, and the window treats that as a decoding error, so it takes
        // the same path as a damaged file.
        dialogs->openFiles = {pathOf("nowhere.zkloc")};
        window->openSet();
        QCOMPARE(dialogs->messages.size(), std::size_t(1));
        QCOMPARE(title(), QStringLiteral("Blocks editor [Noname]"));
    }

    void promptFlows() {
        writeFile(pathOf("one.zkloc"), kBarSet);

        // Cancel: nothing happens.
        addBar();
        dialogs->answers = {Answer::Cancel};
        window->Nowyzestaw1Click();
        QCOMPARE(window->editedSet().size(), std::size_t(1));

        // No, then a cancelled open dialog: the current set stays.
        dialogs->answers = {Answer::No};
        window->Wczytajzestaw1Click();
        QCOMPARE(window->editedSet().size(), std::size_t(1));
        // The answer "No" does not clear the modified mark by itself; only a new, saved or opened
        // set does.
        QVERIFY(window->setModified());

        // Yes, then a cancelled save dialog: the open still goes on.
        dialogs->answers = {Answer::Yes};
        dialogs->openFiles = {pathOf("one.zkloc")};
        window->Wczytajzestaw1Click();
        // The save dialog did open once and was cancelled. That counts as not saved, not as
        // unplayable, so `confirmUnsavedChanges` lets the open go on.
        QCOMPARE(dialogs->saveStartFiles.size(), 1);
        QCOMPARE(title(), QStringLiteral("Blocks editor [%1]").arg(pathOf("one.zkloc")));

        // Yes, and the save succeeds before the new set.
        addBar();
        dialogs->answers = {Answer::Yes};
        dialogs->saveFiles = {pathOf("saved.zkloc")};
        window->Nowyzestaw1Click();
        // Two blocks, the opened one and the added one, share one 4-byte count: 2 * 34 - 4 = 64
        // bytes.
        QCOMPARE(readFile(pathOf("saved.zkloc")).size(), 2 * kBarSet.size() - 4);
        QVERIFY(window->editedSet().empty());
        QCOMPARE(title(), QStringLiteral("Blocks editor [Noname]"));
        // One question for each of the four commands, as the set was modified before every one of
        // them.
        QCOMPARE(dialogs->questionsAsked, 4);
    }

    void closingAsksOnlyWhenModified() {
        window->show();
        QVERIFY(window->close());
        QCOMPARE(dialogs->questionsAsked, 0);

        // The accepted close hid the window, so it is shown again; the visibility check below
        // needs that.
        window->show();
        addBar();
        dialogs->answers = {Answer::Cancel};
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());

        // Yes with an empty set (the last block deleted): the box, then the close.
        window->PnKlockiClick(0);
        // Deleting leaves an empty set that still counts as modified, so closing asks. The save is
        // then refused as empty, which does not hold the window open.
        window->BtnUsunClick();
        dialogs->answers = {Answer::Yes};
        QVERIFY(window->close());
        QCOMPARE(dialogs->messages.back().text, QStringLiteral("Blocks set is empty!"));
    }

    // A set the game would refuse is not saved: the box says why, no dialog
    // opens, and the prompt of a close keeps the window so it can be mended.
    void aSetTheGameRefusesIsNotSaved_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("reason");
        auto bytes = [](const std::vector<std::uint8_t>& v) {
            return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size()));
        };
        // A valid record to stand first, so that the fault lies in the second block and the
        // message has to name block 2, counted from 1.
        const auto bar = std::vector<std::uint8_t>(kBarSet.begin() + 4, kBarSet.end());
        // No file: the new block, one empty cell, is added as it is.
        QTest::newRow("empty block added") << QByteArray() << "block 2 has no cube";
        // One filled cell with chance 0. The test adds a copy of it, so the chances still add up
        // to nothing.
        QTest::newRow("every chance zero") << bytes(concat(le32({1, 1, 1, 1, 0, 0, 0, 0}), {1}))
                                           << "no block of the set can ever be picked";
        QTest::newRow("negative chance")
            << bytes(concat(concat(le32({2}), bar), concat(le32({1, 1, 1, 0, 0, 0, -4}), {1})))
            << "block 2 has a negative chance";
        // Two chances of 2147483647 make 4294967294, beyond a signed 32-bit number, though each
        // fits by itself.
        QTest::newRow("chances that overflow")
            << bytes(concat(concat(le32({2, 1, 1, 1, 0, 0, 0, 0x7fffffff}), {1}),
                            concat(le32({1, 1, 1, 0, 0, 0, 0x7fffffff}), {1})))
            << "the chances of the blocks add up to more than the bag can hold";
    }
    void aSetTheGameRefusesIsNotSaved() {
        QFETCH(QByteArray, file);
        QFETCH(QString, reason);
        // An empty `file` column means that the set is built in the window; otherwise it is opened
        // from disk.
        if (file.isEmpty()) {
            addBar();
            window->newBlock();
            window->BtnDodajClick();
        } else {
            QFile f(pathOf("refused.zkloc"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
            f.close();
            dialogs->openFiles = {pathOf("refused.zkloc")};
            window->openSet();
            // Opening accepts these files without a message: their layout is valid, and whether
            // the game can play them is checked on saving.
            QVERIFY(dialogs->messages.empty());
            window->PnKlockiClick(0);
            window->BtnDodajClick(); // modified, so a close asks
        }
        // This answer must stay unused; had the save got as far as its dialog, `out.zkloc` would
        // be written and the checks below would fail.
        dialogs->saveFiles = {pathOf("out.zkloc")};
        window->saveSet();
        QCOMPARE(dialogs->messages.size(), std::size_t(1));
        QCOMPARE(dialogs->messages[0].caption, QStringLiteral("Error"));
        QCOMPARE(dialogs->messages[0].text,
                 QStringLiteral("The game cannot play this blocks set: %1.").arg(reason));
        QVERIFY(dialogs->saveStartFiles.isEmpty());
        QVERIFY(!QFile::exists(pathOf("out.zkloc")));
        QVERIFY(window->setModified());

        window->show();
        dialogs->answers = {Answer::Yes};
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        // The second message is the same refusal again, this time from the save that the prompt
        // started.
        QCOMPARE(dialogs->messages.size(), std::size_t(2));
    }

    void aSavedSetLoadsInTheGame() {
        // A fixed seed makes the twelve blocks repeat, so a failure can be reproduced.
        window->seedRandom(3);
        for (int i = 0; i < 12; ++i) {
            window->BtnGenerujClick();
            // Gives each block its own chance, 1, 10, 19 and so on up to 100, so blocks in a wrong
            // order would be noticed.
            window->editedBlock().chance = 1 + i * 9;
            window->BtnDodajClick();
        }
        dialogs->saveFiles = {pathOf("random.zkloc")};
        window->saveSet();
        const auto bytes = readFile(pathOf("random.zkloc"));
        QCOMPARE(bytes, kk::editor::encodeBlockSet(window->editedSet()));

        const auto records = kk::decodeBlockSetFile(bytes);
        QVERIFY(records.has_value());
        // Encoding the decoded records again must give the same bytes, which shows that the game's
        // reader dropped or altered nothing.
        QCOMPARE(kk::encodeBlockSetFile(*records), bytes);
        const auto game = kk::buildBlockSet(*records);
        QVERIFY(game.has_value());
        QCOMPARE(game->blockSet.size(), window->editedSet().size());
        for (std::size_t i = 0; i < game->blockSet.size(); ++i) {
            // Two types share a name: `kk::Tkloc` is the game's block, while the plain `Tkloc`
            // below is the editor's.
            const kk::Tkloc& g = game->blockSet[i];
            const Tkloc& e = window->editedSet()[i];
            QCOMPARE(std::vector<int>(
                         {g.sizeX, g.sizeY, g.sizeZ, g.centreX, g.centreY, g.centreZ, g.chance}),
                     std::vector<int>(
                         {e.sizeX, e.sizeY, e.sizeZ, e.centreX, e.centreY, e.centreZ, e.chance}));
            // Compared one by one because the game keeps a record with `filled` for each cell and
            // the editor a byte. The same index must mean the same cell in both.
            for (std::size_t c = 0; c < e.cells.size(); ++c)
                QCOMPARE(g.cells[c].filled, e.cells[c]);
        }
        std::size_t chances = 0;
        for (const Tkloc& e : window->editedSet())
            chances += static_cast<std::size_t>(e.chance);
        // The bag holds a block once for each unit of its chance, so its size is the sum of the
        // chances, here 12 + 9 * 66 = 606.
        QCOMPARE(game->blockBag.size(), chances);
    }

    void menuShortcuts() {
        const std::pair<const char*, QKeySequence> expected[] = {
            {"Nowyzestaw1", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"Zapiszzestaw1", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"Wczytajzestaw1", QKeySequence(Qt::CTRL | Qt::Key_O)},
        };
        for (const auto& [name, keys] : expected) {
            // Looks the action up by its object name, so renaming it in `buildMenu` fails here.
            auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
            QVERIFY2(action, name);
            QCOMPARE(action->shortcut(), keys);
        }
        auto* save = window->findChild<QAction*>(QStringLiteral("Zapiszzestaw1"));
        // Proves that the action is connected: with an empty set, `saveSet` answers with its
        // message and opens no dialog.
        save->trigger();
        QCOMPARE(dialogs->messages.back().text, QStringLiteral("Blocks set is empty!"));
    }

    void realDialogsAskTheRightQuestions() {
        QtEditorDialogs real;
        const ModalWatchdog watchdog;
        // Must be set up before `chooseSaveFile`, which blocks until its dialog closes; the checks
        // run from the event loop of that dialog.
        whileModal([this] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Save blocks set"));
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Blocks set (*.zkloc)")});
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("zkloc"));
            // The checks reach into the dialog's child widgets, which a native dialog would not
            // have.
            QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
            QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
            // Canonical paths, because the temporary folder may be reached through a symbolic
            // link.
            QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());

            // A name in a missing folder is refused with a warning; the dialog stays.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(pathOf(QStringLiteral("missing/set")));
            QString warning;
            // Queued before `accept`, since the warning box blocks inside that call; the timer
            // fires in the box's own event loop, notes its text and closes it.
            QTimer::singleShot(0, [&warning] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    warning = box->text();
                    box->accept();
                }
            });
            // Called by name because `accept` is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
            // Only remembered here and checked after the dialog has been closed by a valid name,
            // so a failure does not leave it open.
            const bool refused = dialog->isVisible();

            dialog->selectFile(QStringLiteral("fresh"));
            QMetaObject::invokeMethod(dialog, "accept");
            QVERIFY(refused);
            QVERIFY2(warning.contains(QStringLiteral("does not exist")), qPrintable(warning));
        });
        const auto chosen = real.chooseSaveFile(nullptr, dir.path(), QString());
        QVERIFY(!watchdog.fired());
        QVERIFY(chosen);
        // Typed as "fresh": the default suffix has been added.
        QCOMPARE(QFileInfo(*chosen).fileName(), QStringLiteral("fresh.zkloc"));

        whileModal([] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Question"));
            QCOMPARE(box->text(), QStringLiteral("You have unsaved changes. Do you want to save?"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->buttons().size(), 3);
            box->button(QMessageBox::No)->click();
        });
        QCOMPARE(real.askSaveChanges(nullptr), Answer::No);
        QVERIFY(!watchdog.fired());
    }

    void aboutBoxShowsVersionAndOpensLinks() {
        AboutBox* about = window->aboutBox();
        QCOMPARE(about->windowTitle(), QStringLiteral("Kostkarka - Blocks editor: About..."));
        QCOMPARE(about->findChild<QLabel*>(QStringLiteral("Wersja"))->text(),
                 QStringLiteral("Kostkarka - Blocks editor, version: %1.%2.%3.0")
                     .arg(KK_VERSION_MAJOR)
                     .arg(KK_VERSION_MINOR)
                     .arg(KK_VERSION_PATCH));
        QList<QUrl> opened;
        // Replaces the opening of links, so no browser or mail program starts, and records the
        // addresses instead.
        about->setUrlOpener([&opened](const QUrl& url) { opened << url; });
        QStringList texts;
        for (int i = 1; i <= 4; ++i) {
            auto* link = about->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
            QVERIFY(link);
            texts << link->text();
            // Had the right button counted too, eight addresses would be recorded instead of four.
            QTest::mouseClick(link, Qt::RightButton); // not a click
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QCOMPARE(opened.size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(opened[i], QUrl(texts[i]));
        // The links were clicked in label order, so index 3 is `Label4`, the mail address.
        QCOMPARE(opened[3].scheme(), QStringLiteral("mailto"));
    }
};

// Supplies `main` with a QApplication, which the widgets need. The include after it brings in the
// meta-object code of the class, which is needed because a class with Q_OBJECT is defined in a
// .cpp file.
QTEST_MAIN(EditorFilesTest)
#include "editor_files_test.moc"
