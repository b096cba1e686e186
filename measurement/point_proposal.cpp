#include "measurement/point_proposal.h"

#include <utility>

namespace kintora {

PointProposal::PointProposal(QObject* parent)
    : QObject(parent),
      thread_(this, &PointProposal::work, [this](std::uint64_t ticket, ProposalOutcome& outcome) {
          outcome.ticket = ticket;
          emit finished(outcome);
      }) {}

PointProposal::~PointProposal() {
    // The worker is joined when thread_ is destroyed, right after this.
    stopLast();
}

void PointProposal::setProposeFunction(ProposeFunction propose) { propose_ = std::move(propose); }

void PointProposal::setModelPath(std::string path) { modelPath_ = std::move(path); }

std::uint64_t PointProposal::start(const QImage& photo, std::optional<pose::Axis> axis,
                                   std::optional<pose::Point> person) {
    stopLast();
    Job job;
    job.photo = photo;
    job.axis = axis;
    job.person = person;
    // Settings are copied into the job, so a later setModelPath() or setProposeFunction() affects
    // the next proposal and not this one.
    job.modelPath = modelPath_;
    job.propose = propose_;
    // A new flag for each job: clearing the old one instead would let the superseded proposal run
    // on.
    job.cancel = std::make_shared<std::atomic<bool>>(false);
    lastCancel_ = job.cancel;
    return thread_.start(std::move(job));
}

void PointProposal::cancel() {
    stopLast();
    thread_.cancel();
}

void PointProposal::stopLast() {
    // Every proposal before the last one has been told to stop already.
    if (lastCancel_) lastCancel_->store(true);
}

ProposalOutcome PointProposal::work(Job& job) noexcept {
    ProposalOutcome out;
    out.photoKey = job.photo.cacheKey();
    out.withAxis = job.axis.has_value();
    out.withPerson = job.person.has_value();
    try {
        if (job.cancel->load()) {
            out.result.error = pose::Error::Cancelled;
            return out;
        }
        const QImage rgb = job.photo.convertToFormat(QImage::Format_RGB888);
        pose::Request request;
        request.photo = {rgb.constBits(), rgb.width(), rgb.height(),
                         std::size_t(rgb.bytesPerLine())};
        request.axis = job.axis;
        request.person = job.person;
        request.cancel = job.cancel.get();
        request.modelPath = job.modelPath;
        if (job.propose)
            out.result = job.propose(request);
        else
            out.result = module<pose::Interface>().propose(request);
    } catch (const ModuleError& e) {
        out.moduleError = e.kind();
        out.result.message = e.what();
    } catch (const std::exception& e) {
        out.failure = e.what();
    } catch (...) {
        out.failure = "unknown error";
    }
    // The job, and with it the photo's pixels, is destroyed on the worker.
    return out;
}

}  // namespace kintora
