// The size of a Qt tool's window whose controls sit at fixed places on a form
// of a designed size, shown through a scroll area: the designed size where
// the screen's free area holds it, otherwise as much as the area holds, with
// room for the scroll bar that then shows across. A large scale factor (or a
// small screen) so never cuts the window off: the form scrolls instead. For
// the Qt tools only: the header needs Qt Widgets.
#pragma once

#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace kk {

// `freeArea` is the screen less its panels; `titleBar` is left for the window
// manager's title, `scrollBar` is the width of a scroll bar.
inline QSize fitToolWindow(QSize designed, QSize freeArea, int titleBar, int scrollBar) {
    const QSize room(freeArea.width(), freeArea.height() - titleBar);
    QSize fits = designed.boundedTo(room);
    if (fits.height() < designed.height())
        fits.setWidth(std::min(designed.width() + scrollBar, room.width()));
    if (fits.width() < designed.width())
        fits.setHeight(std::min(designed.height() + scrollBar, room.height()));
    return fits;
}

// Gives the window that size on its screen, and never more, since there is
// nothing more to show; the size it may shrink to is the same, so the form
// is only scrolled where the screen leaves no choice.
inline void fitToolWindowToScreen(QWidget& window, QSize designed) {
    const QScreen* shown = window.screen();
    if (!shown) {
        window.setFixedSize(designed);
        return;
    }
    const QSize fits = fitToolWindow(designed, shown->availableGeometry().size(),
                                     window.style()->pixelMetric(QStyle::PM_TitleBarHeight),
                                     window.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    window.setMinimumSize(fits);
    window.setMaximumSize(designed.expandedTo(fits));
    window.resize(fits);
}

} // namespace kk
