// The interface of the loader's test modules.
#pragma once

namespace kintora::test {

struct TestModule {
    static constexpr const char* kModuleName = "counting";
    static constexpr int kVersion = 3;
    // How often the loader has asked the module for this interface.
    int (*interfaceRequests)();
};

}  // namespace kintora::test
