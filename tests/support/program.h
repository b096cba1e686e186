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

}  // namespace kintora::test
