// Construction of the main window and the commands that edit the block and the
// set. The file commands live in editor_window_files.cpp.
#include "editor_window.h"

#include "about_box.h"
#include "block_painter.h"
#include "block_strip.h"
#include "editor_dialogs.h"
#include "editor_texts.h"
#include "kk/program_files.h"
#include "kk/program_folder.h"
#include "kk/qt_tools/window_fit.h"
#include "kk/window_icon.h"
#include "level_grid.h"
#include "up_down.h"

#include <QDir>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

#include <chrono>

namespace kk::editor {

namespace {

// The strip, the lowest and widest control, ends at 3 + 665 = 668 across and 399 + 102 = 501 down,
// so a control placed further out needs a larger form. The menu bar is not counted here; the
// constructor adds its height.
constexpr int kClientWidth = 671;
constexpr int kClientHeight = 505;

// The geometry is relative to the parent, and controls put on the panel are in turn placed
// relative to the panel's corner.
QFrame* panel(QWidget* parent, const QRect& geometry, QFrame::Shadow shadow) {
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | shadow);
    frame->setLineWidth(1);
    frame->setGeometry(geometry);
    return frame;
}

QPushButton* button(QWidget* parent, const char* name, const char* text, const QRect& geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(geometry);
    return b;
}

// The range is set before the value so that the minimum is already allowed when it is stored.
UpDown* upDown(QWidget* parent, const QString& name, int minimum, int maximum,
               const QRect& geometry) {
    auto* u = new UpDown(parent);
    u->setObjectName(QStringLiteral("Up") + name);
    u->setRange(minimum, maximum);
    u->setValue(minimum);
    u->setGeometry(geometry);
    return u;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

} // namespace

// Null dialogs select the Qt ones. An empty setsFolder becomes the absolute path of the sets
// folder under the current directory, fixed here, so a later change of directory does not move it.
// The generator is seeded from the clock, so runs differ in their random blocks.
EditorWindow::EditorWindow(std::unique_ptr<EditorDialogs> dialogs, QString setsFolder,
                           QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      dialogs_(dialogs ? std::move(dialogs) : std::make_unique<QtEditorDialogs>()),
      setFileName_(texts::kNoname),
      setsFolder_(setsFolder.isEmpty() ? QDir::current().absoluteFilePath(kBlockSetFolder)
                                       : std::move(setsFolder)),
      random_(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())) {
    setObjectName(QStringLiteral("TForm1"));
    // The windows it owns take it from here. A missing file leaves the
    // desktop's default icon.
    const auto icon = shippedDataFolder(currentFolderEnvironment()) / kWindowIconFile;
    setWindowIcon(QIcon(QString::fromStdString(icon.string())));
    QFont f("Lucida Console");
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(13);
    setFont(f);
    // A default Tkloc has sizes of 1 but no cells; this gives it its one cell before any control
    // refers to it.
    makeEmptyBlock(editedBlock_);
    buildControls();
    buildMenu();
    // Comes after buildMenu so that the menu bar's size hint counts its entries.
    fitToolWindowToScreen(*this,
                          QSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height()));
    about_ = new AboutBox(this);
    // Needs buildControls to have run, since it enables and disables the Update and Delete
    // buttons.
    ustawwybranyzlisty(-1);
    newSet();
}

// Defined here, where editor_dialogs.h makes EditorDialogs a complete type, as deleting it through
// a unique_ptr requires.
EditorWindow::~EditorWindow() = default;

