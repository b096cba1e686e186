// One job at a time on a worker thread of its own, the outcome handed back on
// the thread a QObject (the receiver, which owns this) lives in.
//
// start() hands a job over; the worker is made with the first one, never
// before. A job still waiting is replaced by a newer one, and the outcome of
// the job running is then not delivered, nor after cancel(): each job has a
// ticket, and only the outcome of the last job started, not cancelled, reaches
// `deliver`. The job is destroyed on the worker, before its outcome is posted.
// The destructor drops the job waiting and waits for the one running to end:
// make this the receiver's last member, so that it is destroyed first, and
// tell the job running to stop beforehand if it can.
//
// `work` runs on the worker and must not throw (it is noexcept): it turns its
// failures into an Outcome. start(), cancel(), busy() and the destructor belong
// to the receiver's thread.
#pragma once

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace kintora {

template <class Job, class Outcome>
class JobThread {
public:
    using Work = Outcome (*)(Job& job) noexcept;
    using Deliver = std::function<void(std::uint64_t ticket, Outcome& outcome)>;

    JobThread(QObject* receiver, Work work, Deliver deliver)
        : receiver_(receiver), work_(work), deliver_(std::move(deliver)) {}

    ~JobThread() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            pending_.reset();
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
    }

    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    // Starts `job`, superseding the one waiting or running. Returns its ticket.
    std::uint64_t start(Job job) {
        const std::uint64_t ticket = ++lastTicket_;
        {
            std::lock_guard lock(mutex_);
            pending_.emplace(Pending{ticket, std::move(job)});
            awaited_ = false;
            if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
        current_ = ticket;
        return ticket;
    }

    // Drops the job waiting; the outcome of the one running is not delivered.
    void cancel() {
        {
            std::lock_guard lock(mutex_);
            pending_.reset();
            awaited_ = false;
        }
        current_ = 0;
    }

    // Whether a job has been started and its outcome has neither been
    // delivered nor cancelled.
    bool busy() const { return current_ != 0; }

private:
    struct Pending {
        std::uint64_t ticket = 0;
        Job job;
    };

    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
            if (stopping_) return;
            std::optional<Pending> taken = std::move(pending_);
            pending_.reset();
            awaited_ = true;
            lock.unlock();
            Outcome outcome = work_(taken->job);
            const std::uint64_t ticket = taken->ticket;
            taken.reset();
            lock.lock();
            if (awaited_ && !stopping_) {
                // An event posted to a receiver being destroyed is dropped with
                // it (the destructor waits for this thread first).
                QMetaObject::invokeMethod(
                    receiver_,
                    [this, ticket, outcome = std::move(outcome)]() mutable {
                        deliver(ticket, outcome);
                    },
                    Qt::QueuedConnection);
            }
        }
    }

    // On the receiver's thread: an outcome nobody waits for any more (posted
    // before a cancel or a newer start) is dropped.
    void deliver(std::uint64_t ticket, Outcome& outcome) {
        if (ticket != current_) return;
        current_ = 0;
        deliver_(ticket, outcome);
    }

    QObject* receiver_;
    Work work_;
    Deliver deliver_;
    std::uint64_t lastTicket_ = 0;
    // The ticket of the job whose outcome is awaited; 0 for none.
    std::uint64_t current_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Pending> pending_;
    // Whether the outcome of the job running is still wanted.
    bool awaited_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kintora
