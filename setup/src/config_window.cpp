#include "config_window.h"

#include "kk/config_file.h"
#include "kk/program_folder.h"
#include "kk/qt_tools/window_fit.h"
#include "kk/scan_codes.h"
#include "kk/text_encoding.h"
#include "kk/window_icon.h"
#include "setup_strings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kk::setup {

namespace {

constexpr int kClientWidth = 411;
constexpr int kClientHeight = 505;
// The groups sit a little in from the window's edges, so their frames show.
constexpr int kGroupLeft = 2;
// 411 - 2 * 2 = 407, which leaves the same margin on the right as on the left.
constexpr int kGroupWidth = kClientWidth - 2 * kGroupLeft;
constexpr int kRowHeight = 20;
constexpr int kKeyButtonWidth = 90;
constexpr int kScrollBoxWidth = 402;
constexpr int kScrollBoxHeight = 198;
// The settings tab holds the three groups; the buttons sit below the tabs.
constexpr int kPageHeight = 474;
constexpr int kButtonsTop = 477;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QFont pixelFont(const QString& family, QFont::StyleHint hint, int pixels) {
    QFont font(family);
    font.setStyleHint(hint);
    font.setPixelSize(pixels);
    return font;
}

// One tick and one page step per unit, so a click in the groove moves the value by 1. The slider
// clamps what it is given to 0..maximum.
QSlider* trackBar(QWidget* parent, int maximum, QSlider::TickPosition ticks) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    slider->setTickPosition(ticks);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    return slider;
}

// The rows are laid out for a narrow sans font; where the font found in its
// place runs a label under its key button, condense that label just enough.
void condenseToFit(QLabel* label) {
    QFont font = label->font();
    // Each pass measures with the stretch set by the pass before, the first with the label's own
    // font, so a label that already fits is left alone. The last stretch tried is 76; a text still
    // too wide at that point stays cut off. The label needs its geometry before this call, because
    // its width is the limit.
    for (int stretch = 98;
         stretch >= 75 && QFontMetrics(font).horizontalAdvance(label->text()) > label->width();
         stretch -= 2)
        font.setStretch(stretch);
    label->setFont(font);
}

// The index of `value` in a list of `count` items, -1 when outside it.
int listIndex(std::int32_t value, int count) {
    // The -1 leaves a combo box without a selection, which zapiszkfg takes as "keep the stored
    // value". With two items, 1 gives 1, while 2 and -3 both give -1.
    return value >= 0 && value < count ? value : -1;
}

} // namespace

