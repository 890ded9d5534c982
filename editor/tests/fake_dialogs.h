// Scripted answers for the editor's dialogs: each question takes the next
// queued answer, and every message shown is recorded.
#pragma once

#include "editor_dialogs.h"

#include <QStringList>

#include <deque>
#include <vector>

// Replaces interactive dialogs so that window code can run unattended. A test fills the queues
// before the action that asks. The question and file overrides log their call first, then draw
// from their own queue through take, front first, while messages are only stored.
struct ShownMessage {
    QString caption;
    QString text;
    kk::editor::MessageIcon icon;
};

class FakeDialogs : public kk::editor::EditorDialogs {
public:
    std::deque<kk::editor::Answer> answers;
    // An empty path (or none left) cancels the dialog.
    std::deque<QString> saveFiles, openFiles;
    std::vector<ShownMessage> messages;
    int questionsAsked = 0;
    // Entries at the same index in a folder list and its file list belong to one call, cancelled
    // calls included.
    QStringList saveStartFiles, openStartFiles, saveStartFolders, openStartFolders;

    kk::editor::Answer askSaveChanges(QWidget*) override {
        ++questionsAsked;
        // An unscripted question is still counted and gets Cancel.
        return take(answers, kk::editor::Answer::Cancel);
    }
    void showMessage(QWidget*, const QString& caption, const QString& text,
                     kk::editor::MessageIcon icon) override {
        messages.push_back({caption, text, icon});
    }
    std::optional<QString> chooseSaveFile(QWidget*, const QString& folder,
                                          const QString& start) override {
        saveStartFolders << folder;
        saveStartFiles << start;
        return orCancel(take(saveFiles, QString()));
    }
    std::optional<QString> chooseOpenFile(QWidget*, const QString& folder,
                                          const QString& start) override {
        openStartFolders << folder;
        openStartFiles << start;
        return orCancel(take(openFiles, QString()));
    }

private:
    static std::optional<QString> orCancel(const QString& path) {
        // With "a" then "" queued, the calls yield "a", nullopt, then nullopt from the drained
        // queue.
        if (path.isEmpty())
            return std::nullopt;
        return path;
    }
    template <class T> static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty())
            return fallback;
        // Copied out first, since pop_front destroys the element.
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};
