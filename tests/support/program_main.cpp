// The entry of the tests that run the program in-process: the program's own
// application object.
#include <gtest/gtest.h>

#include "app/application.h"
#include "core/module_loader.h"
#include "tests/support/test_environment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The windows are driven on the offscreen platform, also when the tests are
    // listed or run by hand.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kintora::test::TestEnvironment environment;
    // The modules of this build, which a test program does not find beside itself.
    kintora::setModuleFolder(KINTORA_MODULE_DIR);
    kintora::app::KintoraApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
