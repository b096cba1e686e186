/*
 * Lays out the controls for one clip and runs its posture analysis, tying the clip, the timeline
 * and the summary texts together. The buttons and the timeline act on the clip or start an
 * analysis, and the clip's signals come back to move the cursor and refresh the panel. An analysis
 * is a Job run by work() on a worker, which posts partial timelines to progressed() and hands its
 * outcome to finished(). A shared atomic flag asks it to stop, and a ticket tells its reports from
 * those of an earlier run. refresh() derives what is enabled and visible from the current state,
 * so it has to follow a change of that state.
 */
#include "measurement/video_panel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/score_tables.h"
#include "measurement/timeline.h"
#include "measurement/video_clip.h"
#include "widgets/error_report.h"
#include "widgets/level_colours.h"

namespace kintora {

namespace {

// Frames a second shown as progress at most.
constexpr auto kProgressEvery = std::chrono::milliseconds(200);
// An analysed frame is the one shown when their times are this close.
constexpr double kSameFrame = 0.0005;

// QString::number() writes in the C locale: 12.34 gives 12.3 with a point, in a Spanish interface
// too.
QString seconds(double s) { return QString::number(s, 'f', 1); }

}  // namespace

VideoPanel::VideoPanel(QWidget* parent)
    : QWidget(parent),
      clip_(new VideoClip(this)),
      analysis_(this, &VideoPanel::work, [this](std::uint64_t, Outcome& outcome) {
          ui::guarded([&] { finished(outcome); });
      }) {
    setObjectName(QStringLiteral("VideoPanel"));
    timeline_ = new Timeline(this);
    timeline_->setObjectName(QStringLiteral("Timeline"));
    timeline_->setAccessibleName(tr("Línea de tiempo"));
    timeline_->setAccessibleDescription(
        tr("Las flechas pasan de fotograma en fotograma; con Mayús, o Av Pág y Re Pág, de segundo "
           "en segundo; con Ctrl, al siguiente cambio de puntuación."));
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("VideoNote"));
    note_->setWordWrap(true);
    rate_ = new QComboBox(this);
    rate_->setObjectName(QStringLiteral("AnalysisRate"));
    rate_->setAccessibleName(tr("Fotogramas analizados"));
    // The item's data carries the Rate, which analyse() casts back, so the texts are free to
    // change. The default below is an index, 2 for five per second, and must follow the order of
    // the items.
    rate_->addItem(tr("Todos los fotogramas"), int(cycle::Rate::EveryFrame));
    rate_->addItem(tr("10 por segundo"), int(cycle::Rate::TenPerSecond));
    rate_->addItem(tr("5 por segundo"), int(cycle::Rate::FivePerSecond));
    rate_->setCurrentIndex(2);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // The mark of the shortcut key is taken out, or it would be part of the name: "Anali&zar"
        // becomes "Analizar".
        b->setAccessibleName(QString(text).remove(u'&'));
        return b;
    };
    analyse_ = button("Analyse", tr("Anali&zar el vídeo"));
    stop_ = button("StopAnalysis", tr("Detener el aná&lisis"));
    chooseWorker_ = button("ChooseWorker", tr("Elegir al trabajador"));
    chooseWorker_->setToolTip(
        tr("En un vídeo con varias personas: haga clic en el trabajador en el primer fotograma."));
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("AnalysisProgress"));
    // Thousandths of the clip, the unit progressed() fills the bar in.
    progress_->setRange(0, 1000);
    timeLeft_ = new QLabel(this);
    timeLeft_->setObjectName(QStringLiteral("TimeLeft"));
    worst_ = button("GoToWorst", tr("Ir a la peor postura"));
    longest_ = button("GoToLongestHeld", tr("Ir a la postura más mantenida"));
    useFrame_ = button("UseFrame", tr("Usar este &fotograma"));
    useFrame_->setToolTip(
        tr("El fotograma mostrado pasa a ser la foto del registro, con los "
           "puntos propuestos sin comprobar."));
    closeClip_ = button("CloseVideo", tr("Cerrar el vídeo"));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("VideoSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    acceptMuscleUse_ = button("AcceptMuscleUse", tr("Aceptar el uso muscular propuesto"));

    // The note and the timeline across the panel; under them the controls on the
    // left and what the analysis comes to on the right.
    auto* controls = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{rate_, analyse_, stop_, chooseWorker_,
                                                      progress_, timeLeft_})
        controls->addWidget(w);
    controls->addStretch();
    auto* jumps = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{worst_, longest_, useFrame_, closeClip_})
        jumps->addWidget(w);
    jumps->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(controls);
    left->addLayout(jumps);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(summary_);
    right->addWidget(acceptMuscleUse_);
    right->addStretch();
    auto* under = new QHBoxLayout;
    under->addLayout(left, 1);
    under->addLayout(right, 1);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addWidget(note_);
    all->addWidget(timeline_);
    all->addLayout(under);

    connect(clip_, &VideoClip::opened, this, [this] {
        ui::guarded([&] {
            // The results of the clip before go first: length() looks at result_, so a longer
            // analysis from before would stretch the new timeline. The worker chosen was a point
            // in the other clip's image and goes too.
            result_.reset();
            summaries_.clear();
            worker_.reset();
            choosingWorker_ = false;
            timeline_->setSides({});
            timeline_->setAnalysedUpTo(std::nullopt);
            timeline_->setDuration(length());
            timeline_->setCursorTime(clip_->time());
            const int turn = clip_->info().rotation;
            const QString name = QFileInfo(clip_->path()).fileName();
            clipLine_ =
                turn != 0
                    ? tr("%1: el vídeo está girado %2°; se ha enderezado.").arg(name).arg(turn)
                    : name;
            // An empty text takes "Abriendo el vídeo..." away and leaves the clip's own line,
            // which must be set by now.
            say({});
            show();
            refresh();
            emit frameShown();
        });
    });
    connect(clip_, &VideoClip::frameShown, this, [this] {
        ui::guarded([&] {
            timeline_->setCursorTime(clip_->time());
            refresh();
            emit frameShown();
        });
    });
    connect(clip_, &VideoClip::failed, this, [this](const QString& message, bool opening) {
        ui::guarded([&] {
            say(message);
            refresh();
            // A frame that cannot be decoded is told in the note alone. A failed open is also
            // signalled, since the panel may still be hidden and its note unseen.
            if (opening)
                emit openFailed(
                    tr("No se puede abrir el vídeo %1.").arg(QDir::toNativeSeparators(opening_)) +
                    u'\n' + message);
        });
    });
    connect(timeline_, &Timeline::seekRequested, this,
            [this](double time) { ui::guarded([&] { clip_->seek(time); }); });
    connect(timeline_, &Timeline::stepRequested, this, [this](int step) {
        ui::guarded([&] {
            if (step > 0)
                clip_->stepForward();
            else
                clip_->stepBack();
        });
    });
    connect(analyse_, &QPushButton::clicked, this, [this] { ui::guarded([&] { analyse(); }); });
    connect(stop_, &QPushButton::clicked, this, [this] { stopAnalysis(); });
    connect(chooseWorker_, &QPushButton::clicked, this, [this] {
        ui::guarded([&] {
            // From here the next click() on the frame is taken as the worker's place; the seek
            // brings up the first frame for it.
            choosingWorker_ = true;
            clip_->seek(0);
            say(tr("Haga clic en el trabajador en el primer fotograma."));
        });
    });
    // Captures the panel alone, so the connections below can keep copies after the constructor has
    // returned. An unspecified side counts as the right one, as it does for the buttons in
    // refreshSummary().
    auto jumpTo = [this](bool worst) {
        const auto found = summaries_.find(side_ == Side::Left ? Side::Left : Side::Right);
        const cycle::SideSummary* s = found != summaries_.end() ? &found->second : nullptr;
        if (!s) return;
        if (worst && s->worst)
            clip_->seek(s->worst->time + kSameFrame / 2);
        else if (!worst && s->longestHeld)
            clip_->seek(s->longestHeld->start + kSameFrame / 2);
        timeline_->setFocus();
    };
    connect(worst_, &QPushButton::clicked, this, [jumpTo] { ui::guarded([&] { jumpTo(true); }); });
    connect(longest_, &QPushButton::clicked, this,
            [jumpTo] { ui::guarded([&] { jumpTo(false); }); });
    connect(useFrame_, &QPushButton::clicked, this, [this] { emit useFrameRequested(); });
    connect(closeClip_, &QPushButton::clicked, this, [this] { ui::guarded([&] { closeClip(); }); });
    connect(acceptMuscleUse_, &QPushButton::clicked, this, [this] { emit muscleUseAccepted(); });
    hide();
    refresh();
}

