// The editing commands of the main window: the fields and their handlers, the
// level slider, the strip's range and selection, and Add, Update and Delete
// with their effect on the selection and the modified flag.
#include "block_strip.h"
#include "editor_window.h"
#include "fake_dialogs.h"
#include "level_grid.h"
#include "up_down.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QtTest>

using namespace kk::editor;

class EditorWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorWindow> window;

    template <class T> T* find(const char* name) {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    void step(const char* name, int steps) {
        UpDown* u = find<UpDown>(name);
        u->stepBy(steps);
    }
    void click(const char* name) { find<QPushButton>(name)->click(); }
    // Adds a w x 1 x 1 block whose cells are all filled, with the given chance.
    void addBar(int width, int chance) {
        click("BtnNowy");
        step("UpRX", width - 1);
        for (int x = 0; x < width; ++x)
            window->editedBlock().setCell(x, 0, 0, true);
        step("UpCzest", chance - 1);
        click("BtnDodaj");
    }

private slots:
    void init() { window = std::make_unique<EditorWindow>(std::make_unique<FakeDialogs>()); }
    void cleanup() { window.reset(); }

    void startsWithAnEmptyUnnamedSet() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Blocks editor [Noname]"));
        QVERIFY(window->editedSet().empty());
        const Tkloc& b = window->editedBlock();
        QCOMPARE(b.cells, std::vector<std::uint8_t>({0}));
        QCOMPARE(b.chance, 1);
        QCOMPARE(window->wybranyzlisty(), -1);
        QVERIFY(!find<QPushButton>("BtnPopraw")->isEnabled());
        QVERIFY(!find<QPushButton>("BtnUsun")->isEnabled());
        QCOMPARE(find<QWidget>("Pnkloc")->size(), QSize(327, 327));
        QCOMPARE(find<QWidget>("PnPlasz")->size(), QSize(250, 250));
        QCOMPARE(find<QWidget>("Form")->size(), QSize(671, 505));
        QCOMPARE(find<QSlider>("TrPlasz")->toolTip(), QStringLiteral("Wybrany poziom"));
    }

    // On any screen (the suite runs again at a scale factor of 2, where the
    // designed size does not fit) the window fits the free area and every
    // control can be scrolled to.
    void windowFitsTheScreen() {
        window->show();
        const QRect free = window->screen()->availableGeometry();
        QVERIFY(window->minimumHeight() < free.height());
        QVERIFY(window->width() <= free.width() && window->height() < free.height());
        auto* scroll = qobject_cast<QScrollArea*>(window->centralWidget());
        QVERIFY(scroll);
        QWidget* form = find<QWidget>("Form");
        const QPoint corner = form->rect().bottomRight();
        scroll->ensureVisible(corner.x(), corner.y(), 0, 0);
        QVERIFY(window->rect().contains(form->mapTo(window.get(), corner)));
    }

    void sizeAndCentreFieldsFollowTheBlock() {
        step("UpRX", 2); // sizeX 3
        step("UpSX", 2); // centreX 2
        QCOMPARE(window->editedBlock().centreX, 2);
        step("UpRX", -1); // sizeX 2 pulls the centre to 1
        QCOMPARE(window->editedBlock().sizeX, 2);
        QCOMPARE(window->editedBlock().centreX, 1);
        QCOMPARE(find<UpDown>("UpSX")->value(), 1);
        step("UpRX", 1); // growing again leaves it at 1
        QCOMPARE(window->editedBlock().centreX, 1);
        step("UpRX", -1);
        step("UpSX", 1); // up at the box's edge: stays at 1
        QCOMPARE(window->editedBlock().centreX, 1);
        QCOMPARE(find<UpDown>("UpSX")->value(), 1);

        // Typing alone changes nothing; the next step starts from the typed value.
        find<UpDown>("UpRZ")->setValue(4);
        QCOMPARE(window->editedBlock().sizeZ, 1);
        step("UpRZ", -1);
        QCOMPARE(window->editedBlock().sizeZ, 3);

        step("UpRY", 4);
        step("UpSY", 4);
        click("BtnCentruj");
        QCOMPARE(window->editedBlock().centreX, 1);
        QCOMPARE(window->editedBlock().centreY, 2);
        QCOMPARE(window->editedBlock().centreZ, 1);
        QCOMPARE(find<UpDown>("UpSY")->value(), 2);
        QVERIFY(!window->setModified());
    }

    void levelSliderShowsLevelsFromTheTop() {
        step("UpRY", 2); // sizeY 3
        auto* slider = find<QSlider>("TrPlasz");
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 3);
        const int expected[3] = {2, 1, 0};
        for (int position = 1; position <= 3; ++position) {
            slider->setValue(position);
            QCOMPARE(window->selectedLevel(), expected[position - 1]);
            QCOMPARE(find<QLabel>("LbPlasz")->text(), QString::number(expected[position - 1]));
        }
        click("BtnNowy");
        QCOMPARE(slider->maximum(), 1);
        QCOMPARE(window->selectedLevel(), 0);
    }

    void levelGridTogglesOnlyCellsOfTheBlock() {
        step("UpRX", 1); // 2 x 1 x 2
        step("UpRZ", 1);
        auto* grid = find<LevelGrid>("PnPlasz");
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(60, 240)); // front row, x 1
        QVERIFY(window->editedBlock().cell(1, 0, 1));
        QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(10, 160)); // back row, x 0
        QVERIFY(window->editedBlock().cell(0, 0, 0));
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(60, 240)); // toggles back
        QVERIFY(!window->editedBlock().cell(1, 0, 1));
        const auto before = window->editedBlock().cells;
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(10, 120));  // above the block
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(120, 240)); // right of it
        QCOMPARE(window->editedBlock().cells, before);
        QVERIFY(!window->setModified());
    }

    void randomBlockResetsSelectionAndLevel() {
        addBar(2, 1);
        window->PnKlockiClick(0);
        QCOMPARE(window->wybranyzlisty(), 0);
        window->seedRandom(7);
        click("BtnGeneruj");
        QCOMPARE(window->wybranyzlisty(), -1);
        QVERIFY(!find<QPushButton>("BtnPopraw")->isEnabled());
        QCOMPARE(window->selectedLevel(), 0);
        const Tkloc& b = window->editedBlock();
        QCOMPARE(find<UpDown>("UpRX")->value(), b.sizeX);
        QCOMPARE(find<UpDown>("UpRY")->value(), b.sizeY);
        QCOMPARE(find<QSlider>("TrPlasz")->maximum(), b.sizeY);
        QCOMPARE(find<UpDown>("UpSZ")->value(), b.centreZ);
    }

    void addUpdateDeleteAndTheTitle() {
        addBar(2, 3);
        QCOMPARE(window->windowTitle(), QStringLiteral("Blocks editor [Noname] *"));
        addBar(3, 1);
        QCOMPARE(window->editedSet().size(), std::size_t(2));
        QCOMPARE(window->wybranyzlisty(), -1);

        // Add keeps the selection; the list holds copies, not the edited block.
        window->PnKlockiClick(0);
        QCOMPARE(window->editedBlock().sizeX, 2);
        QCOMPARE(window->editedBlock().chance, 3);
        window->editedBlock().setCell(0, 0, 0, false);
        QCOMPARE(window->editedSet()[0].cell(0, 0, 0), true);
        click("BtnDodaj");
        QCOMPARE(window->wybranyzlisty(), 0);
        QCOMPARE(window->editedSet().size(), std::size_t(3));

        // Update replaces in place.
        step("UpCzest", 4);
        click("BtnPopraw");
        QCOMPARE(window->editedSet().size(), std::size_t(3));
        QCOMPARE(window->editedSet()[0].chance, 7);
        QCOMPARE(window->editedSet()[0].cell(0, 0, 0), false);
        QCOMPARE(window->editedSet()[1].sizeX, 3);

        // Delete removes the selected block, clears the selection, keeps the edited block.
        window->PnKlockiClick(1);
        click("BtnUsun");
        QCOMPARE(window->editedSet().size(), std::size_t(2));
        QCOMPARE(window->editedSet()[1].sizeX, 2);
        QCOMPARE(window->wybranyzlisty(), -1);
        QVERIFY(!find<QPushButton>("BtnUsun")->isEnabled());
        QCOMPARE(window->editedBlock().sizeX, 3);

        // An out-of-range selection is ignored by Update and Delete.
        window->ustawwybranyzlisty(9);
        const auto set = window->editedSet().size();
        window->BtnUsunClick();
        window->BtnPoprawClick();
        QCOMPARE(window->editedSet().size(), set);
    }

    void stripRangeAndSelection() {
        auto* strip = window->findChild<BlockStrip*>();
        QScrollBar* scroll = strip->scrollBar();
        for (int i = 1; i <= 10; ++i)
            addBar(1 + i % 5, i);
        QCOMPARE(scroll->minimum(), 1);
        QCOMPARE(scroll->maximum(), 3);
        scroll->setValue(3);
        QCOMPARE(strip->slotAt(0)->blockIndex(), 2);
        QCOMPARE(strip->slotAt(7)->blockIndex(), 9);

        // A click on a slot takes that block, without asking.
        QTest::mouseClick(strip->slotAt(7), Qt::LeftButton);
        QCOMPARE(window->wybranyzlisty(), 9);
        QCOMPARE(window->editedBlock().chance, 10);

        // Only the left button clicks: the others neither take a block nor drop
        // the selection.
        QTest::mouseClick(strip->slotAt(6), Qt::RightButton);
        QTest::mouseClick(strip, Qt::MiddleButton, {}, QPoint(300, 83));
        QCOMPARE(window->wybranyzlisty(), 9);
        QCOMPARE(window->editedBlock().chance, 10);

        // A click on the strip's background drops the selection.
        QTest::mouseClick(strip, Qt::LeftButton, {}, QPoint(300, 83));
        QCOMPARE(window->wybranyzlisty(), -1);

        window->PnKlockiClick(9);
        click("BtnUsun");
        window->PnKlockiClick(0);
        click("BtnUsun");
        QCOMPARE(scroll->maximum(), 1);
        QCOMPARE(scroll->value(), 1);

        // A slot past the end clears the selection.
        window->PnKlockiClick(3);
        window->PnKlockiClick(8);
        QCOMPARE(window->wybranyzlisty(), -1);
    }
};

QTEST_MAIN(EditorWindowTest)
#include "editor_window_test.moc"
