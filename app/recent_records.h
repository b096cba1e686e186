// The records last opened or saved and the folder the file dialogs were last
// left in, kept in the user's settings ($XDG_CONFIG_HOME/kintora/kintora.conf).
// Read only when a menu or a file dialog needs them, never at start-up.
#pragma once

#include <QString>
#include <QStringList>

namespace kintora::app {

class RecentRecords {
public:
    // How many records "Evaluaciones recientes" lists.
    static constexpr int kCount = 5;

    // The records last opened or saved, latest first.
    static QStringList list();
    // `path` goes to the top of the list.
    static void remember(const QString& path);
    // `path` leaves the list (a record that can no longer be read).
    static void forget(const QString& path);

    // The folder the last file dialog was left in; the documents folder before that.
    static QString lastFolder();
    // The folder of `path` becomes the last folder.
    static void rememberFolder(const QString& path);
};

}  // namespace kintora::app
