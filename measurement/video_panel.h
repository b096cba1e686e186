// The photo window's panel for a clip, under the frame while a clip is open: what
// the clip is (and that a phone's turn was undone), the timeline of its analysis
// (measurement/timeline.h) with what it comes to for each side, "Analizar el
// vídeo" run on a worker thread with its progress, time left and a way to stop,
// and "Usar este fotograma". It owns the clip (measurement/video_clip.h) and the
// analysis; the frame shown is its view, and the window shows it in place of the
// document's photo. It changes no document: the window makes the frame the
// record's photo (useFrameRequested()) and accepts the muscle use it proposes
// (muscleUseAccepted()) through the document's commands.
#pragma once

#include <QWidget>
#include <atomic>
#include <map>
#include <memory>
#include <optional>

#include "core/cycle_summary.h"
#include "core/posture_lists.h"
#include "core/scoring.h"
#include "cycle/analysis.h"
#include "measurement/job_thread.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace kintora {

class Timeline;
class VideoClip;

class VideoPanel : public QWidget {
    Q_OBJECT
public:
    explicit VideoPanel(QWidget* parent = nullptr);
    // Stops the analysis running and waits for it.
    ~VideoPanel() override;

    VideoClip* clip() const { return clip_; }
    Timeline* timeline() const { return timeline_; }

    // Opens the clip at `path` (the panel shows itself once its first frame is).
    void open(const QString& path);
    // Closes the clip and hides the panel.
    void closeClip();

    // The evaluator's answers the analysis scores each frame with.
    void setAnswers(const AssessmentAnswers& answers) { answers_ = answers; }
    // The view the analysis measures the frames' angles in (the window's).
    void setView(posture::View view) { view_ = view; }
    // The side the record assesses: the muscle use proposed is its.
    void setSide(Side side);
    // The pose model file the analysis reads (for tests); empty for the module's.
    void setModelPath(std::string path) { modelPath_ = std::move(path); }

    bool analysing() const { return analysis_.busy(); }
    // Starts or stops the analysis, as the buttons do.
    void analyse();
    void stopAnalysis();
    // The analysis last finished (or stopped); none before one.
    const std::optional<cycle::Analysis>& analysis() const { return result_; }
    // Each side's timeline of the last analysis.
    const std::map<Side, cycle::SideSummary>& summaries() const { return summaries_; }
    // The analysed frame shown, when the frame shown is one.
    const cycle::FrameDetail* analysedFrame() const;
    // The clip's length as the timeline takes it.
    double length() const;

    // A click on the frame while the worker is being chosen: taken (true).
    bool click(posture::Point p);
    bool choosingWorker() const { return choosingWorker_; }

    // A message about the clip or the analysis (an error, the rotation); the
    // last one said.
    QString note() const;

signals:
    // Another frame (or the first one of a clip) is to be shown.
    void frameShown();
    // The clip is closed: the document's photo is to be shown again.
    void closed();
    void useFrameRequested();
    void muscleUseAccepted();
    // A clip could not be opened: `message` says why.
    void openFailed(const QString& message);

private:
    struct Job {
        cycle::Settings settings;
        std::shared_ptr<std::atomic<bool>> cancel;
        QObject* receiver = nullptr;
        std::uint64_t ticket = 0;
    };
    struct Outcome {
        cycle::Analysis analysis;
        std::map<Side, cycle::SideSummary> summaries;
    };
    static Outcome work(Job& job) noexcept;
    void finished(Outcome& outcome);
    // How far the analysis is, and the timeline of the frames analysed until then.
    void progressed(std::uint64_t ticket, const cycle::Progress& progress,
                    const std::map<Side, cycle::SideSummary>& sides);
    void refresh();
    void refreshSummary();
    void say(const QString& text);

    VideoClip* clip_;
    Timeline* timeline_;
    QLabel* note_;
    QComboBox* rate_;
    QPushButton* analyse_;
    QPushButton* stop_;
    QPushButton* chooseWorker_;
    QProgressBar* progress_;
    QLabel* timeLeft_;
    QPushButton* worst_;
    QPushButton* longest_;
    QPushButton* useFrame_;
    QPushButton* closeClip_;
    QLabel* summary_;
    QPushButton* acceptMuscleUse_;

    AssessmentAnswers answers_;
    Side side_ = Side::Unspecified;
    posture::View view_ = posture::View::RightLateral;
    std::string modelPath_;
    QString opening_;
    // The clip's name, and that it was turned upright.
    QString clipLine_;
    std::optional<pose::Point> worker_;
    bool choosingWorker_ = false;
    std::optional<cycle::Analysis> result_;
    std::map<Side, cycle::SideSummary> summaries_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::uint64_t ticket_ = 0;
    // Last, so that it is destroyed (and its worker joined) first.
    JobThread<Job, Outcome> analysis_;
};

}  // namespace kintora
