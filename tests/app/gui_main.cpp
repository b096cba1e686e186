// Test entry for the window tests: the real application object, so exceptions
// escaping event handlers reach the standard error report as in the program.
#include <gtest/gtest.h>

#include "app/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The windows are driven on the offscreen platform, also when CTest lists the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kintora::app::KintoraApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
