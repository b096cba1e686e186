// The posture over a work cycle, as a video of it gives it: each analysed
// frame's time, the options its measured angles fall in and its grand score
// (with the evaluator's answers for what a camera cannot see), and what the
// cycle's whole timeline comes to for one side: the share of time at each
// action level, the worst posture, the posture held longest, the sustained
// periods at a high score, and the evidence of static or repeated muscle use.
// Plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace kintora::cycle {

// The questions a frame's angles answer, in posture::Question's order (the upper
// arm, the lower arm, the wrist, the neck, the trunk): the option of each, 0
// where the frame did not measure it.
using Options = std::array<int, 5>;

struct FramePosture {
    // Seconds from the clip's start, from the decoder's time stamps.
    double time = 0;
    Options options{};
    // The grand score; none where the frame could not be scored (the body lost,
    // an angle not measured).
    std::optional<int> grand;
    bool operator==(const FramePosture&) const = default;
};

// A stretch of the clip, in seconds from its start.
struct Period {
    double start = 0, end = 0;
    double length() const { return end - start; }
    bool operator==(const Period&) const = default;
};

// A grand score of at least this, held at least kSustainedSeconds, is a
// sustained high period.
inline constexpr int kSustainedGrand = 5;
inline constexpr double kSustainedSeconds = 1.0;

// A stretch of the clip at one grand score (0 where no frame was scored).
struct Run {
    Period period;
    int grand = 0;
    bool operator==(const Run&) const = default;
};

struct SideSummary {
    // The grand score over the clip, as runs of one score, in time order: what the
    // timeline's chart draws.
    std::vector<Run> runs;
    // The seconds of the clip whose frames were scored.
    double scoredSeconds = 0;
    // The share (0..1) of the scored time at action levels 1 to 4.
    std::array<double, 4> levelShare{};
    // The worst posture: the first frame of the highest grand score.
    std::optional<FramePosture> worst;
    // The posture held longest: the longest period in one combination of options,
    // and that combination with its grand score.
    std::optional<Period> longestHeld;
    std::optional<FramePosture> longestHeldPosture;
    // Every period of kSustainedGrand or more held kSustainedSeconds or more.
    std::vector<Period> sustained;
    // The evidence a clip gives for the muscle-use question: one combination of
    // options held more than a minute, or the worst combination reached more
    // than 4 times a minute.
    bool heldOverAMinute = false;
    double repeatsPerMinute = 0;
    bool operator==(const SideSummary&) const = default;
};

// The most runs a summary keeps for its chart: a longer timeline's runs are
// coarsened to kMaxRuns stretches of equal length, each at the highest score in
// it, so that a record always holds them. The shares, the worst, the longest
// held and the sustained periods are of the frames themselves.
inline constexpr std::size_t kMaxRuns = 4000;
// The most sustained periods a summary keeps: the first ones.
inline constexpr std::size_t kMaxSustained = 2000;
// More repeats than this a minute is repeated muscle use.
inline constexpr double kRepeatsPerMinute = 4;
// A combination held longer than this, in seconds, is static muscle use.
inline constexpr double kHeldSeconds = 60;

// What the timeline of `frames` comes to: the frames in time order, each lasting
// until the next one's time, the last until `clipEnd` (a frame at or after the
// next one's time, or after clipEnd, lasts nothing and counts for nothing;
// a time before 0 is taken as 0). A frame without a grand score of at least 1
// counts toward no level and is 0 in the runs. The runs start at the first
// frame; none without frames. Repeats per minute are the stretches of frames in
// the worst posture's combination of options, over the minutes from the first
// frame to clipEnd; 0 when it is reached only once (once is not repeated).
SideSummary summarize(const std::vector<FramePosture>& frames, double clipEnd);

// The clip's evidence proposes muscle use: a combination held over a minute, or
// the worst one reached more than 4 times a minute.
bool proposesMuscleUse(const SideSummary& summary);

}  // namespace kintora::cycle
