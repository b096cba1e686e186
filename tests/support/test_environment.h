// The environment every window test runs in: its own user folders, so that the
// program's settings and recovery data never reach the settings of whoever runs
// the tests, and a private runtime folder, which Qt wants (as when the build
// lists the tests). Removed with everything in them when the object goes.
// The program's language is Spanish, whatever the desktop's of whoever runs the
// tests, unless KINTORA_TEST_DESKTOP_LANGUAGE is set: then the desktop's language
// variables are left as they are (for the tests of the language choice).
#pragma once

#include <stdlib.h>

#include <QByteArray>
#include <QtGlobal>

#include <filesystem>
#include <string>
#include <system_error>

namespace kintora::test {

class TestEnvironment {
public:
    TestEnvironment() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kintora-run-XXXXXX").string();
        // The first language Qt's uiLanguages() lists is LANGUAGE's.
        if (!qEnvironmentVariableIsSet("KINTORA_TEST_DESKTOP_LANGUAGE")) qputenv("LANGUAGE", "es");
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
    ~TestEnvironment() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

private:
    std::string dir_;
};

}  // namespace kintora::test
