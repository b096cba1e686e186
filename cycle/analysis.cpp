/*
 * Turns a clip into per-frame posture options and grand scores for both sides of the body. One
 * thread decodes and picks frames while the calling thread finds the body in each, following it
 * from the previous frame where it can. Raw joints are collected first, and progress reports carry
 * a provisional reading of them. Once the loop is over, the joints are smoothed, the angles
 * measured, lone option changes removed and the scores looked up, in that order, since each step
 * uses the result of the one before. A cancelled or failed run still goes through these steps with
 * the frames it has.
 */
#include "cycle/analysis.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "core/module_loader.h"
#include "pose/pose_posture.h"

namespace kintora::cycle {

double interval(Rate rate) {
    switch (rate) {
        case Rate::EveryFrame:
            return 0;
        case Rate::TenPerSecond:
            return 0.1;
        case Rate::FivePerSecond:
            return 0.2;
    }
    return 0;
}

bool FramePicker::take(double time) {
    constexpr double kTolerance = 1e-3;
    if (!first_) {
        first_ = time;
        next_ = 1;
        return true;
    }
    if (interval_ <= 0) return true;
    // Time is counted from the first frame and not from the last one taken, so a frame that comes
    // late does not shift the later ones.
    const double since = time - *first_;
    // With an interval of 0.2 s and next_ 1, a frame at 0.16 s is passed over and one at 0.1995 s
    // is taken, being within the tolerance. A frame at 0.47 s sets next_ to 3, so the multiples it
    // skipped are not made up for.
    if (since < next_ * interval_ - kTolerance) return false;
    // The next multiple beyond this frame.
    next_ = static_cast<long long>(std::floor((since + kTolerance) / interval_)) + 1;
    return true;
}

namespace {

using Clock = std::chrono::steady_clock;

// The clip's picked frames, decoded on a thread of their own, at most two ahead
// of the analysis (one for frames larger than 1080p's: a 2160p frame is 25 MB).
class Decoder {
public:
    Decoder(video::Reader& reader, Rate rate, const std::atomic<bool>* cancel)
        : reader_(reader), picker_(rate), cancel_(cancel), thread_([this] { run(); }) {}
    // quit_ wakes a thread waiting for room in the queue. It is looked at when a picked frame is
    // ready to be queued, so the join can last until the decoding in hand gets there. The reader
    // must outlive this object.
    ~Decoder() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // The next picked frame; false at the clip's end or on a failure (see step()).
    bool next(video::Frame& frame) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !ready_.empty() || done_; });
        // The queue is tested, not done_, so frames decoded before the end are still handed out
        // after the thread has finished.
        if (ready_.empty()) return false;
        // The caller's previous frame goes back to the decoding thread for reuse, so pointers into
        // its pixels must not be kept across this call.
        free_.push_back(std::move(frame));
        frame = std::move(ready_.front());
        ready_.pop_front();
        changed_.notify_all();
        return true;
    }
    // How the decoding ended, once next() returned false.
    video::Step step() const { return last_; }

private:
    static constexpr std::size_t kAhead = 2;
    static constexpr std::size_t kLargeFrameBytes = std::size_t(1920) * 1080 * 3;

    void run() {
        try {
            decode();
        } catch (const std::exception&) {
            // Out of memory for a frame: the clip ends there, as a failure.
            last_ = video::Step::Failed;
        }
        // last_ is written before done_ is set under the lock. A caller that has seen next()
        // return false can therefore read step() without locking.
        std::lock_guard lock(mutex_);
        done_ = true;
        changed_.notify_all();
    }

    void decode() {
        video::Frame frame;
        for (;;) {
            // Leaving here keeps last_ at End, so a cancelled clip looks like a finished one;
            // analyse() tells them apart by the cancel flag.
            if (cancel_ && cancel_->load(std::memory_order_relaxed)) break;
            const video::Step step = reader_.next(frame);
            if (step != video::Step::Frame) {
                last_ = step;
                break;
            }
            if (!picker_.take(frame.time)) continue;
            std::unique_lock lock(mutex_);
            // A 3840 by 2160 frame takes 24,883,200 bytes against the limit of 6,220,800, so one
            // such frame waits at a time.
            const std::size_t ahead = frame.rgb.size() > kLargeFrameBytes ? 1 : kAhead;
            changed_.wait(lock, [&] { return ready_.size() < ahead || quit_; });
            if (quit_) return;
            ready_.push_back(std::move(frame));
            // The frame was just moved from; taking a returned one gives the next decode a buffer
            // that already has its memory.
            if (!free_.empty()) {
                frame = std::move(free_.back());
                free_.pop_back();
            }
            changed_.notify_all();
        }
    }

    video::Reader& reader_;
    FramePicker picker_;
    const std::atomic<bool>* cancel_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<video::Frame> ready_;
    std::vector<video::Frame> free_;
    bool done_ = false, quit_ = false;
    video::Step last_ = video::Step::End;
    std::thread thread_;  // last: started once the rest is ready
};