VideoPanel::~VideoPanel() {
    // Raised before the members are destroyed: destroying analysis_ joins its worker, which would
    // otherwise go on through the rest of the clip.
    if (cancel_) *cancel_ = true;
}

void VideoPanel::open(const QString& path) {
    // An analysis of the clip before is of no use.
    stopAnalysis();
    // A stop alone would still let finished() take the frames analysed so far, and they belong to
    // the clip being replaced. The results already held stay until the new clip has opened, so a
    // failed open leaves them with their clip.
    analysis_.cancel();
    opening_ = path;
    say(tr("Abriendo el vídeo..."));
    clip_->open(path);
    refresh();
}

void VideoPanel::closeClip() {
    stopAnalysis();
    analysis_.cancel();
    clip_->close();
    clipLine_.clear();
    result_.reset();
    summaries_.clear();
    timeline_->setSides({});
    hide();
    // Emitted last, when the clip has no frame any more and a slot can go back to the photo.
    emit closed();
}

void VideoPanel::setSide(Side side) {
    side_ = side;
    // The summaries hold both sides, so a change of side needs new texts and buttons but no new
    // analysis.
    refreshSummary();
}

double VideoPanel::length() const {
    double end = clip_->info().duration;
    // The last analysed frame can lie past the duration the file declares: with 9.5 declared and a
    // frame at 9.8, the length is 9.8. Without a result the declared duration stands.
    if (result_ && !result_->frames.empty()) end = std::max(end, result_->frames.back().time);
    return end;
}

