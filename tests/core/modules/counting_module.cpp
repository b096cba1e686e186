// A module for the loader's tests: its interface counts how often the loader
// asked for it. The first request waits a little, so that loaders racing each
// other without a lock would all get to ask before the first has its answer.
#include <atomic>
#include <chrono>
#include <thread>

#include "core/module_loader.h"
#include "tests/core/modules/test_module.h"

namespace {

std::atomic<int> requests{0};

int interfaceRequests() { return requests.load(); }

constexpr kintora::test::TestModule kInterface{&interfaceRequests};

}  // namespace

KINTORA_MODULE_EXPORT int kintora_module_version() { return TEST_MODULE_VERSION; }

KINTORA_MODULE_EXPORT const void* kintora_module_interface() {
    if (requests.fetch_add(1) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return &kInterface;
}
