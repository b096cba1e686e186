/*
 * Builds the dialog with its size and caption buttons settled at construction, and puts off
 * costlier work to the first show. showEvent() runs the stored steps, then centres the window,
 * then lets QDialog finish.
 */
#include "widgets/fixed_dialog.h"

#include <QGuiApplication>
#include <QScreen>

#include "widgets/fonts_and_colours.h"
#include "widgets/pictures.h"

namespace kintora::ui {

namespace {
Qt::WindowFlags flagsFor(FixedDialog::CloseBox closeBox) {
    // CustomizeWindowHint drops the default caption buttons, so only the hints listed here apply.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox == FixedDialog::CloseBox::Shown)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}
}  // namespace

FixedDialog::FixedDialog(QWidget* parent, const QString& caption, QSize clientSize,
                         CloseBox closeBox)
    : QDialog(parent, flagsFor(closeBox)) {
    setWindowTitle(caption);
    setWindowIcon(icon(QStringLiteral(":/kintora/icon.png")));
    setFont(msSansSerif(11));
    setFixedSize(clientSize);
    setSizeGripEnabled(false);
    setModal(true);
}

void FixedDialog::atFirstShow(std::function<void()> step) { firstShow_.push_back(std::move(step)); }

void FixedDialog::showEvent(QShowEvent* e) {
    // Taken first: a step that shows another window cannot run these twice.
    const std::vector<std::function<void()>> steps = std::move(firstShow_);
    firstShow_.clear();
    // Steps run in the order they were added; one added meanwhile waits for the next show.
    for (const auto& step : steps) step();
    centreOnScreen(this);
    QDialog::showEvent(e);
}

void centreOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame's rectangle is used because move() places the frame's corner: a 400 × 300 frame in
    // a free area of 1920 × 1040 at the origin goes to (760, 370).
    QRect r = window->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    window->move(r.topLeft());
}

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
}

}  // namespace kintora::ui
