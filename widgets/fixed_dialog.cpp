#include "fixed_dialog.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "fonts.h"

namespace kintora::ui {

FixedDialog::FixedDialog(QWidget* parent, const QString& caption, QSize clientSize)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    setWindowIcon(QIcon(QStringLiteral(":/kintora/icon.png")));
    setFont(msSansSerif(11));
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
    setModal(true);
}

void FixedDialog::showEvent(QShowEvent* e) {
    if (QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    QDialog::showEvent(e);
}

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
}

}  // namespace kintora::ui
