// The photo window over the open document: "Foto de la postura..." opens it (made
// the first time it is asked for, never at start-up) as a view of the document,
// and shown whenever a draft made from a photo is opened;
// and a record with a photo is not saved (nor its file asked for) before the
// evaluator says whether to blur the face.
#pragma once

#include <QObject>
#include <QPointer>

class TFormPpal;

namespace kintora {
class PhotoWindow;
}  // namespace kintora

namespace kintora::app {

class RecordMenu;

class PhotoBinding : public QObject {
    Q_OBJECT
public:
    // Wires the checklist's "Foto de la postura..." and the document of
    // `menu`, whose child it becomes.
    PhotoBinding(TFormPpal* checklist, RecordMenu* menu);
    ~PhotoBinding() override;

    // The window, null until it is first asked for.
    PhotoWindow* window() const;
    // Makes the window if need be, shows it and brings it forward.
    void showWindow();

    // Asked before a record is written: the first save of a record with a photo
    // asks whether to blur the face, and shows the face blurred before the save
    // goes on. False when the evaluator cancels (the face is then asked about
    // again at the next save) or chooses to adjust the blur in the window.
    bool offerFaceBlur();

private:
    // The window, made the first time it is needed.
    PhotoWindow* makeWindow();

    TFormPpal* checklist_;
    RecordMenu* menu_;
    QPointer<PhotoWindow> window_;
};

}  // namespace kintora::app
