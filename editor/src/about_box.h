// The about box: a small picture, the program's name and version (taken from the
// project version the build was made from), a two-line credit and four link
// labels (three web pages and a mail address). Clicking a link hands its own
// text to the desktop's URL handler, so the browser or mail program opens it.
// The opener is replaceable so tests can see what would be opened.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>

#include <functional>

namespace kk::editor {

// The version line, e.g. "Kostkarka - Blocks editor, version: 0.1.0.0".
QString aboutVersionText();

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class AboutBox : public QDialog {
    Q_OBJECT
public:
    using UrlOpener = std::function<void(const QUrl&)>;

    explicit AboutBox(QWidget* parent = nullptr);
    void setUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

    // Label1Click: opens the clicked label's own text.
    void Label1Click(const QString& linkText);

private:
    UrlOpener openUrl_;
};

} // namespace kk::editor
