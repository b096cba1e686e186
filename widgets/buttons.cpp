/*
 * Each control sets itself up entirely in its constructor, drawing its picture from the program's
 * resources, so an owner only has to create and place it.
 */
#include "widgets/buttons.h"

#include "widgets/pictures.h"

namespace kintora::ui {

ExitButton::ExitButton(QWidget* parent, const QFont& font) : QPushButton(parent) {
    setText(tr("&Salir"));
    setFont(font);
    setIcon(kintora::ui::icon(QStringLiteral(":/kintora/door.png"),
                              QStringLiteral(":/kintora/door_disabled.png")));
    setIconSize(QSize(18, 18));
    // Inside a QDialog a push button is auto-default, so Enter could press this one and close the
    // window.
    setAutoDefault(false);
    // window() is looked up at each click, so the button still closes the right window after being
    // moved to another parent.
    connect(this, &QPushButton::clicked, this, [this] { window()->close(); });
}

SpeedButton::SpeedButton(QWidget* parent, const QString& accessibleName) : QToolButton(parent) {
    setAutoRaise(true);
    setIcon(kintora::ui::icon(QStringLiteral(":/kintora/arrow.png"),
                              QStringLiteral(":/kintora/arrow_disabled.png")));
    setIconSize(QSize(16, 16));
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setFocusPolicy(Qt::TabFocus);
}

TickMark::TickMark(QWidget* parent, const QString& accessibleName) : QLabel(parent) {
    setPixmap(kintora::ui::picture(QStringLiteral(":/kintora/tick.png"), QSize(16, 16), this));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(accessibleName);
    // An explicit hide() keeps the mark hidden when its parent is shown; the owner must show it.
    hide();
}

}  // namespace kintora::ui