void EditorWindow::buildControls() {
    // The controls keep their designed places on a form of the designed size;
    // the window shows the form through a scroll area, so a screen too small
    // for it (a large scale factor) still reaches every control.
    auto* central = new QWidget;
    central->setObjectName(QStringLiteral("Form"));
    central->setFixedSize(kClientWidth, kClientHeight);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(central);
    setCentralWidget(scroll);

    auto* panel5 = panel(central, {0, 0, kClientWidth, 33}, QFrame::Raised);
    panel5->setObjectName(QStringLiteral("Panel5"));
    btnNowy_ = button(panel5, "BtnNowy", texts::kNew, {8, 4, 73, 25});
    btnGeneruj_ = button(panel5, "BtnGeneruj", texts::kCreateRandom, {88, 4, 129, 25});
    btnDodaj_ = button(panel5, "BtnDodaj", texts::kAdd, {224, 4, 81, 25});
    btnPopraw_ = button(panel5, "BtnPopraw", texts::kUpdate, {312, 4, 81, 25});
    btnUsun_ = button(panel5, "BtnUsun", texts::kDelete, {400, 4, 81, 25});
    btnCentruj_ = button(panel5, "BtnCentruj", texts::kCenter, {488, 4, 129, 25});
    connect(btnNowy_, &QPushButton::clicked, this, &EditorWindow::newBlock);
    connect(btnGeneruj_, &QPushButton::clicked, this, &EditorWindow::BtnGenerujClick);
    connect(btnDodaj_, &QPushButton::clicked, this, &EditorWindow::BtnDodajClick);
    connect(btnPopraw_, &QPushButton::clicked, this, &EditorWindow::BtnPoprawClick);
    connect(btnUsun_, &QPushButton::clicked, this, &EditorWindow::BtnUsunClick);
    connect(btnCentruj_, &QPushButton::clicked, this, &EditorWindow::BtnCentrujClick);

    auto* previewPanel = panel(central, {3, 35, 331, 331}, QFrame::Sunken);
    // The preview keeps references to the block and the level, so commands change those members in
    // place and then ask for a repaint; nothing is handed over again.
    pnkloc_ = new BlockPreview(editedBlock_, selectedLevel_, previewPanel);
    pnkloc_->setObjectName(QStringLiteral("Pnkloc"));
    // A full 5 x 5 x 5 block just fits: the rearmost front face ends at column 4*15 + 5*50 = 310
    // and its back face at 325, while the highest row is 327 - 250 - 60 - 1 - 15 = 1.
    pnkloc_->setGeometry(2, 2, 327, 327);

    lbPlasz_ = label(central, QStringLiteral("LbPlasz"), QStringLiteral("0"), {344, 40, 65, 19});
    lbPlasz_->setAlignment(Qt::AlignCenter);
    trPlasz_ = new QSlider(Qt::Vertical, central);
    trPlasz_->setObjectName(QStringLiteral("TrPlasz"));
    trPlasz_->setGeometry(344, 64, 61, 298);
    trPlasz_->setRange(1, 5);
    trPlasz_->setPageStep(1);
    trPlasz_->setTickPosition(QSlider::TicksBothSides);
    trPlasz_->setTickInterval(1);
    // Position 1 (the top level) sits at the top, as the levels are stacked.
    trPlasz_->setInvertedAppearance(true);
    // Makes Page Up and the wheel follow the inverted look, moving towards position 1 at the top.
    trPlasz_->setInvertedControls(true);
    trPlasz_->setToolTip(texts::kLevelHint);
    // Connected only after setRange, which moves the slider from 0 to 1 and would otherwise run
    // TrPlaszChange before pnPlasz_ exists.
    connect(trPlasz_, &QSlider::valueChanged, this, &EditorWindow::TrPlaszChange);

    auto* gridPanel = panel(central, {415, 35, 254, 254}, QFrame::Sunken);
    pnPlasz_ = new LevelGrid(editedBlock_, selectedLevel_, gridPanel);
    pnPlasz_->setObjectName(QStringLiteral("PnPlasz"));
    // Room for five squares of kGridCell = 50 pixels each way; the panel adds 2 pixels on every
    // side.
    pnPlasz_->setGeometry(2, 2, 250, 250);
    // Toggling a cell alters the edited block, not the set, so this connection only repaints the
    // preview. qOverload<> picks the update() without arguments.
    connect(pnPlasz_, &LevelGrid::cellToggled, pnkloc_, qOverload<>(&QWidget::update));

    buildSizeFields(central);

    // The strip also reads the set and the selection by reference: a change of the set's length
    // must be followed by updateRange, a change of content by repaintSlots.
    strip_ = new BlockStrip(editedSet_, wybranyzlisty_, central);
    strip_->setGeometry(3, 399, 665, 102);
    connect(strip_, &BlockStrip::slotClicked, this, &EditorWindow::PnKlockiClick);
    connect(strip_, &BlockStrip::backgroundClicked, this, &EditorWindow::PnlKlockiClick);
}

