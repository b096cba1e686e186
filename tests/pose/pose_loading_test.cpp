// The pose module and OpenCV come into a process only when a proposal is first
// asked for, and the module answers from any thread, one proposal at a time.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/module_loader.h"
#include "pose/pose.h"

namespace {

std::string loadedLibraries() {
    // Linux lists here every file mapped into the process with its path, so a loaded shared
    // library shows up by its file name.
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> grey(int width, int height) {
    // Three bytes a pixel and no padding between rows, so callers give width * 3 as the row
    // length. Widening the width first keeps the product out of int.
    return std::vector<std::uint8_t>(size_t(width) * height * 3, 128);
}

TEST(PoseModule, IsLoadedOnlyWhenFirstAskedForAndAnswersFromAnyThread) {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    // Holds only while nothing in this process has asked for the module. The tests below do ask
    // for it, so this one must run before them, as it does in GoogleTest's default order.
    ASSERT_FALSE(kintora::isModuleLoaded("pose"));
    std::string maps = loadedLibraries();
    // An empty listing would let the two "not found" checks below pass without proving anything.
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.find("libkintora_pose.so"), std::string::npos);
    EXPECT_EQ(maps.find("libopencv_"), std::string::npos);

    const auto& pose = kintora::module<kintora::pose::Interface>();
    EXPECT_TRUE(kintora::isModuleLoaded("pose"));
    maps = loadedLibraries();
    EXPECT_NE(maps.find("libkintora_pose.so"), std::string::npos);
    EXPECT_NE(maps.find("libopencv_dnn"), std::string::npos);
    // Asking again gives the same object, not a second instance.
    EXPECT_EQ(&kintora::module<kintora::pose::Interface>(), &pose);

    // Four threads at once, each on its own photo: every one gets an answer.
    std::vector<kintora::pose::Result> results(4);
    std::vector<std::thread> threads;
    // All four requests point at this one buffer, which is only read and outlives the threads.
    // Each thread writes only its own element of `results`, which is not resized meanwhile.
    const auto photo = grey(320, 240);
    for (auto& result : results)
        threads.emplace_back([&] {
            kintora::pose::Request request;
            request.photo = {photo.data(), 320, 240, 320 * 3};
            result = pose.propose(request);
        });
    for (auto& t : threads) t.join();
    // NoBody is the good outcome for a plain grey picture; a model that failed to load would give
    // another error.
    for (const auto& result : results)
        EXPECT_EQ(result.error, kintora::pose::Error::NoBody) << result.message;
}

TEST(PoseModule, RefusesPhotosWithoutPixelsAndStopsWhenCancelled) {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    const auto& pose = kintora::module<kintora::pose::Interface>();
    const auto photo = grey(64, 48);
    struct Case {
        const char* name;
        kintora::pose::Photo photo;
    };
    // Each case spoils one thing in the photo's description. The last claims 10,000,000,000 pixels
    // over a buffer of 9,216 bytes, so it must be refused before its pixels are read.
    const Case cases[] = {
        {"no bytes", {nullptr, 64, 48, 64 * 3}},
        {"no width", {photo.data(), 0, 48, 64 * 3}},
        {"negative height", {photo.data(), 64, -1, 64 * 3}},
        {"rows shorter than the width", {photo.data(), 64, 48, 64}},
        {"too many pixels", {photo.data(), 100'000, 100'000, 300'000}},
    };
    for (const Case& c : cases) {
        kintora::pose::Request request;
        request.photo = c.photo;
        EXPECT_EQ(pose.propose(request).error, kintora::pose::Error::BadPhoto) << c.name;
    }
    // Set before the call, so the result does not hang on timing. The request holds only a pointer
    // to the flag, which must outlive the call.
    const std::atomic<bool> cancel{true};
    kintora::pose::Request request;
    request.photo = {photo.data(), 64, 48, 64 * 3};
    request.cancel = &cancel;
    EXPECT_EQ(pose.propose(request).error, kintora::pose::Error::Cancelled);
}

TEST(PoseModule, SaysWhenTheModelIsMissingOrUnreadableAndRecovers) {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    const auto& pose = kintora::module<kintora::pose::Interface>();
    EXPECT_EQ(pose.installedModelPath(), KINTORA_POSE_MODEL);
    const auto photo = grey(64, 48);
    kintora::pose::Request request;
    request.photo = {photo.data(), 64, 48, 64 * 3};
    request.modelPath = std::string(KINTORA_POSE_MODEL) + ".missing";
    EXPECT_EQ(pose.propose(request).error, kintora::pose::Error::ModelMissing);
    // A folder, and a file that is not a model.
    request.modelPath = KINTORA_MODULE_FOLDER;
    // A folder exists but counts as a missing model, not as an unreadable one.
    EXPECT_EQ(pose.propose(request).error, kintora::pose::Error::ModelMissing);
    request.modelPath = KINTORA_POSE_NOTICE;
    const auto unreadable = pose.propose(request);
    EXPECT_EQ(unreadable.error, kintora::pose::Error::ModelUnreadable);
    // The message must stay on one line: the tests of kintora-pose expect a damaged model to give
    // exactly one line of errors.
    EXPECT_EQ(unreadable.message.find('\n'), std::string::npos) << unreadable.message;
    request.modelPath.clear();
    // The same module object answers normally once the path is cleared, so the failures before it
    // leave nothing behind.
    EXPECT_EQ(pose.propose(request).error, kintora::pose::Error::NoBody);
}

}  // namespace
