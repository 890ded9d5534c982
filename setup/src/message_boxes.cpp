/*
 * Shows an error in a Qt message box and blocks in exec() until the user dismisses it.
 */
#include "message_boxes.h"

#include <QMessageBox>

namespace kk::setup {

void QtMessageBoxes::showError(QWidget* owner, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace kk::setup
