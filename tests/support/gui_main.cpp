// The entry of every window test: the program's own application object, so that
// an exception escaping an event handler reaches the standard error report as it
// does in the program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QByteArray>

#include <filesystem>

#include "app/application.h"

namespace {

// The test run's own user folders: the program's settings and recovery data go
// there, never into the settings of whoever runs the tests. Qt wants a private
// runtime folder too and warns when the session has none (as when the build
// lists the tests).
class RuntimeDir {
public:
    RuntimeDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kintora-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;  // mode 0700
        dir_ = pattern;
        if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir_));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = std::filesystem::path(dir_) / name;
            std::error_code ignored;
            std::filesystem::create_directory(folder, ignored);
            qputenv(name, QByteArray::fromStdString(folder.string()));
        }
    }
    ~RuntimeDir() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::string dir_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The windows are driven on the offscreen platform, also when the tests are
    // listed or run by hand.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    RuntimeDir runtime;
    kintora::app::KintoraApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
