#include "app/photo_binding.h"

#include <QAction>
#include <QUndoStack>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "measurement/photo_window.h"
#include "record/document.h"
#include "widgets/error_report.h"

namespace kintora::app {

PhotoBinding::PhotoBinding(TFormPpal* checklist, RecordMenu* menu)
    : QObject(menu), checklist_(checklist), menu_(menu) {
    connect(checklist->Foto1, &QAction::triggered, this,
            [this] { ui::guarded([this] { showWindow(); }); });
    menu->setSaveGuard([this] { return offerFaceBlur(); });
    // A draft made from a photo opens on its photo, its proposal waiting.
    connect(menu->document(), &record::Document::replaced, this, [this] {
        ui::guarded([this] {
            if (menu_->document()->draft()) showWindow();
        });
    });
}

PhotoBinding::~PhotoBinding() = default;

PhotoWindow* PhotoBinding::window() const { return window_.data(); }

PhotoWindow* PhotoBinding::makeWindow() {
    if (!window_) {
        window_ = new PhotoWindow(menu_->document(), checklist_);
        // Saving and printing the record by their keys from the photo window too
        // (its own Undo already acts on the document).
        window_->addDocumentActions(
            {checklist_->Guardar1, checklist_->Guardarcomo1, checklist_->Imprimir1});
    }
    return window_;
}

void PhotoBinding::showWindow() {
    makeWindow();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool PhotoBinding::offerFaceBlur() {
    // A photo whose face the evaluator already chose about (in the window, at an
    // earlier save, or for the other side of the same photo) is not asked again;
    // one never shown in the window (a recovered copy) is asked through it.
    record::Document* document = menu_->document();
    const record::PhotoState& photo = document->photoState();
    if (!photo.hasPhoto() || photo.faceBlurChosen()) return true;
    PhotoWindow* window = makeWindow();
    const int before = document->undoStack()->index();
    if (!window->offerFaceBlur()) return false;
    // A face blurred now is shown as it will be kept before anything is written.
    switch (window->checkBlur()) {
        case PhotoWindow::BlurCheck::Save:
            return true;
        case PhotoWindow::BlurCheck::Adjust:
            return false;
        case PhotoWindow::BlurCheck::Cancel:
            // The save cancelled as a whole: the face is asked about again.
            if (document->undoStack()->index() == before + 1) document->undoStack()->undo();
            return false;
    }
    return false;
}

}  // namespace kintora::app
