// Pictures from the program's resources, at the resolution of the screen they show
// on: a "<name>@2x" twin is used where the screen's pixels are twice as dense.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace kintora::ui {

// The picture `resource` at `size` logical pixels for showing in `widget`.
QPixmap picture(const QString& resource, QSize size, const QWidget* widget);

}  // namespace kintora::ui