TForm1::TForm1(DisplayModeSource& modeSource, MessageBoxes& messages,
               std::filesystem::path configPath, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      messages_(messages), configPath_(std::move(configPath)) {
    setWindowTitle(text(strings::kWindowCaption));
    // The windows it owns take it from here. A missing file leaves the
    // desktop's default icon.
    const auto icon = shippedDataFolder(currentFolderEnvironment()) / kWindowIconFile;
    setWindowIcon(QIcon(QString::fromStdString(icon.string())));
    QCoreApplication::setApplicationName(text(strings::kWindowCaption));
    setFont(pixelFont(QStringLiteral("Tahoma"), QFont::SansSerif, 11));

    createControls();
    fitToScreen();
    listedModes_ = PobierzListeTrybowGraficznych(modeSource);
    desktop_ = modeSource.desktopMode();
    ustawieniadomyslneklawiszy(keyBindings_);
    wczytajkfg();
    createKeyRows();
    Form2 = new TForm2(keyBindings_, this);
    // A missing or damaged file is the default mapping, without a word.
    padFile_ = readPadMappingFile(padPath());
    createGamepadTab();
    optionsFile_ = readGameOptionsFile(optionsPath());
    createOptionsTab();
}

std::filesystem::path TForm1::optionsPath() const {
    return configPath_.parent_path() / kGameOptionsFileName;
}

std::filesystem::path TForm1::padPath() const {
    // For a bare file name parent_path() is empty and the result is the plain pad file name,
    // looked up in the current folder like the configuration itself.
    return configPath_.parent_path() / kPadMappingFileName;
}

void TForm1::createControls() {
    // The controls keep their designed places on a form of the designed size;
    // the window shows the form through a scroll area, so a screen too small
    // for it (a large scale factor) still reaches every control.
    form_ = new QWidget;
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // The groups keep their places on the first tab; the form grows by the
    // tab bar.
    tabs = new QTabWidget(form_);
    tabs->setDocumentMode(true);
    settingsPage_ = new QWidget;
    tabs->addTab(settingsPage_, text(strings::kSettingsTab));
    const int bar = tabs->tabBar()->sizeHint().height();
    tabs->setGeometry(0, 0, kClientWidth, bar + kPageHeight);
    form_->setFixedSize(kClientWidth, kClientHeight + bar);
    scroll->setWidget(form_);

    createGraphicsGroup();
    createSoundGroup();
    createKeysGroup();

    btnanuluj = new QPushButton(text(strings::kCancel), form_);
    btnanuluj->setGeometry(221, bar + kButtonsTop, 83, 25);
    connect(btnanuluj, &QPushButton::clicked, this, &TForm1::btnanulujClick);
    btnok = new QPushButton(text(strings::kSaveAndExit), form_);
    btnok->setGeometry(308, bar + kButtonsTop, 99, 25);
    connect(btnok, &QPushButton::clicked, this, &TForm1::btnokClick);
}

// Centred in the screen's free area, its title bar included.
void TForm1::fitToScreen() {
    fitToolWindowToScreen(*this, form_->size());
    if (const QScreen* shown = screen())
        move(shown->availableGeometry().center() - rect().center() -
             QPoint(0, style()->pixelMetric(QStyle::PM_TitleBarHeight) / 2));
}

void TForm1::createGraphicsGroup() {
    GroupBox1 = new QGroupBox(text(strings::kGraphicsGroup), settingsPage_);
    GroupBox1->setGeometry(kGroupLeft, 0, kGroupWidth, 121);

    cbtrybgraf = new QComboBox(GroupBox1);
    cbtrybgraf->setGeometry(8, 18, 297, 22);
    // Monospaced, so the columns of the mode lines line up.
    cbtrybgraf->setFont(pixelFont(QStringLiteral("Courier New"), QFont::Monospace, 11));

    chfullscreen = new QCheckBox(text(strings::kFullscreen), GroupBox1);
    chfullscreen->setGeometry(312, 20, 92, 18);
    chfullscreen->setToolTip(text(strings::kFullscreenHint));
    // Full screen and windowed play offer different sizes; the chosen line
    // stays chosen where the other list has it.
    connect(chfullscreen, &QCheckBox::toggled, this, [this] { fillModeCombo(comboMode()); });

    Label4 = new QLabel(text(strings::kScreenBrightness), GroupBox1);
    Label4->setGeometry(8, 48, 190, 14);
    TrJasnosc = trackBar(GroupBox1, 9, QSlider::TicksBothSides);
    TrJasnosc->setGeometry(8, 64, 190, 44);

    cbKlocki = new QComboBox(GroupBox1);
    cbKlocki->setGeometry(200, 75, 201, 22);
    cbKlocki->addItems({text(strings::kBlocksLookNormal), text(strings::kBlocksLookSimple)});
}

void TForm1::createSoundGroup() {
    GroupBox2 = new QGroupBox(text(strings::kSoundGroup), settingsPage_);
    GroupBox2->setGeometry(kGroupLeft, 121, kGroupWidth, 114);

    cbdzwiek = new QComboBox(GroupBox2);
    cbdzwiek->setGeometry(6, 18, 395, 22);
    // Here too the position is the stored number: 0 is no sound, 1 is DirectSound.
    cbdzwiek->addItems({text(strings::kNoSound), text(strings::kDirectsound)});

    Label1 = new QLabel(text(strings::kSoundVolume), GroupBox2);
    Label1->setGeometry(8, 48, 200, 14);
    TrVolDzw = trackBar(GroupBox2, 25, QSlider::TicksBelow);
    TrVolDzw->setGeometry(6, 64, 395, 40);

    // The game has no music; the control stays hidden but keeps the stored value.
    Label2 = new QLabel(text(strings::kMusicVolume), GroupBox2);
    Label2->hide();
    TrVolMuz = trackBar(GroupBox2, 25, QSlider::TicksBelow);
    TrVolMuz->hide();
}

void TForm1::createKeysGroup() {
    GroupBox3 = new QGroupBox(text(strings::kKeysGroup), settingsPage_);
    GroupBox3->setGeometry(kGroupLeft, 235, kGroupWidth, 239);

    ButPrzywrocDomyslne = new QPushButton(text(strings::kRestoreDefaultKeys), GroupBox3);
    ButPrzywrocDomyslne->setFlat(true);
    ButPrzywrocDomyslne->setGeometry(2, 16, kGroupWidth - 4, 19);
    connect(ButPrzywrocDomyslne, &QPushButton::clicked, this, &TForm1::ButPrzywrocDomyslneClick);

    klawskrol = new QScrollArea(GroupBox3);
    klawskrol->setGeometry(2, 37, kScrollBoxWidth, kScrollBoxHeight);
    klawskrol->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    klawskrol->setWidgetResizable(true); // the rows take the viewport's width
    klawskrol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    klawskrol->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One click on an arrow of the scroll bar moves the list by exactly one row.
    klawskrol->verticalScrollBar()->setSingleStep(kRowHeight);
}

void TForm1::fillModeCombo(const TDisplayMode& selected) {
    modeList_ = offeredModes(listedModes_, storedMode_, !chfullscreen->isChecked(), desktop_);
    cbtrybgraf->clear();
    for (const TDisplayMode& mode : modeList_)
        cbtrybgraf->addItem(QString::fromStdString(modeLine(mode)));
    auto at = std::find(modeList_.begin(), modeList_.end(), selected);
    if (at == modeList_.end())
        at = std::find(modeList_.begin(), modeList_.end(), storedMode_);
    cbtrybgraf->setCurrentIndex(static_cast<int>(at - modeList_.begin()));
}

TDisplayMode TForm1::comboMode() const {
    const int mode = cbtrybgraf->currentIndex();
    return mode >= 0 && mode < static_cast<int>(modeList_.size())
               ? modeList_[static_cast<std::size_t>(mode)]
               : storedMode_;
}

void TForm1::wczytajkfg() {
    settings_ = defaultSettings();
    readToolConfig(configPath_, settings_, keyBindings_);
    showSettings();
}

void TForm1::showSettings() {
    storedMode_ = {settings_.screenWidth, settings_.screenHeight, settings_.colourDepth,
                   settings_.refreshRate};
    chfullscreen->setChecked(settings_.fullScreen != 0);
    fillModeCombo(storedMode_);
    TrJasnosc->setValue(settings_.brightness);
    cbdzwiek->setCurrentIndex(listIndex(settings_.soundOutput, cbdzwiek->count()));
    TrVolDzw->setValue(settings_.soundVolume);
    TrVolMuz->setValue(settings_.musicVolume);
    cbKlocki->setCurrentIndex(listIndex(settings_.blocksLook, cbKlocki->count()));
}

// Returns a widget without a parent, which the caller must hand to a scroll area's setWidget to
// give it an owner. The two arrays are filled here, so showKeyName and showPadButton can be called
// only afterwards.
QWidget* TForm1::actionRows(int buttonLeft, int buttonWidth,
                            std::array<QLabel*, kActionCount>& labels,
                            std::array<QPushButton*, kActionCount>& buttons,
                            const std::function<void(int)>& clicked) {
    auto* rows = new QWidget;
    // The scroll area resizes the widget to its viewport, and this minimum is what keeps it taller
    // and so scrollable. For 23 actions it is 23 * 20 + 10 = 470, with 5 pixels free above the
    // first row and below the last.
    rows->setMinimumHeight(kActionCount * kRowHeight + 10);
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < kActionCount; ++i) {
        const int top = kRowHeight * i + 5;
        auto* label = new QLabel(text(kActionLabels[static_cast<std::size_t>(i)]), rows);
        // The label starts at 10 and ends 4 pixels before the button: with buttonLeft 282 it is
        // 268 wide and ends at 278.
        label->setGeometry(10, top, buttonLeft - 14, kRowHeight);
        condenseToFit(label);
        labels[static_cast<std::size_t>(i)] = label;

        auto* button = new QPushButton(rows);
        button->setFlat(true);
        button->setFont(bold);
        button->setGeometry(buttonLeft, top, buttonWidth, kRowHeight);
        // The function is captured by copy, because the caller's object is a temporary that is
        // gone before the first click.
        connect(button, &QPushButton::clicked, this, [clicked, i] { clicked(i); });
        buttons[static_cast<std::size_t>(i)] = button;
    }
    return rows;
}

