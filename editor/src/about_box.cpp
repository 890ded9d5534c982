/*
 * Builds the about box with fixed pixel positions, draws its emblem in code and opens the clicked
 * links. A left press on a LinkLabel emits clicked(), which passes the label's text through
 * Label1Click() to openUrl_. That function is looked up at each click, so an opener set after
 * construction takes effect for the existing links.
 */
#include "about_box.h"

#include "editor_texts.h"
#include "kk_version.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace kk::editor {

namespace {

// Our own 48 x 48 emblem: three stacked cubes in the editor's colours.
QPixmap emblem() {
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The upper cube comes last because its front covers part of the top faces of the lower two;
    // in the same way the second covers the right face of the first.
    const QPoint cubes[] = {{4, 30}, {18, 30}, {11, 16}};
    for (QPoint at : cubes) {
        const QRect front(at, QSize(14, 14));
        p.setPen(QColor(255, 0, 0));
        p.setBrush(QColor(0, 0, 255));
        // The top and right faces are the front's edges shifted by (5, -5), up and to the right.
        p.drawPolygon(QPolygon{{front.topLeft(), front.topLeft() + QPoint(5, -5),
                                front.topRight() + QPoint(5, -5), front.topRight()}});
        p.drawPolygon(QPolygon{{front.topRight(), front.topRight() + QPoint(5, -5),
                                front.bottomRight() + QPoint(5, -5), front.bottomRight()}});
        p.setBrush(QColor(0, 0, 0));
        p.drawRect(front);
    }
    return pm;
}

} // namespace

QString aboutVersionText() {
    // The build number is not part of the project version; it is always 0.
    return QStringLiteral("%1, %2: %3.%4.%5.%6")
        .arg(texts::kApplicationTitle, texts::kVersionWord)
        .arg(KK_VERSION_MAJOR)
        .arg(KK_VERSION_MINOR)
        .arg(KK_VERSION_PATCH)
        .arg(0);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont f = font();
    f.setBold(true);
    f.setUnderline(true);
    setFont(f);
    QPalette pal = palette();
    // QLabel draws its text in the WindowText colour.
    pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // Reacts to the press, not the release, and only to the left button.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      openUrl_([](const QUrl& url) { QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(texts::kAboutCaption);
    setFixedSize(366, 146);
    QFont f("Verdana");
    f.setStyleHint(QFont::SansSerif);
    // A size in pixels keeps the text in step with the fixed geometry below, whatever the screen's
    // resolution.
    f.setPixelSize(11);
    setFont(f);

    auto* picture = new QLabel(this);
    picture->setPixmap(emblem());
    picture->setGeometry(8, 8, 48, 48);

    auto* version = new QLabel(aboutVersionText(), this);
    version->setObjectName(QStringLiteral("Wersja"));
    QFont bold = f;
    bold.setBold(true);
    version->setFont(bold);
    version->setGeometry(64, 8, 294, 16);

    auto* credit = new QLabel(texts::kCredit, this);
    credit->setObjectName(QStringLiteral("StaticText1"));
    credit->setGeometry(64, 26, 294, 30);

    for (int i = 0; i < 4; ++i) {
        auto* link = new LinkLabel(texts::kLinks[i], this);
        link->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // As wide as its text, so only the text itself reacts to the mouse.
        link->move(64, 60 + 17 * i);
        link->adjustSize();
        // The label is a child of the box and the box is the connection's context, so the captured
        // pointers are not used after either is gone.
        connect(link, &LinkLabel::clicked, this, [this, link] { Label1Click(link->text()); });
    }

    auto* ok = new QPushButton(texts::kOk, this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(290, 114, 68, 25);
    ok->setDefault(true);
    // Escape (the cancel key) closes the box too; QDialog maps it to reject().
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutBox::Label1Click(const QString& linkText) {
    openUrl_(QUrl(linkText));
}

} // namespace kk::editor
