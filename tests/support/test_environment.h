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
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace kintora::test {

// Without its own folders a test run would use the settings and data of whoever
// runs it: when they cannot be made, the run stops here, with the reason and a
// non-zero status, before any test.
class TestEnvironment {
public:
    TestEnvironment() {
        // The first language Qt's uiLanguages() lists is LANGUAGE's.
        if (!qEnvironmentVariableIsSet("KINTORA_TEST_DESKTOP_LANGUAGE")) qputenv("LANGUAGE", "es");
        std::error_code ec;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        if (ec) fail("no temporary folder", ec.message());
        std::string pattern = (temp / "kintora-run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fail(pattern, std::strerror(errno));  // mode 0700
        dir_ = pattern;
        if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir_));
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) {
            const std::filesystem::path folder = std::filesystem::path(dir_) / name;
            std::filesystem::create_directory(folder, ec);
            if (ec) fail(folder.string(), ec.message());
            qputenv(name, QByteArray::fromStdString(folder.string()));
        }
    }
    ~TestEnvironment() { removeFolder(); }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

private:
    void removeFolder() {
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
        dir_.clear();
    }
    [[noreturn]] void fail(const std::string& what, const std::string& reason) {
        removeFolder();
        std::fprintf(stderr, "cannot make the test run's own user folders (%s: %s)\n", what.c_str(),
                     reason.c_str());
        std::exit(EXIT_FAILURE);
    }

    std::string dir_;
};

}  // namespace kintora::test
