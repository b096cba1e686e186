// The video module on clips made from Debian's footage by make_clips.py: frames in
// order with rising times, seeks that land on the exact frame (read back from the
// index squares each frame carries), a phone's portrait clip turned upright, and
// bad files refused with their kind of error.
#include "video/video.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/module_loader.h"

namespace {

namespace video = kintora::video;

std::string clip(const std::string& name) { return std::string(KINTORA_VIDEO_CLIPS) + "/" + name; }

// The folder is set on each call, ahead of the lookup, so whichever test comes first can find the
// module.
const video::Interface& module() {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    return kintora::module<video::Interface>();
}

// The index drawn as eight squares of 16 pixels along the top edge, bit 0 first.
int indexOf(const video::Frame& frame) {
    // Reads the middle 8 by 8 pixels of each square, keeping 4 pixels off its edges, where
    // compression blurs it into its neighbour. The frame must be at least 128 pixels wide. With
    // squares 0 and 2 bright and the rest dark, the index is 1 + 4 = 5.
    int index = 0;
    for (int bit = 0; bit < 8; ++bit) {
        int sum = 0;
        for (int y = 4; y < 12; ++y)
            for (int x = bit * 16 + 4; x < bit * 16 + 12; ++x)
                sum += frame.rgb[std::size_t(y) * frame.bytesPerLine + std::size_t(x) * 3 + 1];
        // 64 samples were added up, so this is the mean green value; above 128 counts as a set
        // bit.
        if (sum / 64 > 128) index |= 1 << bit;
    }
    return index;
}

// A failed open is reported but does not stop the test, so the caller must check the reader before
// using it.
video::Opened openOrFail(const std::string& name) {
    video::Opened opened = module().open(clip(name));
    EXPECT_EQ(opened.error, video::Error::None) << name << ": " << opened.message;
    return opened;
}

// Two lists in step: entry i of each belongs to the i-th frame read, with its time in seconds.
struct Decoded {
    std::vector<double> times;
    std::vector<int> indices;
};

// Every frame forward, checking that each comes in order at a later time.
Decoded decodeAll(video::Reader& reader, const std::string& name) {
    Decoded all;
    video::Frame frame;
    video::Step step;
    while ((step = reader.next(frame)) == video::Step::Frame) {
        EXPECT_EQ(frame.width, reader.info().width) << name;
        EXPECT_EQ(frame.height, reader.info().height) << name;
        // Rows are bytesPerLine apart, which need not be three times the width, so pixels are
        // addressed through it.
        EXPECT_EQ(frame.rgb.size(), frame.bytesPerLine * std::size_t(frame.height)) << name;
        const int index = indexOf(frame);
        // The expected index is the number of frames read so far, so a skipped or repeated frame
        // fails at once.
        EXPECT_EQ(index, int(all.indices.size())) << name << " at " << frame.time;
        if (!all.times.empty()) {
            EXPECT_GT(frame.time, all.times.back()) << name;
        }
        all.times.push_back(frame.time);
        all.indices.push_back(index);
        // Stops a reader that never ends. The step is then still Frame, so the check below fails
        // instead of the test hanging.
        if (all.times.size() > 1000) break;
    }
    EXPECT_EQ(step, video::Step::End) << name << ": " << reader.message();
    return all;
}

struct GoodClip {
    const char* name;
    const char* codec;
    int frames;
    // 0 marks a clip of uneven frame rate: its rate and duration go unchecked, and the gaps
    // between its frames are measured instead.
    double frameRate;
    int bits;
};

const GoodClip kGoodClips[] = {
    {"h264.mp4", "h264", 90, 30, 8}, {"h264_index_last.mp4", "h264", 90, 30, 8},
    {"hevc.mov", "hevc", 90, 60, 8}, {"hevc10.mov", "hevc", 45, 30, 10},
    {"vfr.mp4", "h264", 60, 0, 8},
};

TEST(VideoReader, GivesEveryFrameInOrderAndSeeksToTheExactFrame) {
    // A fixed seed, so a failing target comes up again on the next run. The clips share the
    // generator, so reordering or adding clips changes the targets of those that follow.
    std::mt19937 random(20270105);
    for (const GoodClip& c : kGoodClips) {
        SCOPED_TRACE(c.name);
        video::Opened opened = openOrFail(c.name);
        ASSERT_TRUE(opened.reader);
        video::Reader& reader = *opened.reader;
        const video::Info& info = reader.info();
        EXPECT_EQ(info.width, 320);
        EXPECT_EQ(info.height, 240);
        EXPECT_EQ(info.rotation, 0);
        EXPECT_EQ(info.codec, c.codec);
        EXPECT_EQ(info.bitsPerSample, c.bits);
        if (c.frameRate > 0) {
            EXPECT_NEAR(info.frameRate, c.frameRate, 0.01);
            // For example, 90 frames at 60 per second must last 1.5 s, give or take 0.05.
            EXPECT_NEAR(info.duration, c.frames / c.frameRate, 0.05);
        }
        const Decoded all = decodeAll(reader, c.name);
        // Fatal, because the seeks below index the times up to c.frames - 1.
        ASSERT_EQ(int(all.times.size()), c.frames);
        EXPECT_NEAR(all.times.front(), 0.0, 1e-9);
        if (c.frameRate == 0) {
            // Uneven gaps, as made: not one frame count times a frame's length.
            double shortest = 1, longest = 0;
            for (std::size_t i = 1; i < all.times.size(); ++i) {
                shortest = std::min(shortest, all.times[i] - all.times[i - 1]);
                longest = std::max(longest, all.times[i] - all.times[i - 1]);
            }
            // An even 30 frames per second, with gaps of 0.033 s, would fail both of these checks.
            EXPECT_LT(shortest, 0.025);
            EXPECT_GT(longest, 0.045);
        }

        // Random targets, each at a frame's own time or between it and the next:
        // the seek lands on that frame, and next() goes on from the one after.
        std::uniform_int_distribution<int> pick(0, c.frames - 1);
        // Stays below 1 so that a target between two frames never reaches the later one.
        std::uniform_real_distribution<double> within(0, 0.999);
        video::Frame frame;
        for (int n = 0; n < 40; ++n) {
            const int wanted = pick(random);
            // The last frame has no next one to measure to, so a short gap stands in for it.
            const double gap =
                wanted + 1 < c.frames ? all.times[wanted + 1] - all.times[wanted] : 0.01;
            // Even passes aim at the frame's exact time, odd ones somewhere after it. At 30 frames
            // per second, frame 10 is at 0.333 s, and a target of 0.35 s must still give frame 10,
            // not 11.
            const double time = all.times[wanted] + (n % 2 ? within(random) * gap : 0);
            ASSERT_EQ(reader.seek(time, frame), video::Step::Frame) << reader.message();
            EXPECT_EQ(indexOf(frame), wanted) << "seek to " << time;
            // The frame must carry the time it had when read forward, not the time asked for.
            EXPECT_DOUBLE_EQ(frame.time, all.times[wanted]);
            const video::Step after = reader.next(frame);
            if (wanted + 1 < c.frames) {
                ASSERT_EQ(after, video::Step::Frame) << reader.message();
                EXPECT_EQ(indexOf(frame), wanted + 1) << "after the seek to " << time;
            } else {
                // The following pass seeks from here, so a reader that has reached its end must
                // still be able to go back.
                EXPECT_EQ(after, video::Step::End);
            }
        }
        // Before the first frame, and past the last.
        ASSERT_EQ(reader.seek(-5, frame), video::Step::Frame);
        EXPECT_EQ(indexOf(frame), 0);
        // A target past the end gives the last frame rather than End; End comes from the next()
        // after it.
        ASSERT_EQ(reader.seek(1e6, frame), video::Step::Frame);
        EXPECT_EQ(indexOf(frame), c.frames - 1);
        EXPECT_EQ(reader.next(frame), video::Step::End);
    }
}

// The mean difference of two frames' green samples.
double meanDifference(const video::Frame& a, const video::Frame& b) {
    // Each frame is walked with its own row length, since the two may differ. The loops follow a's
    // size, so b must be at least as large. The result runs from 0 for equal pictures to 255.
    double sum = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const std::size_t at = std::size_t(x) * 3 + 1;
            sum += std::abs(int(a.rgb[std::size_t(y) * a.bytesPerLine + at]) -
                            int(b.rgb[std::size_t(y) * b.bytesPerLine + at]));
        }
    return sum / (double(a.width) * a.height);
}

