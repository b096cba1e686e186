#include "tests/support/program.h"

#include <QCoreApplication>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"

namespace kintora::test {

kintora::app::KintoraApplication& application() {
    return *static_cast<kintora::app::KintoraApplication*>(QCoreApplication::instance());
}

QWidget* checklist() { return kintora::app::forms().FormPpal; }

}  // namespace kintora::test