void TForm1::createKeyRows() {
    // The button runs from 282 to 372, leaving the last 30 pixels of the box for the scroll bar
    // and frame.
    QWidget* rows = actionRows(kScrollBoxWidth - 120, kKeyButtonWidth, actionLabels, keyButtons,
                               [this](int i) { KlawiszClick(i); });
    for (int i = 0; i < kActionCount; ++i)
        showKeyName(i);
    klawskrol->setWidget(rows);
}

void TForm1::showKeyName(int action) {
    const int code = keyBindings_[static_cast<std::size_t>(action)];
    // Key names come in code page 1250 and have to become UTF-8 before Qt takes them.
    keyButtons[static_cast<std::size_t>(action)]->setText(
        QString::fromStdString(cp1250ToUtf8(keyName(code))));
}

bool TForm1::zapiszkfg() {
    const TDisplayMode chosen = modeToStore(comboMode(), storedMode_);
    settings_.screenWidth = chosen.width;
    settings_.screenHeight = chosen.height;
    settings_.colourDepth = chosen.bitsPerPixel;
    settings_.refreshRate = chosen.refreshRate;
    // Any non-zero byte reads as full screen; the box writes 1 or 0.
    settings_.fullScreen = chfullscreen->isChecked() ? 1 : 0;
    settings_.brightness = static_cast<std::uint8_t>(TrJasnosc->value());
    settings_.soundVolume = TrVolDzw->value();
    settings_.musicVolume = TrVolMuz->value();
    if (cbdzwiek->currentIndex() >= 0)
        settings_.soundOutput = cbdzwiek->currentIndex();
    if (cbKlocki->currentIndex() >= 0)
        settings_.blocksLook = cbKlocki->currentIndex();
    return writeConfig(configPath_, settings_, keyBindings_);
}

