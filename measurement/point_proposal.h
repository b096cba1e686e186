// The pose model's proposal of the joints on a photo, run off the GUI thread:
// the module is loaded the first time a proposal is asked for, on a worker thread
// of this object's own, and the outcome comes back on the thread the object lives
// in. One proposal at a time: a new one cancels the one running, whose outcome is
// then never delivered; destroying the object cancels and waits for the worker.
#pragma once

#include <QImage>
#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/module_loader.h"
#include "measurement/job_thread.h"
#include "pose/pose.h"

namespace kintora {

// What a proposal came to.
struct ProposalOutcome {
    // The proposal's number, as start() returned it.
    std::uint64_t ticket = 0;
    // The photo it was made on (its cacheKey()), so that an outcome for another
    // photo can be told apart.
    qint64 photoKey = 0;
    // Whether it was asked with an axis or a person.
    bool withAxis = false;
    bool withPerson = false;
    pose::Result result;
    // Set when the module could not be loaded: why. result.message then carries
    // the details.
    std::optional<ModuleError::Kind> moduleError;
    // Set when the proposal failed for another reason (an exception): the details.
    std::optional<std::string> failure;
};

class PointProposal : public QObject {
    Q_OBJECT
public:
    using ProposeFunction = std::function<pose::Result(const pose::Request&)>;

    explicit PointProposal(QObject* parent = nullptr);
    // Cancels the proposal running, if any, and waits for the worker to end.
    ~PointProposal() override;

    // Runs `propose` in place of the module's (for tests: a model of one's own
    // making); an empty function restores the module.
    void setProposeFunction(ProposeFunction propose);
    // The model file the module reads (for tests); empty for the installed one.
    void setModelPath(std::string path);

    // Starts a proposal on `photo` (any format; it is read as RGB bytes on the
    // worker), cancelling the one running. Returns its ticket.
    std::uint64_t start(const QImage& photo, std::optional<pose::Axis> axis = std::nullopt,
                        std::optional<pose::Point> person = std::nullopt);
    // Stops the proposal running: its outcome is never delivered.
    void cancel();
    // Whether a proposal has been started and has neither finished nor been
    // cancelled.
    bool busy() const { return thread_.busy(); }

signals:
    // A proposal ended (not cancelled), on this object's thread.
    void finished(const kintora::ProposalOutcome& outcome);

private:
    struct Job {
        QImage photo;
        std::optional<pose::Axis> axis;
        std::optional<pose::Point> person;
        std::string modelPath;
        ProposeFunction propose;
        std::shared_ptr<std::atomic<bool>> cancel;
    };

    static ProposalOutcome work(Job& job) noexcept;
    // Tells the proposal last started, if it still runs, to stop.
    void stopLast();

    ProposeFunction propose_;
    std::string modelPath_;
    // The cancel flag of the proposal last started; null before the first.
    std::shared_ptr<std::atomic<bool>> lastCancel_;
    // Last, so that it is destroyed (and its worker joined) first.
    JobThread<Job, ProposalOutcome> thread_;
};

}  // namespace kintora
