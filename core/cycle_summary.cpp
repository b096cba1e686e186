#include "core/cycle_summary.h"

#include <algorithm>
#include <cmath>

#include "core/action_level.h"

namespace kintora::cycle {

namespace {

// A period's length is compared with this much allowance, so that a second
// measured between two frame times of a decoder is a second.
constexpr double kTimeAllowance = 1e-9;

// A frame of the timeline: its stretch of the clip and its score (0 unscored).
struct Slot {
    const FramePosture* frame;
    Period period;
    int grand;
};

int gradeOf(const FramePosture& frame) {
    return frame.grand && *frame.grand >= 1 ? *frame.grand : 0;
}

// The frames in time order, each with the stretch it lasts; those lasting
// nothing left out.
std::vector<Slot> slotsOf(const std::vector<FramePosture>& frames, double clipEnd) {
    std::vector<const FramePosture*> ordered;
    ordered.reserve(frames.size());
    for (const FramePosture& f : frames)
        if (std::isfinite(f.time)) ordered.push_back(&f);
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const FramePosture* a, const FramePosture* b) { return a->time < b->time; });
    if (!std::isfinite(clipEnd)) clipEnd = 0;
    std::vector<Slot> slots;
    slots.reserve(ordered.size());
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const double start = std::max(0.0, ordered[i]->time);
        const double next = i + 1 < ordered.size() ? std::max(0.0, ordered[i + 1]->time) : clipEnd;
        const double end = std::min(next, clipEnd);
        if (end > start) slots.push_back({ordered[i], {start, end}, gradeOf(*ordered[i])});
    }
    return slots;
}

// `runs` coarsened to kMaxRuns stretches of equal length, each at the highest
// score in it, neighbours of one score joined.
std::vector<Run> coarsened(const std::vector<Run>& runs) {
    const double from = runs.front().period.start, to = runs.back().period.end;
    const double width = (to - from) / double(kMaxRuns);
    std::vector<int> highest(kMaxRuns, -1);
    for (const Run& run : runs) {
        const auto slice = [&](double t) {
            return std::clamp<std::ptrdiff_t>(std::ptrdiff_t(std::floor((t - from) / width)), 0,
                                              std::ptrdiff_t(kMaxRuns) - 1);
        };
        const std::ptrdiff_t last =
            std::max(slice(run.period.start), slice(std::nextafter(run.period.end, from)));
        for (std::ptrdiff_t k = slice(run.period.start); k <= last; ++k)
            highest[std::size_t(k)] = std::max(highest[std::size_t(k)], run.grand);
    }
    std::vector<Run> out;
    for (std::size_t k = 0; k < kMaxRuns; ++k) {
        const double start = from + width * double(k);
        const double end = k + 1 == kMaxRuns ? to : from + width * double(k + 1);
        if (highest[k] < 0) highest[k] = out.empty() ? 0 : out.back().grand;
        if (!out.empty() && out.back().grand == highest[k])
            out.back().period.end = end;
        else
            out.push_back({{start, end}, highest[k]});
    }
    return out;
}

}  // namespace

SideSummary summarize(const std::vector<FramePosture>& frames, double clipEnd) {
    SideSummary s;
    const std::vector<Slot> slots = slotsOf(frames, clipEnd);
    if (slots.empty()) return s;

    std::array<double, 4> levelSeconds{};
    for (const Slot& slot : slots) {
        // The runs of one score.
        if (!s.runs.empty() && s.runs.back().grand == slot.grand)
            s.runs.back().period.end = slot.period.end;
        else
            s.runs.push_back({slot.period, slot.grand});
        // The time at each level, and the worst frame: the first of the highest.
        if (slot.grand == 0) continue;
        s.scoredSeconds += slot.period.length();
        if (const std::optional<int> level = actionLevel(slot.grand))
            levelSeconds[std::size_t(*level - 1)] += slot.period.length();
        if (!s.worst || slot.grand > *s.worst->grand) s.worst = *slot.frame;
    }
    if (s.runs.size() > kMaxRuns) s.runs = coarsened(s.runs);
    if (s.scoredSeconds > 0)
        for (std::size_t i = 0; i < levelSeconds.size(); ++i)
            s.levelShare[i] = std::min(1.0, levelSeconds[i] / s.scoredSeconds);

    // Stretches of scored frames in one combination of options, and of frames at
    // a high score.
    int worstStretches = 0;
    std::optional<Period> held, high;
    const FramePosture* heldFrame = nullptr;
    const auto closeHigh = [&] {
        if (high && high->length() >= kSustainedSeconds - kTimeAllowance &&
            s.sustained.size() < kMaxSustained)
            s.sustained.push_back(*high);
        high.reset();
    };
    const auto closeHeld = [&] {
        if (held && (!s.longestHeld || held->length() > s.longestHeld->length())) {
            s.longestHeld = held;
            s.longestHeldPosture = *heldFrame;
            s.longestHeldPosture->time = held->start;
        }
        held.reset();
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Slot& slot = slots[i];
        const bool sameAsBefore = i > 0 && slots[i - 1].grand != 0 && slot.grand != 0 &&
                                  slots[i - 1].frame->options == slot.frame->options;
        if (!sameAsBefore) closeHeld();
        if (slot.grand != 0) {
            if (!held) {
                held = slot.period;
                heldFrame = slot.frame;
                if (slot.frame->options == s.worst->options) ++worstStretches;
            }
            held->end = slot.period.end;
        }
        if (slot.grand >= kSustainedGrand) {
            if (!high) high = slot.period;
            high->end = slot.period.end;
        } else {
            closeHigh();
        }
    }
    closeHeld();
    closeHigh();
    s.heldOverAMinute = s.longestHeld && s.longestHeld->length() > kHeldSeconds;
    const double minutes = (slots.back().period.end - slots.front().period.start) / 60;
    // A posture reached once is not repeated, however short the clip: one reach
    // in a two-second clip is no evidence of thirty a minute.
    if (s.worst && minutes > 0 && worstStretches >= 2)
        s.repeatsPerMinute = worstStretches / minutes;
    return s;
}

bool proposesMuscleUse(const SideSummary& summary) {
    return summary.heldOverAMinute || summary.repeatsPerMinute > kRepeatsPerMinute;
}

}  // namespace kintora::cycle