void TForm1::KlawiszClick(int tag) {
    Form2->captureKey(tag);
    // The text is taken from keyBindings_ again, whatever the capture ended with.
    showKeyName(tag);
}

void TForm1::ButPrzywrocDomyslneClick() {
    // Changes the bindings in memory only; Cancel still leaves the file as it was.
    ustawieniadomyslneklawiszy(keyBindings_);
    for (int i = 0; i < kActionCount; ++i)
        showKeyName(i);
}

void TForm1::btnokClick() {
    if (!zapiszkfg())
        messages_.showError(this, text(kToolConfigWriteCaption), text(kToolConfigWriteText));
    // A player who never touched the pad's buttons gets no file of them.
    if (padChanged_ && mayWritePadFile() && !writePadMappingFile(padPath(), padFile_))
        messages_.showError(this, text(kToolConfigWriteCaption), text(strings::kPadWriteText));
    saveOptions();
    close();
}

// Like the pad's file: written only when an option changed, keeping the lines
// it does not know, and over a file read only in part when the player agrees.
void TForm1::saveOptions() {
    const bool follow = movesFollowCamera->isChecked();
    if (follow == optionsFile_.options.movesFollowCamera)
        return;
    optionsFile_.options.movesFollowCamera = follow;
    if (optionsFile_.cut && !messages_.askYesNo(this, text(strings::kQuestionCaption),
                                                text(strings::kOptionsTooLargeText)))
        return;
    if (!writeGameOptionsFile(optionsPath(), optionsFile_))
        messages_.showError(this, text(kToolConfigWriteCaption), text(strings::kOptionsWriteText));
}

// A file read only in part loses its end when it is replaced: only when the
// player says so.
bool TForm1::mayWritePadFile() {
    return !padFile_.cut || messages_.askYesNo(this, text(strings::kQuestionCaption),
                                               text(strings::kPadTooLargeText));
}

