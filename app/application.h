// The application object: title, version, icon, and ownership of every window.
#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "widgets/application.h"

namespace kintora::app {

inline constexpr const char* kTitle = "Kintora";

class KintoraApplication : public ui::Application {
    Q_OBJECT
public:
    // Only the program's name, argv[0], is passed on to the toolkit: every other
    // argument is ignored, the toolkit's own options included, but the first,
    // when it is not an option (it does not begin with "-"): the path of a record
    // to open once the score tables have loaded.
    KintoraApplication(int& argc, char** argv);
    ~KintoraApplication() override;

    // Creates every window once, hidden, in the program's fixed order, and sets
    // the references in forms(). Throws what a window's creation throws; the
    // windows built before the failure stay owned and are freed as usual.
    void createWindows();

    // Frees the windows in the reverse order of their creation and clears forms().
    void destroyWindows();

    // The record the program was started with; empty for none.
    const QString& recordArgument() const { return recordArgument_; }
    void setRecordArgument(const QString& path) { recordArgument_ = path; }

private:
    // Takes ownership of a newly created window.
    template <class W>
    W* own(W* window) {
        windows_.emplace_back(window);
        return window;
    }

    std::vector<std::unique_ptr<QWidget>> windows_;
    // The open assessment, made before the windows that show it and freed after them.
    std::unique_ptr<QObject> document_;
    QString recordArgument_;
};

}  // namespace kintora::app