pose::Point centre(const pose::Result& r, int a, int b) {
    return {(r.joints[a].at.x + r.joints[b].at.x) / 2, (r.joints[a].at.y + r.joints[b].at.y) / 2};
}

// The view of the frame's angles: the caller's, or the one the body calls for.
posture::View viewOf(const std::optional<posture::View>& chosen, const pose::Result& r,
                     const pose::ViewJudgement& judgement) {
    if (chosen) return *chosen;
    if (judgement.aspect == pose::Aspect::Frontal) return posture::View::Frontal;
    if (const auto lateral = pose::lateralViewFor(judgement.facing)) return *lateral;
    return pose::moreVisibleLateralView(r);
}

// A frame's angles, judgement and doubts, from its (smoothed) joints.
void measureFrame(FrameDetail& f, const std::optional<posture::View>& view, int width, int height) {
    // Built from the joints alone, so the same function serves raw joints for progress and
    // smoothed ones for the final result.
    pose::Result r;
    r.joints = f.joints;
    // The judgement comes first because both the doubts and the choice of view take it as input.
    f.judgement = pose::judgeView(r);
    f.doubts = pose::doubtfulJoints(r, width, height, f.judgement);
    f.view = viewOf(view, r, f.judgement);
    for (const Side side : {Side::Right, Side::Left}) {
        SideDetail& d = side == Side::Left ? f.left : f.right;
        d.posture = pose::postureOf(r, side, f.view);
        d.angles = posture::measure(d.posture);
        d.proposals = posture::proposeAll(d.angles);
    }
}

Options optionsOf(const SideDetail& d) {
    // A question without a proposal keeps 0, which grandOf() takes as not answered.
    Options options{};
    for (const posture::Proposal& p : d.proposals)
        options[static_cast<std::size_t>(p.question)] = p.option;
    return options;
}

std::optional<int> grandOf(const Options& o, const AssessmentAnswers& evaluator,
                           const ScoreTables* tables) {
    if (!tables || std::find(o.begin(), o.end(), 0) != o.end()) return std::nullopt;
    // The evaluator's answers supply what the angles do not: legs, muscle use, force and the
    // ticked modifiers. These can still leave a frame unscored: upper arm option 1 gives 1 point,
    // and a supported arm with no other arm modifier takes it to 0, for which computeScores()
    // returns no report.
    AssessmentAnswers a = evaluator;
    a.upperArm = o[0];
    a.lowerArm = o[1];
    a.wrist = o[2];
    a.neck = o[3];
    a.trunk = o[4];
    try {
        if (const auto report = computeScores(a, *tables)) return report->grand;
    } catch (const std::exception&) {
        // Answers the tables do not score: the frame stays unscored.
    }
    return std::nullopt;
}

}  // namespace

