// Test entry for the whole-assessment tests: the real application object, so the
// program's start-up can run in-process.
#include <gtest/gtest.h>

#include "app/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kintora::app::KintoraApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
