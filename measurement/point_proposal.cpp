#include "measurement/point_proposal.h"

#include <utility>

namespace kintora {

PointProposal::PointProposal(QObject* parent) : QObject(parent) {}

PointProposal::~PointProposal() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
        if (running_) running_->store(true);
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PointProposal::setProposeFunction(ProposeFunction propose) { propose_ = std::move(propose); }

void PointProposal::setModelPath(std::string path) { modelPath_ = std::move(path); }

std::uint64_t PointProposal::start(const QImage& photo, std::optional<pose::Axis> axis,
                                   std::optional<pose::Point> person) {
    Job job;
    job.ticket = ++lastTicket_;
    job.photo = photo;
    job.axis = axis;
    job.person = person;
    job.modelPath = modelPath_;
    job.propose = propose_;
    job.cancel = std::make_shared<std::atomic<bool>>(false);
    {
        std::lock_guard lock(mutex_);
        if (running_) running_->store(true);
        pending_ = std::move(job);
        // The worker is made with the first proposal, never before.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
    current_ = lastTicket_;
    return current_;
}

void PointProposal::cancel() {
    {
        std::lock_guard lock(mutex_);
        pending_.reset();
        if (running_) running_->store(true);
    }
    current_ = 0;
}

void PointProposal::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) return;
        Job job = std::move(*pending_);
        pending_.reset();
        running_ = job.cancel;
        lock.unlock();
        ProposalOutcome outcome = work(job);
        // The photo's pixels are released here, on the worker, not on delivery.
        job.photo = QImage();
        lock.lock();
        running_.reset();
        if (!job.cancel->load() && !stopping_) {
            // Delivered on this object's thread; an event posted to an object
            // being destroyed is dropped with it (the destructor waits for this
            // thread first).
            QMetaObject::invokeMethod(
                this, [this, outcome = std::move(outcome)] { deliver(outcome); }, Qt::QueuedConnection);
        }
    }
}

ProposalOutcome PointProposal::work(const Job& job) {
    ProposalOutcome out;
    out.ticket = job.ticket;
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
        request.photo = {rgb.constBits(), rgb.width(), rgb.height(), std::size_t(rgb.bytesPerLine())};
        request.axis = job.axis;
        request.person = job.person;
        request.cancel = job.cancel.get();
        request.modelPath = job.modelPath;
        if (job.propose) out.result = job.propose(request);
        else out.result = module<pose::Interface>().propose(request);
    } catch (const ModuleError& e) {
        out.moduleError = e.kind();
        out.result.message = e.what();
    } catch (const std::exception& e) {
        out.failure = e.what();
    } catch (...) {
        out.failure = "unknown error";
    }
    return out;
}

void PointProposal::deliver(const ProposalOutcome& outcome) {
    // An outcome nobody waits for any more (cancelled, or another proposal
    // started since) is dropped.
    if (outcome.ticket != current_) return;
    current_ = 0;
    emit finished(outcome);
}

}  // namespace kintora