// A median of three removes a lone jump, then a mean of three evens out the rest. Values 10, 50,
// 12, 14 have medians 10, 12, 14, 14 and end as 10, 12, 13.33, 14. The joints are changed in
// place, so a second call would smooth them further.
void smoothJoints(std::vector<FrameDetail>& frames) {
    const auto smoothRun = [&](std::size_t begin, std::size_t end) {
        const std::size_t n = end - begin;
        // A run of one or two frames has no frame with neighbours on both sides and stays as it
        // is.
        if (n < 3) return;
        std::vector<double> v(n), m(n);
        for (int j = 0; j < pose::kLandmarkCount; ++j)
            for (int axis = 0; axis < 3; ++axis) {
                const auto get = [&](FrameDetail& f) -> double& {
                    pose::Joint& joint = f.joints[std::size_t(j)];
                    return axis == 0 ? joint.at.x : axis == 1 ? joint.at.y : joint.visibility;
                };
                // Copied out first, so that the medians are taken from the original values and not
                // from ones already smoothed.
                for (std::size_t i = 0; i < n; ++i) v[i] = get(frames[begin + i]);
                m[0] = v[0];
                m[n - 1] = v[n - 1];
                for (std::size_t i = 1; i + 1 < n; ++i)
                    m[i] = std::max(std::min(v[i - 1], v[i]),
                                    std::min(std::max(v[i - 1], v[i]), v[i + 1]));
                get(frames[begin]) = m[0];
                get(frames[end - 1]) = m[n - 1];
                for (std::size_t i = 1; i + 1 < n; ++i)
                    get(frames[begin + i]) = (m[i - 1] + m[i] + m[i + 1]) / 3;
            }
    };
    // Each unbroken run of frames with a body is smoothed on its own, as the half-open range from
    // i to j; joints are not blended across a gap.
    std::size_t i = 0;
    while (i < frames.size()) {
        if (!frames[i].body) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < frames.size() && frames[j].body) ++j;
        smoothRun(i, j);
        i = j;
    }
}

void dropOneFrameBands(std::vector<FramePosture>& postures) {
    if (postures.size() < 3) return;
    // Neighbours are compared in this copy, so a replaced option does not affect the decision for
    // the next frame.
    const std::vector<FramePosture> was = postures;
    for (std::size_t i = 1; i + 1 < was.size(); ++i)
        for (std::size_t q = 0; q < was[i].options.size(); ++q) {
            // Options 2, 3, 2 become 2, 2, 2. A 0 is neither filled in nor spread, so an
            // unanswered question stays unanswered. The grand scores are not touched here and have
            // to be looked up afterwards.
            const int before = was[i - 1].options[q], after = was[i + 1].options[q];
            const int own = was[i].options[q];
            if (before == after && own != before && own != 0 && before != 0)
                postures[i].options[q] = before;
        }
}

