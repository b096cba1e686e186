#include "core/cycle_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using kintora::cycle::FramePosture;
using kintora::cycle::Options;
using kintora::cycle::Period;
using CycleRun = kintora::cycle::Run;
using kintora::cycle::SideSummary;
using kintora::cycle::summarize;

constexpr Options kBent{3, 2, 2, 2, 3};
constexpr Options kUpright{1, 1, 1, 1, 1};
constexpr Options kReaching{4, 2, 3, 3, 4};

FramePosture frame(double time, Options options, std::optional<int> grand) {
    return {time, options, grand};
}

// A timeline of one posture a frame: `grands[i]` at time i * step (nullopt unscored).
std::vector<FramePosture> evenly(double step, const std::vector<std::optional<int>>& grands,
                                 Options options = kBent) {
    std::vector<FramePosture> frames;
    for (std::size_t i = 0; i < grands.size(); ++i)
        frames.push_back(frame(double(i) * step, options, grands[i]));
    return frames;
}

TEST(CycleSummary, SmallTimelines) {
    const std::optional<int> none;
    const struct {
        std::string name;
        std::vector<FramePosture> frames;
        double clipEnd;
        std::vector<CycleRun> runs;
        double scored;
        std::array<double, 4> shares;
        std::vector<Period> sustained;
    } cases[] = {
        {"no frames", {}, 5, {}, 0, {0, 0, 0, 0}, {}},
        {"one frame lasts to the clip's end",
         {frame(0.5, kBent, 3)},
         2.5,
         {{{0.5, 2.5}, 3}},
         2,
         {0, 1, 0, 0},
         {}},
        {"unscored gaps count toward no level",
         evenly(1, {2, none, none, 6}),
         5,
         {{{0, 1}, 2}, {{1, 3}, 0}, {{3, 5}, 6}},
         3,
         {1.0 / 3, 0, 2.0 / 3, 0},
         {{3, 5}}},
        {"a high period of exactly a second is sustained",
         evenly(0.1, {2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 7, 2}),
         1.2,
         {{{0, 0.1}, 2}, {{0.1, 1.0}, 5}, {{1.0, 1.1}, 7}, {{1.1, 1.2}, 2}},
         1.2,
         {2.0 / 12, 0, 9.0 / 12, 1.0 / 12},
         {{0.1, 1.1}}},
        {"0.99 s is not",
         {frame(0, kBent, 2), frame(0.01, kBent, 5), frame(1.0, kBent, 2)},
         2,
         {{{0, 0.01}, 2}, {{0.01, 1.0}, 5}, {{1.0, 2}, 2}},
         2,
         {1.01 / 2, 0, 0.99 / 2, 0},
         {}},
        {"a frame lasting nothing, or after the end, counts for nothing",
         {frame(0, kBent, 7), frame(0, kBent, 3), frame(4, kBent, 7), frame(9, kBent, 1)},
         6,
         {{{0, 4}, 3}, {{4, 6}, 7}},
         6,
         {0, 4.0 / 6, 0, 2.0 / 6},
         {{4, 6}}},
        {"frames out of order are taken in time order",
         {frame(2, kBent, 1), frame(0, kBent, 4)},
         3,
         {{{0, 2}, 4}, {{2, 3}, 1}},
         3,
         {1.0 / 3, 2.0 / 3, 0, 0},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SideSummary s = summarize(c.frames, c.clipEnd);
        ASSERT_EQ(s.runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s.runs[i].grand, c.runs[i].grand);
            EXPECT_NEAR(s.runs[i].period.start, c.runs[i].period.start, 1e-12);
            EXPECT_NEAR(s.runs[i].period.end, c.runs[i].period.end, 1e-12);
        }
        EXPECT_NEAR(s.scoredSeconds, c.scored, 1e-12);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(s.levelShare[i], c.shares[i], 1e-12) << i;
        ASSERT_EQ(s.sustained.size(), c.sustained.size());
        for (std::size_t i = 0; i < c.sustained.size(); ++i) {
            EXPECT_NEAR(s.sustained[i].start, c.sustained[i].start, 1e-12);
            EXPECT_NEAR(s.sustained[i].end, c.sustained[i].end, 1e-12);
        }
    }
}

TEST(CycleSummary, WorstIsTheFirstFrameOfTheHighestScore) {
    const std::vector<FramePosture> frames{frame(0, kUpright, 3), frame(1, kReaching, 7),
                                           frame(2, kBent, 7), frame(3, kReaching, 7)};
    const SideSummary s = summarize(frames, 4);
    ASSERT_TRUE(s.worst);
    EXPECT_EQ(*s.worst, frames[1]);
    // Unscored frames are never the worst, nor is a timeline of them worst at all.
    EXPECT_FALSE(summarize({frame(0, kBent, std::nullopt)}, 1).worst);
    EXPECT_FALSE(summarize({frame(0, kBent, std::nullopt)}, 1).longestHeld);
}

