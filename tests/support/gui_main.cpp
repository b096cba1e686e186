// The entry of the window tests of the shared pieces and the question windows:
// the windows' own application object, so that an exception escaping an event
// handler reaches the standard error report as it does in the program.
#include <gtest/gtest.h>

#include <QString>

#include "core/module_loader.h"
#include "tests/support/test_environment.h"
#include "widgets/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The windows are driven on the offscreen platform, also when the tests are
    // listed or run by hand.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kintora::test::TestEnvironment environment;
    // The modules of this build, which a test program does not find beside itself.
    kintora::setModuleFolder(KINTORA_MODULE_DIR);
    kintora::ui::Application app(argc, argv, QStringLiteral("Kintora"));
    return RUN_ALL_TESTS();
}