QString VideoPanel::note() const { return note_->text(); }

void VideoPanel::say(const QString& text) {
    // What the clip is, then what was last said about it.
    QStringList lines;
    for (const QString& line : {clipLine_, text})
        if (!line.isEmpty()) lines << line;
    note_->setText(lines.join(u'\n'));
    note_->setAccessibleName(note_->text());
}

// One click is taken for each choice: the flag drops, and the next click returns false and is left
// to the caller. The point serves the analyses started from then on, until another clip opens.
bool VideoPanel::click(posture::Point p) {
    if (!choosingWorker_) return false;
    choosingWorker_ = false;
    worker_ = pose::Point{p.x, p.y};
    say(tr("El análisis seguirá a la persona elegida."));
    refresh();
    return true;
}

// What the worker needs is copied into the job, so later changes to the answers, the view or the
// rate do not reach the run in progress. Does nothing without a clip or while an analysis runs.
void VideoPanel::analyse() {
    if (!clip_->isOpen() || analysis_.busy()) return;
    Job job;
    job.settings.clip = QFile::encodeName(clip_->path()).toStdString();
    job.settings.rate = static_cast<cycle::Rate>(rate_->currentData().toInt());
    job.settings.person = worker_;
    job.settings.answers = answers_;
    job.settings.view = view_;
    job.settings.modelPath = modelPath_;
    // A new flag for this run, so that one raised for an earlier run stays raised. The settings
    // hold a bare pointer to it; the job's shared copy keeps it alive even if cancel_ is replaced.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    job.cancel = cancel_;
    job.settings.cancel = cancel_.get();
    job.receiver = this;
    job.ticket = ++ticket_;
    // Zero marks an analysis under way with nothing done yet, while std::nullopt marks that none
    // is running.
    timeline_->setAnalysedUpTo(0.0);
    progress_->setValue(0);
    timeLeft_->clear();
    say(tr("Analizando el vídeo..."));
    analysis_.start(std::move(job));
    refresh();
}

// Raises the flag and returns without waiting; the worker ends in its own time. With no analysis
// running it has no effect on the next one, as analyse() makes a flag of its own.
void VideoPanel::stopAnalysis() {
    if (cancel_) *cancel_ = true;
    // The frames analysed until then come back: the outcome is still taken.
    refresh();
}