// The gamepad tab looks like the keys group: a flat button across the top,
// then a scroll box of rows, each an action's label and a flat bold button
// with the pad button that plays it.
void TForm1::createGamepadTab() {
    auto* page = new QWidget;
    tabs->addTab(page, text(strings::kGamepadTab));
    padGroup = new QGroupBox(text(strings::kGamepadGroup), page);
    padGroup->setGeometry(kGroupLeft, 0, kGroupWidth, kPageHeight);

    restorePadButtons = new QPushButton(text(strings::kRestoreDefaultButtons), padGroup);
    restorePadButtons->setFlat(true);
    restorePadButtons->setGeometry(2, 16, kGroupWidth - 4, 19);
    connect(restorePadButtons, &QPushButton::clicked, this, &TForm1::RestoreDefaultButtonsClick);

    constexpr int kNoteHeight = 44;
    padScroll = new QScrollArea(padGroup);
    // 474 - 37 - 44 - 6 = 387, so the box ends at 424, two pixels above the note at 426.
    padScroll->setGeometry(2, 37, kScrollBoxWidth, kPageHeight - 37 - kNoteHeight - 6);
    padScroll->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    padScroll->setWidgetResizable(true);
    padScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    padScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    padScroll->verticalScrollBar()->setSingleStep(kRowHeight);

    auto* note = new QLabel(text(strings::kGamepadNote), padGroup);
    note->setWordWrap(true);
    note->setGeometry(8, kPageHeight - kNoteHeight - 4, kGroupWidth - 16, kNoteHeight);

    // Starts 20 pixels further left than the key buttons and is 20 wider, so both columns end at
    // 372.
    QWidget* rows = actionRows(kScrollBoxWidth - 140, kKeyButtonWidth + 20, padLabels, padButtons,
                               [this](int i) { PadButtonClick(i); });
    for (int i = 0; i < kActionCount; ++i)
        showPadButton(i);
    padScroll->setWidget(rows);
}

// One group of the game's options, each a check box over a line of what it
// does.
void TForm1::createOptionsTab() {
    auto* page = new QWidget;
    tabs->addTab(page, text(strings::kOptionsTab));
    optionsGroup = new QGroupBox(text(strings::kOptionsGroup), page);
    optionsGroup->setGeometry(kGroupLeft, 0, kGroupWidth, kPageHeight);
    movesFollowCamera = new QCheckBox(text(strings::kMovesFollowCamera), optionsGroup);
    movesFollowCamera->setGeometry(8, 20, kGroupWidth - 16, 19);
    movesFollowCamera->setChecked(optionsFile_.options.movesFollowCamera);
    auto* note = new QLabel(text(strings::kMovesFollowCameraNote), optionsGroup);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setGeometry(26, 42, kGroupWidth - 34, 60);
}

void TForm1::showPadButton(int action) {
    const int b = padFile_.mapping[static_cast<std::size_t>(action)];
    // A value outside the known buttons, kNoPadButton among them, is shown as no button instead of
    // indexing past the labels.
    padButtons[static_cast<std::size_t>(action)]->setText(
        text(b >= 0 && b < kPadButtonCount ? kPadButtonLabels[static_cast<std::size_t>(b)]
                                           : strings::kNoPadButton));
}

void TForm1::PadButtonClick(int action) {
    QMenu menu(this);
    for (int b = 0; b < kPadButtonCount; ++b)
        menu.addAction(text(kPadButtonLabels[static_cast<std::size_t>(b)]))->setData(b);
    menu.addSeparator();
    menu.addAction(text(strings::kNoPadButton))->setData(kNoPadButton);
    const QPushButton* button = padButtons[static_cast<std::size_t>(action)];
    // exec blocks until the menu closes and returns null when it is dismissed, which leaves the
    // mapping alone. The chosen action belongs to the menu, so its data is read while the menu
    // still exists.
    if (const QAction* chosen = menu.exec(button->mapToGlobal(QPoint(0, button->height()))))
        choosePadButton(action, chosen->data().toInt());
}

void TForm1::choosePadButton(int action, int button) {
    // The method is public, so both numbers are checked before they index the mapping or are
    // narrowed to a byte. Other actions are not touched: two of them may share one button.
    if (action < 0 || action >= kActionCount || button < kNoPadButton || button >= kPadButtonCount)
        return;
    padFile_.mapping[static_cast<std::size_t>(action)] = static_cast<std::int8_t>(button);
    padChanged_ = true;
    showPadButton(action);
}

void TForm1::RestoreDefaultButtonsClick() {
    // Replaces just the mapping; the rest of padFile_ stays for the next write. The change flag is
    // set even if the defaults were already in use.
    padFile_.mapping = defaultPadMapping();
    padChanged_ = true;
    for (int i = 0; i < kActionCount; ++i)
        showPadButton(i);
}

void TForm1::btnanulujClick() {
    // Edits live only in the controls and members until btnokClick, so closing is enough to
    // discard them.
    close();
}

} // namespace kk::setup