void EditorWindow::buildSizeFields(QWidget* central) {
    static const char* const kSizeNames[3] = {"RX", "RY", "RZ"};
    static const char* const kCentreNames[3] = {"SX", "SY", "SZ"};
    auto* sizes = panel(central, {448, 296, 114, 68}, QFrame::Raised);
    auto* centres = panel(central, {568, 296, 100, 68}, QFrame::Raised);
    // The loop index doubles as the Axis value, so the name arrays must stay in X, Y, Z order.
    for (int i = 0; i < 3; ++i) {
        const auto axis = static_cast<Axis>(i);
        const QString rn = QString::fromLatin1(kSizeNames[i]);
        const QString sn = QString::fromLatin1(kCentreNames[i]);
        label(sizes, QStringLiteral("Lb") + rn, rn, {8, 4 + 21 * i, 24, 20});
        upSize_[i] = upDown(sizes, rn, 1, kMaxBlockSize, {36, 3 + 21 * i, 70, 20});
        label(centres, QStringLiteral("Lb") + sn, sn, {8, 4 + 21 * i, 24, 20});
        // The range stays 0..4 whatever the block's size; UpSXClick brings a centre outside the
        // box back in.
        upCentre_[i] = upDown(centres, sn, 0, kMaxBlockSize - 1, {36, 3 + 21 * i, 58, 20});
        // The axis is captured by value because it ends with this pass of the loop, while the
        // handler runs later.
        connect(upSize_[i], &UpDown::stepped, this, [this, axis] { UpRXClick(axis); });
        connect(upCentre_[i], &UpDown::stepped, this, [this, axis] { UpSXClick(axis); });
    }
    auto* chance = panel(central, {3, 368, 331, 28}, QFrame::Raised);
    label(chance, QStringLiteral("LbCzest"), texts::kChance, {8, 4, 220, 20});
    upCzest_ = upDown(chance, QStringLiteral("Czest"), 1, 100, {236, 3, 88, 22});
    connect(upCzest_, &UpDown::stepped, this, &EditorWindow::UpCzestClick);
}

int EditorWindow::randomInt(int n) {
    // The distribution needs its lower bound not above its upper one, so n = 0 would ask for the
    // invalid range 0..-1; n = 1 can only give 0.
    return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_);
}

// An index of -1 means no selection, which disables Update and Delete. The strip is not repainted
// here; the commands below do that afterwards through odswiez or repaintSlots.
void EditorWindow::ustawwybranyzlisty(int index) {
    wybranyzlisty_ = index;
    btnPopraw_->setEnabled(index >= 0);
    btnUsun_->setEnabled(index >= 0);
}

void EditorWindow::setCentreFields() {
    for (int i = 0; i < 3; ++i)
        upCentre_[i]->setValue(centreOf(editedBlock_, static_cast<Axis>(i)));
}

void EditorWindow::odswiezRozmiary() {
    for (int i = 0; i < 3; ++i)
        upSize_[i]->setValue(sizeOf(editedBlock_, static_cast<Axis>(i)));
    setCentreFields();
}

// Brings the controls in line with editedBlock_; commands change the block first and then call
// this.
void EditorWindow::odswiez() {
    odswiezRozmiary();
    trPlasz_->setMaximum(editedBlock_.sizeY);
    // Called explicitly because the level depends on the height as well as the slider, and raising
    // the maximum does not move the slider. If a block 3 high grows to 4 with the slider at 1, the
    // level goes from 2 to 3 and stays the top one.
    TrPlaszChange();
    pnkloc_->update();
    pnPlasz_->update();
    strip_->repaintSlots();
    upCzest_->setValue(editedBlock_.chance);
}

void EditorWindow::TrPlaszChange() {
    // Slider positions count from the top and levels from the bottom: in a block 3 high, positions
    // 1, 2, 3 give levels 2, 1, 0. The result stays inside the block as long as the slider's
    // maximum equals sizeY.
    selectedLevel_ = editedBlock_.sizeY - trPlasz_->value();
    lbPlasz_->setText(QString::number(selectedLevel_));
    pnPlasz_->update();
    pnkloc_->update();
}

// Replaces only the edited block and drops the selection; the set and its modified mark are
// untouched.
void EditorWindow::newBlock() {
    makeEmptyBlock(editedBlock_);
    setCentreFields();
    ustawwybranyzlisty(-1);
    odswiez();
    selectedLevel_ = 0;
    trPlasz_->setValue(editedBlock_.sizeY);
}

