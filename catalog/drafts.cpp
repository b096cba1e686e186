/*
 * Makes draft records from photos, one at a time or as a batch on several threads. An
 * identification file is parsed into a table keyed by the photo's file name, and writeDrafts looks
 * its photos up there by the same key. makeDraft does the work for one photo: it decodes, asks the
 * pose model for joints, settles side and view, places the points, blurs the face if asked and
 * fills the record. Failures travel as DraftError with a sentence fit to show; in a batch they
 * become that photo's outcome, so the other photos go on.
 */
#include "catalog/drafts.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>

#include "core/module_loader.h"
#include "files/whole_file.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "photo/stored_photo.h"
#include "pose/pose_judgement.h"
#include "pose/pose_posture.h"
#include "record/photo_state.h"
#include "record/record_file.h"

namespace kintora::catalog {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The largest identification file read.
constexpr qint64 kMaxIdentificationBytes = 4 * 1024 * 1024;

// The records of an RFC 4180 text, each with the line it starts on. Throws the
// reason when a quote is never closed.
struct CsvRow {
    // Where the row starts, counted from 1; a quoted field can carry the row over further lines.
    int line = 0;
    QStringList fields;
};
// One pass over the characters, with `quoted` as the only mode. The text a,"b ""c""" gives the two
// fields a and b "c".
std::vector<CsvRow> csvRows(const QString& text) {
    std::vector<CsvRow> rows;
    CsvRow row{1, {}};
    QString field;
    int line = 1;
    // `fieldStarted` tells an empty field that was written from nothing at all: a line holding
    // only "" is a row with one empty field, while a blank line is dropped.
    bool quoted = false, fieldStarted = false;
    const auto endRow = [&] {
        row.fields << field;
        // A blank line is no row.
        if (!(row.fields.size() == 1 && row.fields[0].isEmpty() && !fieldStarted))
            rows.push_back(std::move(row));
        field.clear();
        fieldStarted = false;
        // The new row takes the current line number, so a line feed must be counted before endRow
        // runs.
        row = CsvRow{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // Two quotes inside a quoted field stand for one; the second is skipped so that it
                // does not close the field.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes are counted too, or the rows after them would be
                // reported at too low a line.
                if (c == u'\n') ++line;
                field += c;
            }
        } else if (c == u'"' && field.isEmpty()) {
            quoted = fieldStarted = true;
        } else if (c == u',') {
            row.fields << field;
            field.clear();
            fieldStarted = true;
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            // CRLF ends the row at the line feed.
        } else if (c == u'\n') {
            // Counted first, because endRow stamps the next row with this number.
            ++line;
            endRow();
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // Thrown as a bare QString, which parseIdentifications catches to add the file's name. The
    // line given is where the row starts, not where the quote stands.
    if (quoted)
        throw QCoreApplication::translate("kintora::catalog",
                                          "una comilla no está cerrada (línea %1)")
            .arg(row.line);
    // A last line without a line feed still makes a row; text that ends in one leaves nothing
    // pending and adds none.
    if (fieldStarted || !field.isEmpty() || !row.fields.isEmpty()) endRow();
    return rows;
}

// Blank and unknown are kept apart: a blank cell gives Unspecified, which makeDraft settles from
// the pose, while an unknown word gives nullopt and the caller rejects the row. " Derecha " is
// trimmed and case-folded, so it gives Right.
std::optional<Side> sideOf(const QString& text) {
    const QString s = text.trimmed().toCaseFolded();
    if (s.isEmpty()) return Side::Unspecified;
    for (const char* word : {"derecho", "derecha", "right"})
        if (s == QLatin1String(word)) return Side::Right;
    for (const char* word : {"izquierdo", "izquierda", "left"})
        if (s == QLatin1String(word)) return Side::Left;
    return std::nullopt;
}

// The phrases start in lower case because failPhoto puts them after a colon.
QString poseFailure(pose::Error error) {
    switch (error) {
        case pose::Error::ModelMissing:
            return QCoreApplication::translate("kintora::catalog",
                                               "no se encuentra el modelo de postura");
        case pose::Error::ModelUnreadable:
            return QCoreApplication::translate("kintora::catalog",
                                               "el modelo de postura no se puede leer");
        case pose::Error::BadPhoto:
            return QCoreApplication::translate("kintora::catalog", "la foto no se puede analizar");
        case pose::Error::Cancelled:
            return QCoreApplication::translate("kintora::catalog", "se ha detenido");
        case pose::Error::NoBody:
            return QCoreApplication::translate("kintora::catalog",
                                               "no se ha encontrado a nadie en la foto");
        case pose::Error::None:
            break;
    }
    return {};
}

[[noreturn]] void failPhoto(const QString& path, const QString& reason) {
    throw DraftError(QCoreApplication::translate(
                         "kintora::catalog", "No se puede hacer el borrador de la foto «%1»: %2.")
                         .arg(native(path), reason));
}

// Turns a module that is missing or will not load into a DraftError, the type the callers here
// handle.
const pose::Interface& poseModule() {
    try {
        return module<pose::Interface>();
    } catch (const ModuleError& e) {
        throw DraftError(
            QCoreApplication::translate("kintora::catalog", "No se pueden proponer los puntos: %1.")
                .arg(
                    e.kind() == ModuleError::Kind::Missing
                        ? QCoreApplication::translate(
                              "kintora::catalog", "no se encuentra el módulo del modelo de postura")
                        : QCoreApplication::translate(
                              "kintora::catalog",
                              "el módulo del modelo de postura no se puede cargar")));
    }
}

}  // namespace

DraftError::DraftError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

// Trouble with the text as a whole throws; trouble with a single row goes into `problems` with its
// line, and the row is skipped.
IdentificationTable parseIdentifications(const QByteArray& bytes, const QString& path) {
    // Stateless, so a character cut off at the end of the bytes counts as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw DraftError(QCoreApplication::translate("kintora::catalog",
                                                     "No se puede leer «%1»: no es texto UTF-8.")
                             .arg(native(path)));
    // A mark left in place would become part of the first field, and a photo named there would
    // never be matched.
    if (text.startsWith(QChar(0xfeff))) text.remove(0, 1);
    std::vector<CsvRow> rows;
    try {
        rows = csvRows(text);
    } catch (const QString& reason) {
        throw DraftError(
            QCoreApplication::translate("kintora::catalog", "No se puede leer «%1»: %2.")
                .arg(native(path), reason));
    }
    IdentificationTable table;
    // The line on which each accepted photo stands, for the message about a repeated one.
    std::map<QString, int> lines;
    const auto problem = [&](const CsvRow& row, const QString& reason) {
        table.problems << QCoreApplication::translate("kintora::catalog", "«%1», línea %2: %3.")
                              .arg(native(path), QString::number(row.line), reason);
    };
    // The first row is the header, unless it names a photo: a file left without
    // one loses no row.
    const auto namesPhoto = [](const CsvRow& row) {
        const QString suffix = QFileInfo(row.fields.value(0).trimmed()).suffix().toLower();
        return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
               suffix == QLatin1String("png");
    };
    // Starting at 0 keeps a first row such as "IMG_1.JPG,…"; starting at 1 skips a header. With no
    // rows it starts at 1 and the loop does not run.
    for (std::size_t i = !rows.empty() && namesPhoto(rows[0]) ? 0 : 1; i < rows.size(); ++i) {
        const CsvRow& row = rows[i];
        // Checked before any cell is read, as the indexing below goes up to fields[5].
        if (row.fields.size() != kIdentificationColumns) {
            problem(row, QCoreApplication::translate("kintora::catalog",
                                                     "tiene %1 columnas en lugar de %2")
                             .arg(row.fields.size())
                             .arg(kIdentificationColumns));
            continue;
        }
        // Only the file name is the key, as in writeDrafts' lookup: "fotos/a.jpg" and "a.jpg" are
        // the same photo here.
        const QString photo = QFileInfo(row.fields[0].trimmed()).fileName();
        if (photo.isEmpty()) {
            problem(row,
                    QCoreApplication::translate("kintora::catalog", "falta el archivo de la foto"));
            continue;
        }
        const std::optional<Side> side = sideOf(row.fields[5]);
        if (!side) {
            problem(row, QCoreApplication::translate("kintora::catalog",
                                                     "el lado «%1» no es «derecho» ni «izquierdo»")
                             .arg(row.fields[5].trimmed()));
            continue;
        }
        record::Identification id;
        // In the order of columns 1 to 4; the loop pairs them by position.
        QString* texts[] = {&id.company, &id.workstation, &id.task, &id.worker};
        bool tooLong = false;
        for (int c = 0; c < 4; ++c) {
            *texts[c] = row.fields[c + 1].trimmed();
            tooLong = tooLong || texts[c]->size() > record::kMaxFieldLength;
        }
        if (tooLong) {
            problem(row, QCoreApplication::translate("kintora::catalog",
                                                     "un campo tiene más de %1 caracteres")
                             .arg(record::kMaxFieldLength));
            continue;
        }
        id.side = *side;
        // The first accepted row wins. A row rejected above was never entered in `lines`, so a
        // later correct row for the same photo is still taken.
        if (const auto it = lines.find(photo); it != lines.end()) {
            problem(row, QCoreApplication::translate("kintora::catalog",
                                                     "la foto «%1» ya está en la línea %2")
                             .arg(photo)
                             .arg(it->second));
            continue;
        }
        lines[photo] = row.line;
        table.byPhoto[photo] = id;
    }
    return table;
}

