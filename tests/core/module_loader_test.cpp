// The loader of the modules the program loads on first use, over the test modules
// built beside this test (modules/): one that counts how often the loader asks it
// for its interface, the same under other names and versions, a shared object
// without the entry functions, one the dynamic linker must refuse, a text file
// and a folder named as modules.
#include "core/module_loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/core/modules/test_module.h"

namespace {

namespace fs = std::filesystem;
using kintora::ModuleError;
using kintora::test::TestModule;

// Points the loader at the test modules for a test, and back at its default after.
class ModuleLoader : public ::testing::Test {
protected:
    void SetUp() override { kintora::setModuleFolder(KINTORA_TEST_MODULE_DIR); }
    void TearDown() override { kintora::setModuleFolder({}); }

    static const TestModule& load(const char* name, int version = TestModule::kVersion) {
        return *static_cast<const TestModule*>(kintora::loadModule(name, version));
    }
};

// The kind of error loading `name` throws; fails the test if it loads.
ModuleError::Kind failureOf(const char* name, int version = TestModule::kVersion) {
    try {
        kintora::loadModule(name, version);
    } catch (const ModuleError& e) {
        EXPECT_NE(std::string(e.what()).find(kintora::moduleFileName(name)), std::string::npos)
            << "the message names the file: " << e.what();
        return e.kind();
    }
    ADD_FAILURE() << name << " loaded";
    return ModuleError::Kind::Missing;
}

TEST_F(ModuleLoader, LoadsAModuleOnceAndHandsOutItsInterface) {
    EXPECT_FALSE(kintora::isModuleLoaded("counting"));
    const TestModule& first = load("counting");
    EXPECT_TRUE(kintora::isModuleLoaded("counting"));
    EXPECT_EQ(first.interfaceRequests(), 1);
    const TestModule& typed = kintora::module<TestModule>();
    EXPECT_EQ(&typed, &first);
    EXPECT_EQ(&load("counting"), &first);
    EXPECT_EQ(first.interfaceRequests(), 1) << "a loaded module is not asked again";
    // Once loaded, a caller expecting another version is still refused.
    EXPECT_EQ(failureOf("counting", TestModule::kVersion + 1), ModuleError::Kind::WrongVersion);
    // The folder changing later does not unload it.
    kintora::setModuleFolder("/nonexistent");
    EXPECT_EQ(&load("counting"), &first);
}

TEST_F(ModuleLoader, RefusesWhatIsNoModuleOfThisVersion) {
    const struct {
        const char* name;
        ModuleError::Kind kind;
    } cases[] = {
        {"absent", ModuleError::Kind::Missing},
        {"garbage", ModuleError::Kind::Unloadable},     // a text file
        {"folder", ModuleError::Kind::Unloadable},      // a folder
        {"unresolved", ModuleError::Kind::Unloadable},  // calls a function defined nowhere
        {"no_entry", ModuleError::Kind::NotAModule},
        {"old", ModuleError::Kind::WrongVersion},  // version 2 against 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.name), c.kind);
        EXPECT_FALSE(kintora::isModuleLoaded(c.name));
        // A failure is not remembered as a success: the second try fails the same.
        EXPECT_EQ(failureOf(c.name), c.kind);
    }
    // A module of the right version is refused by a caller expecting another.
    EXPECT_EQ(failureOf("old", 2 + 1), ModuleError::Kind::WrongVersion);
    EXPECT_NO_THROW(load("old", 2));
}

TEST_F(ModuleLoader, AFailedLoadIsTriedAgain) {
    const fs::path folder =
        fs::temp_directory_path() / ("kintora-modules-" + std::to_string(getpid()));
    fs::create_directories(folder);
    kintora::setModuleFolder(folder.string());
    EXPECT_EQ(failureOf("late"), ModuleError::Kind::Missing);
    // Installed afterwards, it loads.
    fs::copy_file(fs::path(KINTORA_TEST_MODULE_DIR) / "libkintora_late.so",
                  folder / "libkintora_late.so");
    EXPECT_EQ(load("late").interfaceRequests(), 1);
    fs::remove_all(folder);
}

// Names are file names in the modules folder: nothing may reach outside it.
TEST_F(ModuleLoader, RefusesNamesThatAreNoPlainWord) {
    for (const char* name : {"", "../counting", "counting/..", "/counting", "Counting", "count ing",
                             "counting.so", "a\nb"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(kintora::loadModule(name, 1), std::invalid_argument);
    }
    EXPECT_THROW(kintora::loadModule(std::string(65, 'a'), 1), std::invalid_argument);
    EXPECT_EQ(kintora::moduleFileName("print"), "libkintora_print.so");
}

// However many threads ask first at once, the module is loaded once and each gets
// the same interface.
TEST_F(ModuleLoader, ConcurrentFirstLoadsLoadOnce) {
    constexpr int kThreads = 8;
    std::atomic<int> ready{0};
    std::vector<const void*> got(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            ++ready;
            while (ready.load() < kThreads) std::this_thread::yield();
            got[i] = kintora::loadModule("racing", TestModule::kVersion);
        });
    for (std::thread& t : threads) t.join();
    ASSERT_NE(got[0], nullptr);
    for (const void* g : got) EXPECT_EQ(g, got[0]);
    EXPECT_EQ(static_cast<const TestModule*>(got[0])->interfaceRequests(), 1);
}

// The default folder is lib/kintora/modules beside the running program's folder,
// from the kernel's record of the program: neither the working directory nor the
// environment moves it.
TEST(ModuleFolder, IsBesideTheProgramWhateverTheEnvironment) {
    kintora::setModuleFolder({});
    char self[4096] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const fs::path expected =
        (fs::path(self).parent_path().parent_path() / "lib" / "kintora" / "modules")
            .lexically_normal();
    EXPECT_EQ(kintora::moduleFolder(), expected.string());

    // A working directory and environment that hold the test modules.
    const fs::path before = fs::current_path();
    const fs::path modules(KINTORA_TEST_MODULE_DIR);
    fs::current_path(modules);
    setenv("LD_LIBRARY_PATH", modules.c_str(), 1);
    setenv("KINTORA_MODULE_DIR", modules.c_str(), 1);
    setenv("KINTORA_MODULES", modules.c_str(), 1);
    EXPECT_EQ(kintora::moduleFolder(), expected.string());
    try {
        kintora::loadModule("elsewhere", TestModule::kVersion);
        ADD_FAILURE() << "a module was taken from the working directory or the environment";
    } catch (const ModuleError& e) {
        EXPECT_EQ(e.kind(), ModuleError::Kind::Missing) << e.what();
        EXPECT_NE(std::string(e.what()).find(expected.string()), std::string::npos) << e.what();
    }
    unsetenv("LD_LIBRARY_PATH");
    unsetenv("KINTORA_MODULE_DIR");
    unsetenv("KINTORA_MODULES");
    fs::current_path(before);

    kintora::setModuleFolder("/opt/elsewhere");
    EXPECT_EQ(kintora::moduleFolder(), "/opt/elsewhere");
    kintora::setModuleFolder({});
    EXPECT_EQ(kintora::moduleFolder(), expected.string());
}

}  // namespace