Analysis analyse(const Settings& settings, const ScoreTables* tables,
                 const ProgressCallback& progress) {
    Analysis analysis;
    const video::Interface* videoModule = nullptr;
    const pose::Interface* poseModule = nullptr;
    try {
        videoModule = &kintora::module<video::Interface>();
        poseModule = &kintora::module<pose::Interface>();
    } catch (const std::exception& e) {
        analysis.failure = Failure::Module;
        analysis.message = e.what();
        return analysis;
    }
    video::Opened opened = videoModule->open(settings.clip);
    if (!opened.reader) {
        analysis.failure = Failure::Video;
        analysis.videoError = opened.error;
        analysis.fileFailure = opened.fileFailure;
        analysis.message = opened.message;
        return analysis;
    }
    analysis.info = opened.reader->info();
    const auto cancelled = [&] {
        return settings.cancel && settings.cancel->load(std::memory_order_relaxed);
    };

    const Clock::time_point start = Clock::now();
    std::optional<double> firstTime;
    std::optional<pose::Axis> track;
    std::optional<pose::Point> person = settings.person;
    video::Frame frame;
    {
        // The block ends the decoder, and joins its thread, before the results are worked out.
        // Leaving the loop early relies on this to stop the decoding.
        Decoder decoder(*opened.reader, settings.rate, settings.cancel);
        while (decoder.next(frame)) {
            if (cancelled()) break;
            pose::Request request;
            request.photo = {frame.rgb.data(), frame.width, frame.height, frame.bytesPerLine};
            request.cancel = settings.cancel;
            request.modelPath = settings.modelPath;
            pose::Result result;
            bool tracked = false;
            // Following the body from the previous frame's hips and shoulders is tried first. When
            // that fails for a reason other than cancelling, the same photo is searched again
            // below without the track.
            if (track) {
                request.track = track;
                result = poseModule->propose(request);
                tracked = result.error == pose::Error::None;
                request.track.reset();
            }
            if (!tracked && result.error != pose::Error::Cancelled) {
                // The worker's last place, kept within the frame (the pose module
                // refuses a point outside it).
                if (person)
                    request.person = pose::Point{std::clamp(person->x, 0.0, double(frame.width)),
                                                 std::clamp(person->y, 0.0, double(frame.height))};
                result = poseModule->propose(request);
            }
            if (result.error == pose::Error::Cancelled) break;
            // Model errors end the analysis; other errors fall through and keep the frame as one
            // without a body.
            if (result.error == pose::Error::ModelMissing ||
                result.error == pose::Error::ModelUnreadable) {
                analysis.failure = Failure::Pose;
                analysis.poseError = result.error;
                analysis.message = result.message;
                break;
            }
            FrameDetail detail;
            detail.time = frame.time;
            detail.body = result.error == pose::Error::None;
            detail.tracked = tracked;
            if (detail.body) {
                detail.joints = result.joints;
                track = pose::Axis{centre(result, pose::LeftHip, pose::RightHip),
                                   centre(result, pose::LeftShoulder, pose::RightShoulder)};
                person = track->hipCentre;
            } else {
                // The track is dropped but the person's place is kept, so the next frame is
                // searched from where the hips were last found.
                track.reset();
            }
            analysis.frames.push_back(detail);
            if (progress) {
                if (!firstTime) firstTime = frame.time;
                Progress p;
                p.frames = static_cast<int>(analysis.frames.size());
                p.clipTime = frame.time;
                p.duration = analysis.info.duration;
                // Time left scales with clip time covered: 6 s spent on the first 3 s of a 10 s
                // clip gives 6 / 3 * 7 = 14 s. The first frame has covered nothing and gets no
                // estimate.
                const double done = frame.time - *firstTime;
                const double spent = std::chrono::duration<double>(Clock::now() - start).count();
                if (p.duration > 0 && done > 0)
                    p.secondsLeft = std::max(0.0, spent / done * (p.duration - frame.time));
                // Measured on a copy from unsmoothed joints, as smoothing needs later frames too;
                // the reported options can differ from the final ones.
                FrameDetail found = detail;
                if (found.body)
                    measureFrame(found, settings.view, analysis.info.width, analysis.info.height);
                for (Side side : {Side::Right, Side::Left}) {
                    FramePosture& posture = side == Side::Left ? p.left : p.right;
                    posture.time = frame.time;
                    if (found.body) posture.options = optionsOf(found.side(side));
                    posture.grand = grandOf(posture.options, settings.answers, tables);
                }
                progress(p);
            }
        }
        // step() may be read only after next() has returned false. A pose failure or a cancel can
        // leave the loop with the thread still decoding, so those tests come first.
        if (analysis.failure == Failure::None && !cancelled() &&
            decoder.step() == video::Step::Failed) {
            analysis.failure = Failure::Video;
            analysis.videoError = opened.reader->error();
            analysis.message = opened.reader->message();
            // A failed step with no error from the reader is how an exception caught in run()
            // shows up here.
            if (analysis.videoError == video::Error::None) {
                analysis.videoError = video::Error::Damaged;
                analysis.message = "out of memory for a frame";
            }
        }
    }
    analysis.stopped = cancelled();

    smoothJoints(analysis.frames);
    for (FrameDetail& f : analysis.frames) {
        if (f.body) measureFrame(f, settings.view, analysis.info.width, analysis.info.height);
        // Frames without a body get an entry too, so both lists keep the same indices as the
        // frames. Their zero options also stop dropOneFrameBands() from matching across the gap.
        analysis.right.push_back({f.time, f.body ? optionsOf(f.right) : Options{}, {}});
        analysis.left.push_back({f.time, f.body ? optionsOf(f.left) : Options{}, {}});
    }
    // Scores are looked up after the lone changes are gone, so that each grand score belongs to
    // the options stored beside it.
    for (auto* side : {&analysis.right, &analysis.left}) {
        dropOneFrameBands(*side);
        for (FramePosture& p : *side) p.grand = grandOf(p.options, settings.answers, tables);
    }
    return analysis;
}

}  // namespace kintora::cycle