IdentificationTable readIdentifications(const QString& path) {
    files::WholeFile file = files::readWholeFile(path, kMaxIdentificationBytes);
    if (file.tooLarge)
        throw DraftError(QCoreApplication::translate("kintora::catalog",
                                                     "No se puede leer «%1»: ocupa más de %2 MiB.")
                             .arg(native(path))
                             .arg(kMaxIdentificationBytes / (1024 * 1024)));
    if (!file.read())
        throw DraftError(
            QCoreApplication::translate("kintora::catalog", "No se puede leer «%1»: %2.")
                .arg(native(path), files::readFailureReason(file.failure, file.error)));
    return parseIdentifications(file.bytes, path);
}

// Throws DraftError when the photo cannot be opened or the model fails. The order is binding: the
// side decides the lateral view, side and view decide the points, and the points decide where the
// blur goes.
record::Record makeDraft(const QString& photoPath, const record::Identification& identification,
                         const DraftOptions& options, const std::atomic_bool* cancel) {
    QImage image;
    try {
        const photo::EncodedPhoto encoded = photo::readEncodedPhoto(photoPath);
        // At the size the record keeps: the model looks at no more, and the points
        // are then in the kept photo's pixels.
        const QSize kept = photo::storedPhotoSize(encoded.size);
        image = photo::decodeForDisplay(encoded, kept);
        if (image.size() != kept)
            image = image.scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const photo::PhotoError& e) {
        throw DraftError(photo::openFailureMessage(photoPath, e));
    }
    // The request holds a bare pointer into these pixels, so this image must live until the
    // proposal returns. The row length is passed along because QImage pads rows to 4 bytes: 5
    // pixels take 15 bytes in a row of 16.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);

    pose::Request request;
    request.photo = {rgb.constBits(), rgb.width(), rgb.height(),
                     static_cast<std::size_t>(rgb.bytesPerLine())};
    request.cancel = cancel;
    request.modelPath = options.modelPath;
    // A proposer given in the options replaces the module, which is then not loaded.
    const pose::Result r =
        options.propose ? options.propose(request) : poseModule().propose(request);
    // A stop asked for during the proposal can arrive here as an error too; writeDrafts looks at
    // its flag again so as not to report it as a failure.
    if (r.error != pose::Error::None) failPhoto(photoPath, poseFailure(r.error));

    record::Record out;
    out.identification = identification;
    // The identification table sets no date, so a draft made from it gets today's.
    if (!out.identification.date.isValid()) out.identification.date = QDate::currentDate();
    // A side given in the identification stands; only a blank one is read from the pose, and it
    // becomes the right unless the left view is the more visible.
    Side side = identification.side;
    if (side == Side::Unspecified)
        side = pose::moreVisibleLateralView(r) == posture::View::LeftLateral ? Side::Left
                                                                             : Side::Right;
    out.identification.side = side;

    // The view the body calls for, else the lateral view of the side assessed.
    const posture::View lateral =
        side == Side::Left ? posture::View::LeftLateral : posture::View::RightLateral;
    const posture::View view = pose::betterView(pose::judgeView(r), lateral).value_or(lateral);
    // The points as "Proponer puntos" places them: a point past the photo's edge
    // kept on the edge, one that is no number left out.
    posture::Posture p = pose::postureOf(r, side, view);
    // The last pixel, not the width: in a photo 1000 wide, x = 1004.2 becomes 999 and x = -3
    // becomes 0.
    const double right = image.width() - 1, bottom = image.height() - 1;
    for (posture::Joint j : posture::kJoints) {
        auto& point = p[j];
        // Tested before clamping, because std::clamp lets NaN through and would turn an infinite
        // value into a point on the edge.
        if (!point || !std::isfinite(point->x) || !std::isfinite(point->y)) {
            point.reset();
            p.setOrigin(j, posture::Origin::Placed);
            continue;
        }
        point = posture::Point{std::clamp(point->x, 0.0, right), std::clamp(point->y, 0.0, bottom)};
    }

    std::optional<QRectF> ellipse;
    QImage shown = image;
    if (options.blurFace) {
        // Taken from the points once they are within the photo, with a default from the image's
        // size when they suggest no place. The model has already seen the photo unblurred.
        ellipse = record::suggestedBlur(p).value_or(record::defaultBlur(image.size()));
        shown = record::blurred(image, *ellipse);
    }
    try {
        out.photo = record::keptPhoto(shown, p, options.blurFace, ellipse);
    } catch (const photo::PhotoError& e) {
        throw DraftError(photo::openFailureMessage(photoPath, e));
    }
    // The kept photo is of the image's size; the landmarks are scaled as its
    // points were, should it ever be smaller.
    const double scale = double(out.photo->size.width()) / image.width();
    record::Draft draft;
    // Landmarks and joints are matched by index, so the two lists must keep the same order.
    for (std::size_t i = 0; i < draft.landmarks.size(); ++i) {
        const pose::Joint& j = r.joints[i];
        const auto finiteOr0 = [](double v) { return std::isfinite(v) ? v : 0.0; };
        // Unlike the posture's points, these are not held within the photo: only values that are
        // no finite number change, to 0. Visibility is held to 0..1, so 1.2 becomes 1.
        draft.landmarks[i] = {finiteOr0(j.at.x * scale), finiteOr0(j.at.y * scale),
                              std::clamp(finiteOr0(j.visibility), 0.0, 1.0)};
    }
    draft.severalPeople = r.bodies.size() > 1;
    out.draft = draft;
    return out;
}