TEST(CycleSummary, LongestHeldCombination) {
    // Bent for 2 s, upright for 3 s across two frames of one combination, bent
    // for 2.5 s, lost for half a second, bent for 2.5 s again: the upright
    // stretch is the longest held, for a frame lost breaks a stretch even in
    // the same combination.
    const std::vector<FramePosture> frames{
        frame(0, kBent, 4),    frame(2, kUpright, 2),           frame(3.5, kUpright, 2),
        frame(5, kBent, 4),    frame(7.5, kBent, std::nullopt), frame(8, kUpright, 2),
        frame(10, kUpright, 2)};
    const SideSummary s = summarize(frames, 11);
    ASSERT_TRUE(s.longestHeld);
    EXPECT_EQ(*s.longestHeld, (Period{2, 5}));
    ASSERT_TRUE(s.longestHeldPosture);
    EXPECT_EQ(s.longestHeldPosture->options, kUpright);
    EXPECT_EQ(s.longestHeldPosture->grand, 2);
    EXPECT_EQ(s.longestHeldPosture->time, 2);
    EXPECT_FALSE(s.heldOverAMinute);
    // Of two stretches as long, the first.
    const SideSummary tie =
        summarize({frame(0, kBent, 4), frame(3, kUpright, 2), frame(6, kBent, 4)}, 9);
    EXPECT_EQ(*tie.longestHeld, (Period{0, 3}));
}

TEST(CycleSummary, MuscleUseEvidence) {
    // 61 s in one combination is held over a minute; 60 s is not.
    for (const auto& [end, over] : {std::pair{61.0, true}, std::pair{60.0, false}}) {
        SCOPED_TRACE(end);
        const SideSummary s = summarize(evenly(0.5, std::vector<std::optional<int>>(120, 3)), end);
        EXPECT_EQ(s.heldOverAMinute, over);
        EXPECT_EQ(kintora::cycle::proposesMuscleUse(s), over);
    }
    // The worst combination reached 5 times in a minute, upright between: more
    // than 4 a minute; 4 times is not.
    for (const auto& [reaches, proposed] : {std::pair{5, true}, std::pair{4, false}}) {
        SCOPED_TRACE(reaches);
        std::vector<FramePosture> frames;
        for (int i = 0; i < reaches; ++i) {
            frames.push_back(frame(12.0 * i, kUpright, 2));
            frames.push_back(frame(12.0 * i + 6, kReaching, 7));
        }
        const SideSummary s = summarize(frames, 60);
        EXPECT_DOUBLE_EQ(s.repeatsPerMinute, reaches);
        EXPECT_FALSE(s.heldOverAMinute);
        EXPECT_EQ(kintora::cycle::proposesMuscleUse(s), proposed);
    }
    // Over two minutes, 6 reaches are 3 a minute.
    std::vector<FramePosture> frames;
    for (int i = 0; i < 6; ++i) {
        frames.push_back(frame(20.0 * i, kUpright, 2));
        frames.push_back(frame(20.0 * i + 10, kReaching, 7));
    }
    EXPECT_DOUBLE_EQ(summarize(frames, 120).repeatsPerMinute, 3);
    // Reached once in a clip of two seconds: no repetition to speak of, though
    // once in two seconds would read as thirty a minute.
    const SideSummary once = summarize({frame(0, kUpright, 2), frame(1, kReaching, 7)}, 2);
    EXPECT_DOUBLE_EQ(once.repeatsPerMinute, 0);
    EXPECT_FALSE(kintora::cycle::proposesMuscleUse(once));
}

TEST(CycleSummary, ALongFlickeringTimelineKeepsBoundedRuns) {
    // A score changing every frame at 30 frames a second for ten minutes.
    std::vector<std::optional<int>> grands;
    for (int i = 0; i < 18000; ++i) grands.push_back(i % 2 ? 3 : 6);
    const SideSummary s = summarize(evenly(1.0 / 30, grands), 600);
    ASSERT_LE(s.runs.size(), kintora::cycle::kMaxRuns);
    ASSERT_FALSE(s.runs.empty());
    EXPECT_EQ(s.runs.front().period.start, 0);
    EXPECT_EQ(s.runs.back().period.end, 600);
    for (std::size_t i = 1; i < s.runs.size(); ++i)
        ASSERT_EQ(s.runs[i].period.start, s.runs[i - 1].period.end) << i;
    // Each stretch at its highest score, the shares of the frames themselves.
    for (const CycleRun& run : s.runs) EXPECT_EQ(run.grand, 6);
    EXPECT_NEAR(s.levelShare[1], 0.5, 1e-9);
    EXPECT_NEAR(s.levelShare[2], 0.5, 1e-9);
}

}  // namespace
