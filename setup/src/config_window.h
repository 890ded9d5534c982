// gamesetup's one window. It reads the configuration file silently over the
// defaults, shows the display mode, full screen, brightness, block look, sound
// output, volumes and the keys of the 23 game actions, and writes the whole
// file on "Save and exit" through safe replacement; "Cancel" and the close box
// write nothing. Every field it does not show (the game's own settings, the
// player name, key bytes 23..49) is written back exactly as read, and so is a
// stored value the window cannot show: a sound output or block look outside
// its list. The stored screen mode is always in the graphics list, first when
// the display does not list it; windowed play offers window sizes beside the
// display's modes (display_modes.h).
//
// The window has two tabs: the settings above, and the gamepad's buttons for
// the game actions, kept in their own file beside the configuration
// (Kostkarka-pad.txt, read silently over the defaults; written on "Save and
// exit" only when a button was changed, keeping the lines it does not know;
// a file too large to keep whole is written over only when the player agrees),
// and a tab of the game's own options, kept the same way in theirs
// (Kostkarka-options.txt).
#pragma once

#include "display_modes.h"
#include "key_capture.h"
#include "kk/game_options.h"
#include "kk/pad_mapping.h"
#include "kk/settings.h"
#include "message_boxes.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QTabWidget;

namespace kk::setup {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Runs the whole start: texts, the mode list, the default keys, the file,
    // the key rows. `configPath` is the configuration file (the program passes
    // the bare name, having entered its own folder).
    TForm1(DisplayModeSource& modeSource, MessageBoxes& messages, std::filesystem::path configPath,
           QWidget* parent = nullptr);

    const std::vector<TDisplayMode>& modeList() const { return modeList_; }
    const TSettings& settings() const { return settings_; }
    const KeyBindings& keyBindings() const { return keyBindings_; }
    const PadMapping& padMapping() const { return padFile_.mapping; }
    const GameOptions& gameOptions() const { return optionsFile_.options; }

    // Takes the values from the controls and writes the file; false on failure.
    bool zapiszkfg();

    // Handlers of the buttons.
    void KlawiszClick(int tag);
    void ButPrzywrocDomyslneClick();
    void btnokClick();
    void btnanulujClick();
    // The gamepad tab: a row's button offers the pad's buttons; the choice
    // (kNoPadButton for none) lands here.
    void PadButtonClick(int action);
    void choosePadButton(int action, int button);
    void RestoreDefaultButtonsClick();

    // The controls, named as in the window's design.
    QGroupBox* GroupBox1 = nullptr;
    QComboBox* cbtrybgraf = nullptr;
    QCheckBox* chfullscreen = nullptr;
    QLabel* Label4 = nullptr;
    QSlider* TrJasnosc = nullptr;
    QComboBox* cbKlocki = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QComboBox* cbdzwiek = nullptr;
    QLabel* Label1 = nullptr;
    QSlider* TrVolDzw = nullptr;
    QLabel* Label2 = nullptr;
    QSlider* TrVolMuz = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QPushButton* ButPrzywrocDomyslne = nullptr;
    QScrollArea* klawskrol = nullptr;
    std::array<QLabel*, kActionCount> actionLabels{};
    std::array<QPushButton*, kActionCount> keyButtons{};
    QTabWidget* tabs = nullptr;
    QGroupBox* padGroup = nullptr;
    QPushButton* restorePadButtons = nullptr;
    QScrollArea* padScroll = nullptr;
    std::array<QLabel*, kActionCount> padLabels{};
    std::array<QPushButton*, kActionCount> padButtons{};
    QGroupBox* optionsGroup = nullptr;
    QCheckBox* movesFollowCamera = nullptr;
    QPushButton* btnanuluj = nullptr;
    QPushButton* btnok = nullptr;
    TForm2* Form2 = nullptr;

private:
    void createControls();
    void fitToScreen();
    void createGraphicsGroup();
    void createSoundGroup();
    void createKeysGroup();
    void createGamepadTab();
    void createOptionsTab();
    // The list for the full-screen box's state, with `selected` chosen when it
    // is offered and the stored mode otherwise.
    void fillModeCombo(const TDisplayMode& selected);
    TDisplayMode comboMode() const;
    void wczytajkfg();
    void showSettings();
    void createKeyRows();
    // One row per action: its label, and a flat button that calls `clicked`
    // with the action; the same for the keys and the pad's buttons.
    QWidget* actionRows(int buttonLeft, int buttonWidth, std::array<QLabel*, kActionCount>& labels,
                        std::array<QPushButton*, kActionCount>& buttons,
                        const std::function<void(int)>& clicked);
    void showKeyName(int action);
    void showPadButton(int action);
    std::filesystem::path padPath() const;
    bool mayWritePadFile();
    std::filesystem::path optionsPath() const;
    void saveOptions();

    QWidget* form_ = nullptr;
    QWidget* settingsPage_ = nullptr;
    MessageBoxes& messages_;
    std::filesystem::path configPath_;
    std::vector<TDisplayMode> modeList_;
    std::vector<TDisplayMode> listedModes_;
    std::optional<TDisplayMode> desktop_;
    TDisplayMode storedMode_;
    TSettings settings_;
    KeyBindings keyBindings_{};
    PadMappingFile padFile_;
    bool padChanged_ = false;
    GameOptionsFile optionsFile_;
};

} // namespace kk::setup