void EditorWindow::randomBlock() {
    makeRandomBlock(editedBlock_, [this](int n) { return randomInt(n); });
    setCentreFields();
    ustawwybranyzlisty(-1);
    odswiez();
    selectedLevel_ = 0;
    // Must follow odswiez, which sets the maximum to sizeY; before that the value could be cut to
    // the old maximum. With a block 4 high and the slider at 1, odswiez picks level 3, then this
    // move runs TrPlaszChange and gives 4 - 4 = 0, the bottom level.
    trPlasz_->setValue(editedBlock_.sizeY);
}

void EditorWindow::BtnGenerujClick() {
    randomBlock();
    odswiezRozmiary();
    pnkloc_->update();
    pnPlasz_->update();
}

void EditorWindow::BtnDodajClick() {
    // Stores a copy without checking whether the game could play it. The selection stays as it
    // was, so a following Update still replaces the block selected earlier, not this new one.
    editedSet_.push_back(editedBlock_);
    strip_->updateRange();
    strip_->repaintSlots();
    setModified_ = true;
    odswieztytul();
}

void EditorWindow::BtnPoprawClick() {
    if (wybranyzlisty_ >= 0 && wybranyzlisty_ < static_cast<int>(editedSet_.size())) {
        // The set's length does not change, so the scroll range needs no update.
        editedSet_[static_cast<std::size_t>(wybranyzlisty_)] = editedBlock_;
        strip_->repaintSlots();
    }
    setModified_ = true;
    odswieztytul();
}

void EditorWindow::BtnUsunClick() {
    if (wybranyzlisty_ < 0 || wybranyzlisty_ >= static_cast<int>(editedSet_.size()))
        return;
    editedSet_.erase(editedSet_.begin() + wybranyzlisty_);
    // The blocks after the erased one move down by one, so the old index would now name another
    // block or lie past the end. The edited block is kept and can be added again.
    ustawwybranyzlisty(-1);
    strip_->updateRange();
    strip_->repaintSlots();
    setModified_ = true;
    odswieztytul();
}

void EditorWindow::BtnCentrujClick() {
    // Integer halves: a size of 5 or 4 gives centre 2, a size of 1 gives 0.
    centreBlock(editedBlock_);
    setCentreFields();
    odswiez();
}

void EditorWindow::UpRXClick(Axis axis) {
    resizeBlock(editedBlock_, axis, upSize_[static_cast<int>(axis)]->value());
    // Shrinking can move the centre: going from size 4 to 3 with the centre at 3 leaves it at 2,
    // and the field has to show that.
    setCentreFields();
    odswiez();
}

void EditorWindow::UpSXClick(Axis axis) {
    setCentre(editedBlock_, axis, upCentre_[static_cast<int>(axis)]->value());
    // The field allows up to 4, so on an axis of size 3 a step to 3 is limited to 2 and written
    // back to the field.
    clampCentre(editedBlock_);
    setCentreFields();
    odswiez();
}

void EditorWindow::UpCzestClick() {
    // Changes the edited block alone; a block in the set keeps its chance until Update.
    editedBlock_.chance = upCzest_->value();
    odswiez();
}

void EditorWindow::PnKlockiClick(int blockIndex) {
    // A slot may report an index past the set's end; such a click only clears the selection and
    // keeps the edited block.
    if (editedSet_.empty() || blockIndex < 0 || blockIndex >= static_cast<int>(editedSet_.size())) {
        ustawwybranyzlisty(-1);
    } else {
        // Loads a copy, so later edits reach the set only through Update or Add. Whatever was in
        // the editor and not yet stored that way is replaced.
        editedBlock_ = editedSet_[static_cast<std::size_t>(blockIndex)];
        ustawwybranyzlisty(blockIndex);
    }
    odswiez();
}

void EditorWindow::PnlKlockiClick() {
    ustawwybranyzlisty(-1);
    odswiez();
}

// Reads setFileName_ and setModified_, so call it after changing either. An unsaved new set shows
// as "Blocks editor [Noname] *".
void EditorWindow::odswieztytul() {
    // Both values go in with one arg call, so a percent sign and digit in a file name are not
    // taken for a placeholder.
    QString title = QStringLiteral("%1 [%2]").arg(texts::kWindowTitle, setFileName_);
    if (setModified_)
        title += QStringLiteral(" *");
    setWindowTitle(title);
}

} // namespace kk::editor