// Runs on the worker and reaches the panel through queued calls alone. As it is noexcept, an
// exception that got out would end the program, so both handlers turn it into Failure::Module.
VideoPanel::Outcome VideoPanel::work(Job& job) noexcept {
    Outcome out;
    try {
        // Set one interval back, so that the first frame is reported at once rather than after 200
        // ms.
        auto last = std::chrono::steady_clock::now() - kProgressEvery;
        QObject* receiver = job.receiver;
        const std::uint64_t ticket = job.ticket;
        // Each frame's posture as found, for the timeline drawn meanwhile.
        std::vector<cycle::FramePosture> right, left;
        const double step = cycle::interval(job.settings.rate);
        auto progress = [&](const cycle::Progress& p) {
            // Stored before the check on elapsed time: a frame that gets no report of its own
            // still counts in the next summary.
            right.push_back(p.right);
            left.push_back(p.left);
            const auto now = std::chrono::steady_clock::now();
            if (now - last < kProgressEvery) return;
            last = now;
            // The last posture is taken to hold until the next frame is due: with a step of 0.2,
            // the frame at 3.0 counts up to 3.2.
            std::map<Side, cycle::SideSummary> sides{
                {Side::Right, cycle::summarize(right, p.clipTime + step)},
                {Side::Left, cycle::summarize(left, p.clipTime + step)}};
            // Widgets may be touched on their own thread only, so the report is queued to the
            // receiver's, with copies of its data. The panel outlives this call because its
            // destruction joins the worker first.
            QMetaObject::invokeMethod(
                receiver,
                [receiver, ticket, p, sides = std::move(sides)] {
                    static_cast<VideoPanel*>(receiver)->progressed(ticket, p, sides);
                },
                Qt::QueuedConnection);
        };
        out.analysis = cycle::analyse(job.settings, &scoreTables(), progress);
        const cycle::Analysis& a = out.analysis;
        double end = a.info.duration;
        if (!a.frames.empty()) {
            // The last frame gets a length here too, the longer of the clip's own frame interval
            // and the analysis interval. At 25 frames a second and an analysis interval of 0.2, a
            // last frame at 10.0 gives an end of 10.2, unless the duration is greater. A frame
            // rate of zero is kept out of the division.
            const double step = a.info.frameRate > 0 ? 1 / a.info.frameRate : 0;
            end = std::max(
                end, a.frames.back().time + std::max(step, cycle::interval(job.settings.rate)));
        }
        if (!a.frames.empty()) {
            out.summaries[Side::Right] = cycle::summarize(a.right, end);
            out.summaries[Side::Left] = cycle::summarize(a.left, end);
        }
    } catch (const std::exception& e) {
        out.analysis.failure = cycle::Failure::Module;
        out.analysis.message = e.what();
    } catch (...) {
        out.analysis.failure = cycle::Failure::Module;
        out.analysis.message = "unknown error";
    }
    return out;
}

void VideoPanel::progressed(std::uint64_t ticket, const cycle::Progress& p,
                            const std::map<Side, cycle::SideSummary>& sides) {
    // A queued report can arrive after its run has ended or another has begun; drawing it would
    // put a partial timeline over the final one.
    if (ticket != ticket_ || !analysis_.busy()) return;
    timeline_->setAnalysedUpTo(p.clipTime);
    timeline_->setSides(sides);
    // Without a duration in the report the clip's length is used, and if that is zero too the bar
    // stays where it is. At 3 s of 12 the bar stands at 250; the clamp holds it at 1000 when
    // clipTime passes the total.
    const double total = p.duration > 0 ? p.duration : length();
    if (total > 0) progress_->setValue(int(std::clamp(p.clipTime / total, 0.0, 1.0) * 1000));
    timeLeft_->setText(p.secondsLeft ? tr("Quedan unos %1 s").arg(std::lround(*p.secondsLeft))
                                     : QString());
}

// Comes after a full run, a stop or a failure midway alike. Frames that came back are kept as the
// result whatever the failure; with none, the result and summaries from before stay.
void VideoPanel::finished(Outcome& outcome) {
    timeline_->setAnalysedUpTo(std::nullopt);
    timeLeft_->clear();
    const cycle::Analysis& a = outcome.analysis;
    QString text;
    switch (a.failure) {
        case cycle::Failure::None:
            text = a.stopped
                       ? tr("Análisis detenido: se conservan los fotogramas analizados.")
                       : tr("Análisis terminado (fotogramas analizados: %1).").arg(a.frames.size());
            break;
        case cycle::Failure::Module:
            text =
                tr("No se puede analizar el vídeo: no se puede cargar el módulo de vídeo o el "
                   "del modelo de postura.");
            break;
        case cycle::Failure::Video:
            text = tr("El análisis se ha detenido: %1")
                       .arg(videoErrorText(a.videoError, a.fileFailure));
            break;
        case cycle::Failure::Pose:
            text = a.poseError == pose::Error::ModelMissing
                       ? tr("No se puede analizar el vídeo: no se encuentra el modelo de postura.")
                       : tr("No se puede analizar el vídeo: el modelo de postura no se puede "
                            "leer.");
            break;
    }
    // Frames found but none scored: the answers the camera cannot give are missing.
    const auto scored = [](const std::vector<cycle::FramePosture>& side) {
        return std::any_of(side.begin(), side.end(), [](const auto& f) { return f.grand; });
    };
    // One scored frame on either side is enough to leave the hint out.
    if (!a.frames.empty() && !scored(a.right) && !scored(a.left))
        text += u' ' + tr("Ningún fotograma tiene puntuación: conteste antes el giro de la muñeca, "
                          "las piernas, el uso muscular y la fuerza.");
    if (!a.frames.empty()) {
        // `a` refers to the analysis moved from here, so nothing may be read through it
        // afterwards. length() comes after the move because it takes the new result's last frame
        // into account.
        result_ = std::move(outcome.analysis);
        summaries_ = std::move(outcome.summaries);
        timeline_->setDuration(length());
        progress_->setValue(progress_->maximum());
    }
    // The analysis' own timeline in place of the one drawn meanwhile.
    timeline_->setSides(summaries_);
    say(text);
    refresh();
}

