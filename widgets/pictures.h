// Pictures and icons from the program's resources, each decoded once and shared by
// every widget that shows it. On screens whose pixels are twice as dense, the
// "<name>@2x" twin of each picture is used.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace kintora::ui {

// The icon showing the picture `normal`, and `disabled` (when given) in the
// disabled state. Its pictures are decoded the first time it is asked for; later
// calls hand back the same shared icon.
QIcon icon(const QString& normal, const QString& disabled = QString());

// The picture `resource` at `size` logical pixels for showing in `widget`. Made the
// first time for each picture, size and pixel density; later calls share it.
QPixmap picture(const QString& resource, QSize size, const QWidget* widget);

// Lets go of every icon and picture kept so far; widgets showing them keep their
// own references. No pixmap may outlive the application object: KintoraApplication
// calls this as it goes, and for any other application object it runs as that
// object goes.
void releasePictures();

}  // namespace kintora::ui
