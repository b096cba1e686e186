// Kintora's own start-up, run to the point the evaluator sees it done: the backdrop
// and the checklist have both painted and the checklist has loaded the tables. Then
// the checklist is closed the way the evaluator closes it, which ends the program
// through its usual path and frees every window.
//
// Exit code 0 when that point was reached, 1 when start-up failed, 2 when the event
// loop ended before it, 3 when it was not reached within a few minutes (a table
// missing from the working directory, say, leaves an error box waiting). Prints
// nothing on success. Used by bench_startup.
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "app/backdrop.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/startup.h"

using kintora::app::forms;

namespace {

// Sees every event on its way to its receiver and notes the first paint of each of
// the two windows.
class EndPoint : public QObject {
public:
    void watchTables(TFormPpal* checklist) {
        connect(checklist, &TFormPpal::activated, this, [this] {
            tablesLoaded_ = true;
            check();
        });
    }
    bool reached() const { return reached_; }

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::Paint && receiver->isWidgetType()) {
            const QWidget* window = static_cast<QWidget*>(receiver)->window();
            if (window == static_cast<QWidget*>(forms().Form1)) backdropPainted_ = true;
            if (window == static_cast<QWidget*>(forms().FormPpal)) checklistPainted_ = true;
            check();
        }
        return false;
    }

private:
    void check() {
        if (reached_ || !backdropPainted_ || !checklistPainted_ || !tablesLoaded_) return;
        reached_ = true;
        // Queued, so the paint under way is finished and flushed to the screen first.
        QMetaObject::invokeMethod(
            forms().FormPpal, [] { forms().FormPpal->close(); }, Qt::QueuedConnection);
    }

    bool backdropPainted_ = false;
    bool checklistPainted_ = false;
    bool tablesLoaded_ = false;
    bool reached_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    kintora::app::KintoraApplication app(argc, argv);
    EndPoint endPoint;
    app.installEventFilter(&endPoint);
    if (!kintora::app::start(app)) return 1;
    endPoint.watchTables(forms().FormPpal);

    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
        std::fputs("kintora_startup_probe: the windows did not both paint in time\n", stderr);
        std::_Exit(3);
    });
    deadline.start(300'000);  // under valgrind a run takes seconds, not minutes

    const int code = app.exec();
    return endPoint.reached() ? code : 2;
}
