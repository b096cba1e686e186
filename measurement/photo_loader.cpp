/*
 * Hands each path, with a copy of the read function, to a worker thread, where work() turns it
 * into an image or a message that finished() then delivers.
 */
#include "measurement/photo_loader.h"

#include <QDir>
#include <exception>
#include <utility>

namespace kintora {

PhotoLoader::PhotoLoader(QObject* parent)
    : QObject(parent), thread_(this, &PhotoLoader::work, [this](std::uint64_t, PhotoRead& read) {
          emit finished(read);
      }) {}

PhotoLoader::~PhotoLoader() = default;

void PhotoLoader::start(const QString& path) { thread_.start({path, read_}); }

void PhotoLoader::cancel() { thread_.cancel(); }

// Being noexcept, it would end the program if an exception got out, so whatever is caught becomes
// a message.
PhotoRead PhotoLoader::work(Job& job) noexcept {
    try {
        return job.read ? job.read(job.path) : readPhotoFile(job.path);
    } catch (const std::exception& e) {
        return {{},
                tr("No se puede abrir la foto «%1»: %2.")
                    .arg(QDir::toNativeSeparators(job.path), QString::fromLocal8Bit(e.what()))};
    } catch (...) {
        return {{}, tr("No se puede abrir la foto «%1».").arg(QDir::toNativeSeparators(job.path))};
    }
}

}  // namespace kintora
