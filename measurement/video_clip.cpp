/*
 * Decodes the frames of one clip on a worker and keeps the last one shown, with the file's hash
 * computed apart. open(), seek() and the steps pack a Job for work(), which drives the video
 * reader and returns an Outcome; take() stores that in the members and emits a signal. The open
 * Reader is shared between the object and its jobs, so closing the clip does not pull it from
 * under a decode in progress. A failure travels as a non-empty error text. Seeks and steps are
 * ignored while an open is pending.
 */
#include "measurement/video_clip.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "core/module_loader.h"

namespace kintora {

namespace {

// The frame as an image of its own.
QImage imageOf(const video::Frame& f) {
    // The QImage built on f.rgb only borrows the buffer, and the next decode writes into the same
    // Frame. copy() gives the image pixels of its own, so it can outlive that buffer.
    return QImage(f.rgb.data(), f.width, f.height, qsizetype(f.bytesPerLine), QImage::Format_RGB888)
        .copy();
}

// A step back lands on the frame before the one shown: its time less than this.
constexpr double kBefore = 0.0005;

}  // namespace

// An empty text means no error: work() relies on it to notice that the reader gave no reason, and
// then puts in one of its own. `fileFailure` counts for Error::File alone. A free function has no
// tr(), hence translate() with a fixed context, which must stay the same for the translations to
// be found.
QString videoErrorText(video::Error error, FileFailure fileFailure) {
    switch (error) {
        case video::Error::None:
            return {};
        case video::Error::File:
            switch (fileFailure) {
                case FileFailure::NotFound:
                case FileFailure::PathThroughFile:
                    return QCoreApplication::translate("kintora::VideoClip", "El vídeo no existe.");
                case FileFailure::PermissionDenied:
                    return QCoreApplication::translate("kintora::VideoClip",
                                                       "No hay permiso para leer el vídeo.");
                case FileFailure::Folder:
                    return QCoreApplication::translate("kintora::VideoClip",
                                                       "Es una carpeta, no un vídeo.");
                case FileFailure::NotRegular:
                    return QCoreApplication::translate(
                        "kintora::VideoClip",
                        "No es un archivo de vídeo (es una tubería o un dispositivo).");
                default:
                    return QCoreApplication::translate("kintora::VideoClip",
                                                       "El vídeo no se puede leer.");
            }
        case video::Error::NotAVideo:
            return QCoreApplication::translate("kintora::VideoClip",
                                               "El archivo no es un vídeo MP4 o MOV.");
        case video::Error::NoVideo:
            return QCoreApplication::translate("kintora::VideoClip",
                                               "El archivo no tiene imagen (solo sonido).");
        case video::Error::NoFrames:
            return QCoreApplication::translate("kintora::VideoClip",
                                               "El vídeo no tiene fotogramas.");
        case video::Error::TooLarge:
            return QCoreApplication::translate("kintora::VideoClip",
                                               "Los fotogramas del vídeo son demasiado grandes.");
        case video::Error::Unsupported:
            return QCoreApplication::translate(
                "kintora::VideoClip", "El vídeo está en un formato que no se puede descodificar.");
        case video::Error::Damaged:
            return QCoreApplication::translate("kintora::VideoClip",
                                               "El vídeo está dañado o cortado.");
    }
    return QCoreApplication::translate("kintora::VideoClip", "El vídeo no se puede leer.");
}

// The open clip, used by one worker at a time; the time of the frame it last
// wrote, so that a step forward from it needs no seek.
struct VideoClip::Reader {
    std::unique_ptr<video::Reader> reader;
    video::Frame frame;
    std::optional<double> last;
};

VideoClip::VideoClip(QObject* parent)
    : QObject(parent),
      hashThread_(this, &VideoClip::hash,
                  [this](std::uint64_t, HashOutcome& o) {
                      // The hash of a clip closed or replaced meanwhile is dropped. A file that
                      // could not be read leaves sha256_ empty and hashed() is emitted all the
                      // same, so look at the value.
                      if (o.path != path_) return;
                      sha256_ = o.sha256;
                      size_ = o.size;
                      emit hashed();
                  }),
      thread_(this, &VideoClip::work, [this](std::uint64_t, Outcome& o) { take(o); }) {}

VideoClip::~VideoClip() = default;

void VideoClip::open(const QString& path) {
    // The path waits here until take() knows that the open succeeded; path_ and the rest still
    // describe the clip before.
    opening_ = path;
    openPending_ = true;
    thread_.start(Job{Job::Kind::Open, path, 0, nullptr});
}

void VideoClip::close() {
    // Both jobs are cancelled first, as an outcome taken after the clearing would fill the members
    // again.
    thread_.cancel();
    openPending_ = false;
    hashThread_.cancel();
    reader_.reset();
    path_.clear();
    frame_ = QImage();
    info_ = {};
    time_ = 0;
    sha256_.reset();
    size_ = 0;
}

void VideoClip::seek(double time) {
    // A request would supersede the clip being opened.
    if (!reader_ || openPending_) return;
    thread_.start(Job{Job::Kind::Seek, {}, time, reader_});
}

void VideoClip::stepForward() {
    if (!reader_ || openPending_) return;
    // time_ goes out exactly as the decoder gave it, because work() compares it for equality with
    // the reader's last time.
    thread_.start(Job{Job::Kind::After, {}, time_, reader_});
}

// With frames at 0 and 0.040, a step back from 0.040 asks for 0.0395 and gets the one at 0. Frames
// closer together than kBefore would be skipped over.
void VideoClip::stepBack() { seek(time_ - kBefore); }

// Being static, it reaches no member of VideoClip: what it needs comes in the job and what it
// finds leaves in the Outcome. The kind is set first so that take() can tell a failed open from a
// failed seek.
VideoClip::Outcome VideoClip::work(Job& job) noexcept {
    Outcome out;
    out.kind = job.kind;
    try {
        if (job.kind == Job::Kind::Open) {
            video::Opened opened =
                module<video::Interface>().open(QFile::encodeName(job.path).toStdString());
            if (!opened.reader) {
                out.error = videoErrorText(opened.error, opened.fileFailure);
                return out;
            }
            auto r = std::make_shared<Reader>();
            r->reader = std::move(opened.reader);
            if (r->reader->next(r->frame) != video::Step::Frame) {
                out.error = videoErrorText(r->reader->error(), FileFailure::None);
                // The reader can end without naming an error. take() would read an empty text as
                // success and go on to use a null reader.
                if (out.error.isEmpty()) out.error = videoErrorText(video::Error::NoFrames, {});
                return out;
            }
            r->last = r->frame.time;
            out.frame = imageOf(r->frame);
            out.time = r->frame.time;
            out.reader = std::move(r);
            return out;
        }
        Reader& r = *job.reader;
        video::Step step;
        if (job.kind == Job::Kind::After) {
            // From the frame shown: the reader may stand elsewhere after a request
            // that was superseded.
            step = r.last == job.time ? video::Step::Frame : r.reader->seek(job.time, r.frame);
            if (step == video::Step::Frame) step = r.reader->next(r.frame);
            // Past the last frame: it stays shown.
            if (step == video::Step::End) step = r.reader->seek(job.time, r.frame);
        } else {
            step = r.reader->seek(job.time, r.frame);
        }
        if (step != video::Step::Frame) {
            // Where the reader stands is not known after a failure; with last empty, the next step
            // forward seeks first.
            r.last.reset();
            out.error = videoErrorText(r.reader->error(), FileFailure::None);
            if (out.error.isEmpty()) out.error = videoErrorText(video::Error::Damaged, {});
            return out;
        }
        r.last = r.frame.time;
        out.frame = imageOf(r.frame);
        out.time = r.frame.time;
    } catch (const ModuleError& e) {
        out.error = e.kind() == ModuleError::Kind::Missing
                        ? QCoreApplication::translate("kintora::VideoClip",
                                                      "No se encuentra el módulo de vídeo.")
                        : QCoreApplication::translate("kintora::VideoClip",
                                                      "El módulo de vídeo no se puede cargar.");
    } catch (const std::exception&) {
        out.error = QCoreApplication::translate("kintora::VideoClip", "El vídeo no se puede leer.");
    } catch (...) {
        out.error = QCoreApplication::translate("kintora::VideoClip", "El vídeo no se puede leer.");
    }
    return out;
}

VideoClip::HashOutcome VideoClip::hash(HashJob& job) noexcept {
    HashOutcome out;
    out.path = job.path;
    try {
        QFile file(job.path);
        if (!file.open(QIODevice::ReadOnly)) return out;
        QCryptographicHash sha(QCryptographicHash::Sha256);
        // addData() reads the open file to its end and returns false if that fails; sha256 then
        // stays empty and size 0.
        if (!sha.addData(&file)) return out;
        out.sha256 = QString::fromLatin1(sha.result().toHex());
        out.size = file.size();
    } catch (...) {
        out.sha256.reset();
    }
    return out;
}

void VideoClip::take(Outcome& o) {
    const Job::Kind kind = o.kind;
    if (kind == Job::Kind::Open) openPending_ = false;
    // The frame and time shown are left as they were, so the view still matches them after a
    // failed seek.
    if (!o.error.isEmpty()) {
        emit failed(o.error, kind == Job::Kind::Open);
        return;
    }
    if (kind == Job::Kind::Open) {
        reader_ = std::move(o.reader);
        path_ = opening_;
        info_ = reader_->reader->info();
        sha256_.reset();
        size_ = 0;
        hashThread_.start(HashJob{path_});
    }
    // The members are set before the signal, so that a slot can read frame(), time() and info() at
    // once.
    frame_ = std::move(o.frame);
    time_ = o.time;
    if (kind == Job::Kind::Open)
        emit opened();
    else
        emit frameShown();
}

}  // namespace kintora
