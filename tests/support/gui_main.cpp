// The entry of every window test: the program's own application object, so that
// an exception escaping an event handler reaches the standard error report as it
// does in the program.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QByteArray>

#include <filesystem>

#include "app/application.h"

namespace {

// Qt wants a private runtime folder and warns when the session has none (as when
// the build lists the tests); give the test run one of its own.
class RuntimeDir {
public:
    RuntimeDir() {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "kintora-run-XXXXXX").string();
        if (::mkdtemp(pattern.data())) {  // mode 0700
            dir_ = pattern;
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir_));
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