TEST(VideoReader, TurnsAPhonesPortraitClipUpright) {
    // Each stored turned as a phone held that way writes it, with its display matrix.
    struct Case {
        const char* name;
        int rotation;
    };
    const Case cases[] = {
        {"portrait.mp4", 90}, {"portrait_other_way.mp4", 270}, {"upside_down.mp4", 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        video::Opened turnedClip = openOrFail(c.name);
        video::Opened upright = openOrFail("upright.mp4");
        ASSERT_TRUE(turnedClip.reader && upright.reader);
        EXPECT_EQ(turnedClip.reader->info().rotation, c.rotation);
        // The size reported is that of the picture once turned, the same for all three rotations.
        EXPECT_EQ(turnedClip.reader->info().width, 240);
        EXPECT_EQ(turnedClip.reader->info().height, 320);
        EXPECT_EQ(upright.reader->info().rotation, 0);
        // Decoded on a worker thread, as the analysis does.
        std::thread worker([&] {
            // The lambda borrows both readers, which is sound because join() comes before they go
            // out of scope. A fatal failure in it ends only the worker's function, and the join
            // still follows.
            video::Frame turned, reference;
            for (int n = 0; n < 30; ++n) {
                ASSERT_EQ(turnedClip.reader->next(turned), video::Step::Frame);
                ASSERT_EQ(upright.reader->next(reference), video::Step::Frame);
                ASSERT_EQ(turned.width, 240);
                // The size is settled before the pixels are read, as the two helpers below address
                // them by it.
                ASSERT_EQ(turned.height, 320);
                // The squares are looked for along the top edge, so a picture turned the wrong way
                // also gives a wrong index here.
                EXPECT_EQ(indexOf(turned), n);
                // The same picture: a frame turned wrong differs everywhere.
                EXPECT_LT(meanDifference(turned, reference), 4.0) << "frame " << n;
            }
            EXPECT_EQ(turnedClip.reader->next(turned), video::Step::End);
            // Goes back after the end was reached. At 30 frames per second, 0.5 s is frame 15.
            ASSERT_EQ(turnedClip.reader->seek(0.5, turned), video::Step::Frame);
            EXPECT_EQ(indexOf(turned), 15);
        });
        worker.join();
    }
}

TEST(VideoReader, RefusesFilesThatAreNoUsableClip) {
    const std::string folder = ::testing::TempDir() + "kintora_video_bad";
    std::filesystem::create_directories(folder);
    const std::string fifo = folder + "/pipe.mp4";
    ::unlink(fifo.c_str());
    // mkfifo() fails if the name exists, hence the unlink() for a pipe left by an interrupted run.
    // Opening a pipe for reading normally blocks until someone writes to it, so this case also
    // shows that open() returns without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        video::Error error;
        // Says why the file could not be read, for Error::File; the cases that fail on their
        // contents expect None.
        kintora::FileFailure failure;
    };
    using E = video::Error;
    using F = kintora::FileFailure;
    const Case cases[] = {
        {clip("missing.mp4"), E::File, F::NotFound},
        {folder, E::File, F::Folder},
        {fifo, E::File, F::NotRegular},
        {clip("empty.mov"), E::NotAVideo, F::None},
        {clip("not_a_video.mp4"), E::NotAVideo, F::None},
        {KINTORA_FOOTAGE "/basketball1.png", E::NotAVideo, F::None},
        {KINTORA_FOOTAGE "/vtest.avi", E::NotAVideo, F::None},
        {clip("audio_only.m4a"), E::NoVideo, F::None},
        {clip("no_frames.mp4"), E::NoFrames, F::None},
        {clip("claims_16k.mp4"), E::TooLarge, F::None},
        {clip("claims_huge.mp4"), E::TooLarge, F::None},
        {clip("unknown_codec.mp4"), E::Unsupported, F::None},
        {clip("cut_before_index.mp4"), E::Damaged, F::None},
    };
    // A refusal has to be complete: no reader, the right kind of error and a message to show.
    for (const Case& c : cases) {
        const video::Opened opened = module().open(c.path);
        EXPECT_FALSE(opened.reader) << c.path;
        EXPECT_EQ(opened.error, c.error) << c.path << ": " << opened.message;
        EXPECT_EQ(opened.fileFailure, c.failure) << c.path;
        EXPECT_FALSE(opened.message.empty()) << c.path;
    }
    std::filesystem::remove_all(folder);
}