// The pointer leads into result_ and is good until that is replaced or reset, so callers should
// not keep it.
const cycle::FrameDetail* VideoPanel::analysedFrame() const {
    if (!result_ || !clip_->isOpen()) return nullptr;
    const double t = clip_->time();
    const auto& frames = result_->frames;
    const auto it =
        std::lower_bound(frames.begin(), frames.end(), t - kSameFrame,
                         [](const cycle::FrameDetail& f, double v) { return f.time < v; });
    if (it == frames.end() || std::abs(it->time - t) > kSameFrame) return nullptr;
    return &*it;
}

void VideoPanel::refresh() {
    const bool open = clip_->isOpen();
    const bool busy = analysis_.busy();
    analyse_->setEnabled(open && !busy);
    rate_->setEnabled(open && !busy);
    chooseWorker_->setEnabled(open && !busy);
    stop_->setVisible(busy);
    // The bar stays after the run, showing how far the result reaches, while the time left goes
    // with the worker.
    progress_->setVisible(busy || result_.has_value());
    timeLeft_->setVisible(busy);
    useFrame_->setEnabled(open && !clip_->frame().isNull());
    refreshSummary();
}

void VideoPanel::refreshSummary() {
    // The buttons follow one side, the left if chosen and otherwise the right, while the text
    // below covers every side that has a summary.
    const auto found = summaries_.find(side_ == Side::Left ? Side::Left : Side::Right);
    const cycle::SideSummary* s = found != summaries_.end() ? &found->second : nullptr;
    worst_->setEnabled(s && s->worst);
    longest_->setEnabled(s && s->longestHeld);
    QStringList lines;
    bool muscleUse = false;
    for (const auto& [side, summary] : summaries_) {
        const QString name = side == Side::Left ? tr("Lado izquierdo") : tr("Lado derecho");
        QStringList shares;
        // Levels count from 1 and the shares from index 0. A share is a fraction: 0.254 is shown
        // as 25 %, and rounding each one apart means the four may not add up to 100.
        for (int level = 1; level <= 4; ++level)
            shares << tr("nivel %1: %2 %")
                          .arg(level)
                          .arg(std::lround(summary.levelShare[std::size_t(level - 1)] * 100));
        lines << name + u':' + u' ' + shares.join(QStringLiteral(", "));
        // The worst posture may come without a score; the line is then left out, though the button
        // can still go to it.
        if (summary.worst && summary.worst->grand)
            lines << tr("Peor postura: %1 a los %2 s")
                         .arg(*summary.worst->grand)
                         .arg(seconds(summary.worst->time));
        if (summary.longestHeld)
            lines << tr("Postura más mantenida: %1 s desde los %2 s")
                         .arg(seconds(summary.longestHeld->length()))
                         .arg(seconds(summary.longestHeld->start));
        if (summary.sustained.empty()) {
            lines << tr("Ningún periodo de RULA 5 o más durante al menos un segundo.");
        } else {
            QStringList periods;
            for (const cycle::Period& p : summary.sustained)
                periods << tr("%1–%2 s").arg(seconds(p.start), seconds(p.end));
            lines << tr("RULA 5 o más durante al menos un segundo: %1")
                         .arg(periods.join(QStringLiteral(", ")));
        }
        if (summary.heldOverAMinute) lines << tr("Una postura mantenida más de un minuto.");
        if (summary.repeatsPerMinute > cycle::kRepeatsPerMinute)
            lines << tr("La peor postura se repite %1 veces por minuto.")
                         .arg(QString::number(summary.repeatsPerMinute, 'f', 1));
        // With no side specified, a proposal from either side counts; otherwise only the assessed
        // side's does, so the other's posture does not offer a muscle use for this record.
        if ((side_ == Side::Unspecified || side == side_) && cycle::proposesMuscleUse(summary))
            muscleUse = true;
    }
    if (muscleUse)
        lines << tr("El vídeo propone «Postura principalmente Estática» para el uso muscular.");
    summary_->setText(lines.join(u'\n'));
    summary_->setAccessibleName(summary_->text());
    // Without summaries there are no lines, and the label is hidden so as to take no room.
    summary_->setVisible(!lines.isEmpty());
    acceptMuscleUse_->setVisible(muscleUse);
}

}  // namespace kintora
