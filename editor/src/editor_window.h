// The editor's main window (TForm1): one block (`editedBlock`) is edited in a
// box of up to 5 x 5 x 5 cells through the 3-D preview, the level grid, the
// size, centre and chance fields and the command buttons; finished blocks are
// collected in `editedSet`, shown by the thumbnail strip, and saved to or
// opened from block set files.
//
// Only "Add", "Update" and "Delete" (and opening, saving, a new set) change
// `setModified`; edits of the edited block alone never do. Every control
// carries its established name as objectName, so tests find it by name. The
// dialogs and message boxes go through an EditorDialogs, replaceable by tests.
#pragma once

#include "block_edit.h"
#include "editor_dialogs.h"
#include "kk/editor/editor_block.h"

#include <QMainWindow>

#include <memory>
#include <random>
#include <vector>

class QLabel;
class QPushButton;
class QSlider;

namespace kk::editor {

class AboutBox;
class BlockPreview;
class BlockStrip;
class LevelGrid;
class UpDown;

class EditorWindow : public QMainWindow {
    Q_OBJECT
public:
    // With no dialogs given, Qt's own are used. `setsFolder` is the folder the
    // game reads sets from, where the file dialogs start; by default Klocki in
    // the current folder, which the program makes its program folder.
    explicit EditorWindow(std::unique_ptr<EditorDialogs> dialogs = nullptr, QString setsFolder = {},
                          QWidget* parent = nullptr);
    ~EditorWindow() override;

    // State, read by tests and the widgets.
    const Tkloc& editedBlock() const { return editedBlock_; }
    Tkloc& editedBlock() { return editedBlock_; }
    const std::vector<Tkloc>& editedSet() const { return editedSet_; }
    int wybranyzlisty() const { return wybranyzlisty_; }
    void ustawwybranyzlisty(int index);
    int selectedLevel() const { return selectedLevel_; }
    const QString& setFileName() const { return setFileName_; }
    bool setModified() const { return setModified_; }
    void seedRandom(unsigned seed) { random_.seed(seed); }
    AboutBox* aboutBox() const { return about_; }

    // Editing commands and handlers (the buttons and fields run these).
    void newBlock();
    void randomBlock();
    void BtnGenerujClick();
    void BtnDodajClick();
    void BtnPoprawClick();
    void BtnUsunClick();
    void BtnCentrujClick();
    void UpRXClick(Axis axis);
    void UpSXClick(Axis axis);
    void UpCzestClick();
    void TrPlaszChange();
    void PnKlockiClick(int blockIndex);
    void PnlKlockiClick();
    void odswiezRozmiary();
    void odswiez();
    void odswieztytul();

    // The file side: new, save and open a set, and the unsaved-changes prompt.
    void newSet();
    // Unplayable: the game would refuse the set, and it was not saved.
    enum class SaveResult { Saved, NotSaved, Unplayable };
    SaveResult saveSet();
    void openSet();
    void Nowyzestaw1Click();
    void Zapiszzestaw1Click() { saveSet(); }
    void Wczytajzestaw1Click();
    void Oprogramie1Click();
    // Asks about unsaved changes; false when the user cancelled.
    bool confirmUnsavedChanges();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildSizeFields(QWidget* central);
    void buildMenu();
    void setCentreFields();
    int randomInt(int n);
    void applyLoadedSet(std::vector<Tkloc> blocks, const QString& path);
    void tellWhereTheGameReadsSets(const QString& savedPath);

    std::unique_ptr<EditorDialogs> dialogs_;
    Tkloc editedBlock_;
    std::vector<Tkloc> editedSet_;
    int wybranyzlisty_ = -1;
    int selectedLevel_ = 0;
    QString setFileName_;
    bool setModified_ = false;
    // The file the save and open dialogs start on: the last one saved or opened.
    QString dialogFile_;
    QString setsFolder_;
    bool toldWhereTheGameReadsSets_ = false;
    std::mt19937 random_;

    QPushButton* btnNowy_ = nullptr;
    QPushButton* btnGeneruj_ = nullptr;
    QPushButton* btnDodaj_ = nullptr;
    QPushButton* btnPopraw_ = nullptr;
    QPushButton* btnUsun_ = nullptr;
    QPushButton* btnCentruj_ = nullptr;
    BlockPreview* pnkloc_ = nullptr;
    LevelGrid* pnPlasz_ = nullptr;
    QLabel* lbPlasz_ = nullptr;
    QSlider* trPlasz_ = nullptr;
    UpDown* upSize_[3] = {};
    UpDown* upCentre_[3] = {};
    UpDown* upCzest_ = nullptr;
    BlockStrip* strip_ = nullptr;
    AboutBox* about_ = nullptr;
};

} // namespace kk::editor