// For a.b.jpg the names tried are a.b, a.b-2, a.b-3 and so on, each with the record suffix, until
// one is free. The name is only chosen here, not created.
QString draftPath(const QString& folder, const QString& photoPath, const QStringList& taken) {
    const QDir dir(folder);
    QString base = QFileInfo(photoPath).completeBaseName();
    // A name such as ".jpg" has nothing before its last dot.
    if (base.isEmpty()) base = QStringLiteral("borrador");
    const QString suffix = QLatin1Char('.') + QLatin1String(record::kFileSuffix);
    for (int n = 1;; ++n) {
        const QString name =
            n == 1 ? base + suffix : QStringLiteral("%1-%2%3").arg(base).arg(n).arg(suffix);
        const QString path = dir.filePath(name);
        // `taken` covers names handed out but not yet saved. exists() follows links, so a link
        // whose target is gone needs the separate test.
        if (!taken.contains(path) && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
    }
}

// Workers share one counter and write their results by the photo's index, so the outcomes come out
// in the order of `photos` whichever thread finishes first. Throws only for what stops the whole
// batch: an unusable folder or no pose module.
DraftBatch writeDrafts(const QStringList& photos, const QString& folder,
                       const Identifications& identifications, const DraftOptions& options,
                       int threads, const DraftProgress& progress, const std::atomic_bool* cancel) {
    const QFileInfo where(folder);
    if (!where.isDir() || !where.isWritable())
        throw DraftError(
            QCoreApplication::translate("kintora::catalog",
                                        "No se pueden escribir borradores en «%1»: %2.")
                .arg(native(folder),
                     !where.exists() ? QCoreApplication::translate("kintora::catalog", "no existe")
                     : !where.isDir()
                         ? QCoreApplication::translate("kintora::catalog", "no es una carpeta")
                         : QCoreApplication::translate("kintora::catalog",
                                                       "no tiene permiso de "
                                                       "escritura")));
    // Loaded before any thread starts, so a missing module ends the batch with one error instead
    // of one for each photo.
    if (!options.propose) poseModule();

    const int total = int(photos.size());
    std::vector<DraftOutcome> outcomes(std::size_t(photos.size()));
    // char rather than bool: vector<bool> packs its elements into shared bytes, and workers
    // setting neighbouring ones would race.
    std::vector<char> done(outcomes.size(), 0);
    std::atomic<int> next{0}, finished{0};
    std::mutex names;
    QStringList taken;
    const auto stopped = [&] { return cancel && cancel->load(); };

    const auto work = [&] {
        for (;;) {
            // Hands each index to exactly one worker, which is why `outcomes` and `done` need no
            // lock.
            const int i = next.fetch_add(1);
            if (i >= total || stopped()) return;
            const QString& photo = photos[i];
            DraftOutcome& outcome = outcomes[std::size_t(i)];
            outcome.photo = photo;
            try {
                // Photos of the same file name in different folders share one identification; a
                // photo without any gets a blank one.
                const auto it = identifications.find(QFileInfo(photo).fileName());
                const record::Record draft = makeDraft(
                    photo, it != identifications.end() ? it->second : record::Identification{},
                    options, cancel);
                // A draft finished after the stop is dropped before it takes a name or reaches the
                // disk.
                if (stopped()) return;
                QString path;
                {
                    // A name no other draft of the batch takes.
                    const std::lock_guard lock(names);
                    // Choosing and reserving happen under one lock, or two photos called a.jpg
                    // from different folders could get the same path. Saving is left outside, so
                    // that workers do not wait for each other's writes.
                    path = draftPath(folder, photo, taken);
                    taken << path;
                }
                record::save(path, draft, std::nullopt);
                outcome.written = path;
            } catch (const DraftError& e) {
                // After a stop the error may be no more than the stop itself, so the photo is left
                // as not done.
                if (stopped()) return;
                outcome.error = e.message();
            } catch (const record::RecordError& e) {
                outcome.error = e.message();
            } catch (const std::exception& e) {
                // An exception leaving a thread's function would end the program, so anything
                // thrown while drafting or saving ends as an outcome.
                outcome.error =
                    QCoreApplication::translate(
                        "kintora::catalog", "No se puede hacer el borrador de la foto «%1»: %2.")
                        .arg(native(photo), QString::fromLocal8Bit(e.what()));
            } catch (...) {
                outcome.error =
                    QCoreApplication::translate(
                        "kintora::catalog", "No se puede hacer el borrador de la foto «%1»: %2.")
                        .arg(native(photo), QStringLiteral("unknown error"));
            }
            // Set last, so a photo abandoned by a stop keeps 0 and is left out of the batch.
            done[std::size_t(i)] = 1;
            const int count = ++finished;
            // Called on the worker threads, possibly by several at once, so the receiver must
            // allow for that and for a count of 6 arriving before 5.
            if (progress) progress(count, total);
        }
    };
    // The model runs one proposal at a time: more workers than a few would only
    // hold their decoded photos waiting for it.
    if (threads <= 0)
        threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDraftThreads));
    // Never more workers than photos: 8 asked for 3 photos gives 3. The inner max keeps the upper
    // bound at 1 when there are no photos, as std::clamp needs.
    threads = std::clamp(threads, 1, std::max(1, total));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is a worker itself: 4 threads means 3 started here.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // Joined before the results are read below, which are otherwise shared with the workers
    // without a lock.
    for (std::thread& t : pool) t.join();

    DraftBatch batch;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        if (done[i]) batch.outcomes.push_back(std::move(outcomes[i]));
    // Judged by what is missing, not by the flag: 7 outcomes of 10 photos is cancelled, while a
    // stop that came after the last photo was done is not.
    batch.cancelled = int(batch.outcomes.size()) < total;
    return batch;
}

}  // namespace kintora::catalog
