// The program, as the window tests run it in-process.
#pragma once

class QWidget;

namespace kintora::app {
class KintoraApplication;
}

namespace kintora::test {

// The program's application object, which the tests' main() creates.
kintora::app::KintoraApplication& application();

// The checklist window once start-up has created it (a ModalDriver step's window).
QWidget* checklist();

// The "¿Guardar los cambios de la evaluación?" box while it is the active modal
// window (a ModalDriver step's window); null otherwise.
QWidget* saveChangesQuestion();
// Clicks one of that box's buttons, "Guardar", "Descartar" or "Cancelar", as a
// person would. Fails the test when the box or the button is not there.
void answerSaveChanges(const char* button);

}  // namespace kintora::test