// These clips open without error; the damage shows only once reading gets to it.
TEST(VideoReader, GivesACutShortClipsFramesThenSaysItIsDamaged) {
    for (const char* name : {"cut_short.mp4", "cut_in_frame.mp4"}) {
        SCOPED_TRACE(name);
        video::Opened opened = openOrFail(name);
        ASSERT_TRUE(opened.reader);
        video::Frame frame;
        // Starts at -1 so that a first frame of index 0 counts as later.
        int frames = 0, last = -1;
        video::Step step;
        while ((step = opened.reader->next(frame)) == video::Step::Frame && frames < 1000) {
            // In order; a frame that depended on the missing data may be gone.
            EXPECT_GT(indexOf(frame), last);
            // Only a rising index is asked for, not one without gaps: 0, 1, 4 passes, 0, 1, 1 does
            // not.
            last = indexOf(frame);
            ++frames;
        }
        EXPECT_GT(frames, 10);
        EXPECT_LT(frames, 90);
        // The loop must end by a failure, not by End, which would pass the cut clip off as a
        // complete one.
        EXPECT_EQ(step, video::Step::Failed);
        EXPECT_EQ(opened.reader->error(), video::Error::Damaged) << opened.reader->message();
        // The failure lasts: asking again gives neither a frame nor End.
        EXPECT_EQ(opened.reader->next(frame), video::Step::Failed);
    }
}

// Linux lists here every file mapped into the process, shared libraries included. If it cannot be
// read, the result is empty.
std::string loadedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str();
}

TEST(VideoModule, BringsFfmpegIntoTheProcessOnlyWhenFirstUsed) {
    // Needs a process in which nothing has called module() yet, as the other tests here do.
    ASSERT_FALSE(kintora::isModuleLoaded("video"));
    std::string maps = loadedLibraries();
    // An empty list would let the two absence checks below pass without showing anything.
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.find("libavformat"), std::string::npos);
    EXPECT_EQ(maps.find("libkintora_video.so"), std::string::npos);
    // Called for its effect: the first use loads the module, and FFmpeg's libraries come in with
    // it. Linking the test program itself to them would fail the absence check above.
    module();
    maps = loadedLibraries();
    EXPECT_NE(maps.find("libkintora_video.so"), std::string::npos);
    EXPECT_NE(maps.find("libavformat"), std::string::npos);
    EXPECT_NE(maps.find("libavcodec"), std::string::npos);
}

}  // namespace
