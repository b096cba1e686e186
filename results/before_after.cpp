/*
 * Compares two assessment records on a single page, in two stages. beforeAfterOf() turns the
 * records into finished, translated texts, colours and images, working out scores and changes on
 * the way; paintBeforeAfter() then only lays that content out. The painter works from top to
 * bottom with page.y as its cursor, and sets it back whenever two things stand side by side. The
 * footer is painted before the photos, because they share out the height left above it.
 * documentOf() wraps the painter as a one-page document, which saveBeforeAfter() hands on for
 * writing.
 */
#include "results/before_after.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/action_level.h"
#include "core/answer_fields.h"
#include "core/score_tables.h"
#include "core/version.h"
#include "photo/photo_error.h"
#include "record/question_table.h"
#include "results/report.h"
#include "results/report_primitives.h"
#include "widgets/posture_names.h"
#include "widgets/translations.h"

namespace kintora::report {

namespace {

// The context must be the same as in the QT_TRANSLATE_NOOP marks below, or their translations
// would not be found.
QString tr(const char* text, const char* comment = nullptr) {
    return QCoreApplication::translate("kintora::report", text, comment);
}

// Answers that cannot be scored give no report instead of an error, so the page is still made,
// with dashes in place of that record's scores.
std::optional<ScoreReport> scoresOf(const AssessmentAnswers& answers) {
    try {
        return computeScores(answers, kintora::scoreTables());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<Field> identificationOf(const record::ListedRecord& listed) {
    const record::Identification& id = listed.record.identification;
    // An invalid date becomes an empty text and is then dropped like any other empty field.
    const QString date = id.date.isValid()
                             ? ui::languageLocale().toString(
                                   id.date, tr("d 'de' MMMM 'de' yyyy", "the assessment's date"))
                             : QString();
    // The labels stay untranslated here, marked for the translation tools, and go through tr()
    // when a field is kept.
    const std::pair<const char*, QString> fields[] = {
        {QT_TRANSLATE_NOOP("kintora::report", "Empresa:"), id.company},
        {QT_TRANSLATE_NOOP("kintora::report", "Puesto de trabajo:"), id.workstation},
        {QT_TRANSLATE_NOOP("kintora::report", "Tarea:"), id.task},
        {QT_TRANSLATE_NOOP("kintora::report", "Trabajador:"), id.worker},
        {QT_TRANSLATE_NOOP("kintora::report", "Evaluador:"), id.evaluator},
        {QT_TRANSLATE_NOOP("kintora::report", "Fecha:"), date},
        {QT_TRANSLATE_NOOP("kintora::report", "Lado:"),
         record::sideText(record::sideWords(id.side).label)},
        {QT_TRANSLATE_NOOP("kintora::report", "Registro:"),
         listed.path.isEmpty() ? QString() : QFileInfo(listed.path).fileName()},
    };
    std::vector<Field> filled;
    // Fields that are empty or only white space leave no line, so the two records may list
    // different numbers of fields. simplified() also turns line breaks and runs of spaces into
    // single spaces: " pulir \n piezas " becomes "pulir piezas".
    for (const auto& [label, value] : fields)
        if (!value.trimmed().isEmpty()) filled.push_back({tr(label), value.simplified()});
    return filled;
}

// What a question's answers say, its choices one after another.
QString answerText(const DescribedQuestion& q) {
    if (q.choices.empty()) return tr("Sin respuesta");
    QStringList parts;
    for (const DescribedChoice& c : q.choices) parts << QString::fromStdString(c.plainText);
    return parts.join(QStringLiteral("; "));
}

// The value is ignored when there is no report, so callers may pass a placeholder.
QString scoreText(const std::optional<ScoreReport>& s, int value) {
    return s ? QString::number(value) : QStringLiteral("—");
}

// Makes a score's line. The change is worked out only when both reports exist; otherwise it stays
// empty and the line counts as unchanged.
ComparedLine scoreLine(const QString& label, const std::optional<ScoreReport>& before,
                       const std::optional<ScoreReport>& after, int beforeValue, int afterValue) {
    ComparedLine line{label, scoreText(before, beforeValue), scoreText(after, afterValue), {}, {}};
    if (before && after) {
        // After minus before: 5 then 3 gives "−2", 3 then 5 gives "+2". A fall is negated first,
        // since the text already brings its own minus sign.
        const int change = afterValue - beforeValue;
        line.changed = change != 0;
        line.change = change == 0  ? QStringLiteral("=")
                      : change > 0 ? QStringLiteral("+%1").arg(change)
                                   : QStringLiteral("−%1").arg(-change);
    }
    return line;
}

// Gathers one record's photo and the rows beneath it. Without a photo only `missing` is filled,
// and the painter takes the null image as the sign to show that text.
ComparedPhoto photoOf(const record::Record& r) {
    ComparedPhoto shown;
    if (!r.photo) {
        shown.missing = tr("Sin foto");
        return shown;
    }
    try {
        shown.photo = record::photoImage(*r.photo);
    } catch (const photo::PhotoError& e) {
        // Rethrown as std::runtime_error, the type the header promises, with the reason as its
        // message.
        throw std::runtime_error(e.reason().toStdString());
    }
    shown.posture = r.photo->posture;
    const posture::Angles angles = posture::measure(r.photo->posture);
    shown.rows.push_back({tr("Vista:"), names::view(r.photo->posture.view)});
    // Angles without a value get no row, so the number of rows varies from photo to photo.
    for (const posture::AngleRow& a : posture::kAngleRows)
        if (const std::optional<double>& value = angles.*a.member)
            shown.rows.push_back(
                {names::angle(a.member) + u':', names::angleInWords(a.member, *value)});
    if (r.photo->faceBlurred) shown.note = tr("La cara está difuminada.");
    return shown;
}

}  // namespace

BeforeAfterPage beforeAfterOf(const record::ListedRecord& before, const record::ListedRecord& after,
                              const QDateTime& written) {
    BeforeAfterPage page;
    page.title = tr("Antes y después");
    page.written = tr("Informe: ") +
                   ui::languageLocale().toString(
                       written, tr("d 'de' MMMM 'de' yyyy, HH:mm", "when the report was written"));
    page.beforeHeading = tr("Antes");
    page.afterHeading = tr("Después");
    page.before = identificationOf(before);
    page.after = identificationOf(after);

    page.answersHeading = tr("Respuestas");
    const AssessmentDescription b = record::describeAnswers(before.record.answers);
    const AssessmentDescription a = record::describeAnswers(after.record.answers);
    // Questions are paired by position and titled from the earlier record. The shorter list sets
    // the limit, which keeps both indexes in range.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        ComparedLine line{
            QString::fromStdString(b[i].title), answerText(b[i]), answerText(a[i]), {}, false};
        // The choices themselves are compared, not the joined texts shown on the page.
        line.changed = !(b[i].choices == a[i].choices);
        if (line.changed) line.change = tr("cambia");
        page.answers.push_back(std::move(line));
    }

    page.scoresHeading = tr("Puntuaciones");
    const std::optional<ScoreReport> sb = scoresOf(before.record.answers);
    const std::optional<ScoreReport> sa = scoresOf(after.record.answers);
    // Stands in for a missing report so that the members can be read without a test at each line.
    // Its zeros are not printed, because scoreLine() gets the empty optional as well and shows a
    // dash.
    const ScoreReport zero{};
    const ScoreReport& vb = sb ? *sb : zero;
    const ScoreReport& va = sa ? *sa : zero;
    // Each field carries a pointer to its score's member, which serves both to name the line and
    // to read the score from both reports.
    for (const BodyPartScoreField& part : kBodyPartScoreFields) {
        // Muscle use and force are no body part: named as the report's formula names them.
        QString label = names::bodyPart(part.member);
        if (part.member == &BodyPartScores::muscleUse) label = tr("Músculo");
        if (part.member == &BodyPartScores::force) label = tr("Fuerza");
        page.scores.push_back(
            scoreLine(label, sb, sa, vb.parts.*part.member, va.parts.*part.member));
    }
    page.scores.push_back(scoreLine(tr("Puntuación postura A"), sb, sa, vb.postureA, va.postureA));
    page.scores.push_back(scoreLine(tr("Puntuación postura B"), sb, sa, vb.postureB, va.postureB));
    page.scores.push_back(scoreLine(tr("Puntuación C"), sb, sa, vb.scoreC, va.scoreC));
    page.scores.push_back(scoreLine(tr("Puntuación D"), sb, sa, vb.scoreD, va.scoreD));
    page.scores.push_back(scoreLine(tr("Total"), sb, sa, vb.grand, va.grand));
    // The action levels, 0 for none; a number that is no level has no colour.
    const int lb = sb ? actionLevel(sb->grand).value_or(0) : 0;
    // 0 covers both a record without scores and a total that has no action level.
    const int la = sa ? actionLevel(sa->grand).value_or(0) : 0;
    // A level of 0 is passed as a missing report, so it shows as a dash and no change is worked
    // out. Levels 3 and 2 give "−1".
    page.level =
        scoreLine(tr("Nivel de actuación"), lb ? sb : std::nullopt, la ? sa : std::nullopt, lb, la);
    page.beforeColour = levelColour(lb);
    page.afterColour = levelColour(la);

    page.photosHeading = tr("Fotos de la postura");
    // A photo that fails to decode ends the whole call here, unlike answers that cannot be scored.
    page.beforePhoto = photoOf(before.record);
    page.afterPhoto = photoOf(after.record);
    page.changedLegend = tr("En negrita, lo que cambia.");
    page.footer.left = QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion);
    page.footer.page = tr("página %1 de %2").arg(1).arg(1);
    return page;
}

void paintBeforeAfter(Page& page, const BeforeAfterPage& c) {
    const QFont title = font(13, true), heading = font(10, true), f = font(8), bold = font(8, true),
                small = font(7.5);
    const double half = kWidth / 2;
    page.y = 0;
    page.text(0, c.title, title);
    const double titleHeight = page.lineHeight(title);
    // Lowers the small text so that its line ends level with the title's: with line heights of 5
    // and 3 it starts at 2. Subtracting its width then sets it against the right edge.
    page.y = titleHeight - page.lineHeight(small);
    page.text(kWidth - page.advance(c.written, small), c.written, small, ink::muted());
    page.y = titleHeight + 2;

    // Both identifications side by side.
    const double top = page.y;
    double bottom = top;
    // Side 0 is the earlier record on the left, side 1 the later one on the right. Both start at
    // `top`, and `bottom` keeps the lower end of the two, from which the page goes on.
    for (int side = 0; side < 2; ++side) {
        const double x = side * half;
        const std::vector<Field>& fields = side ? c.after : c.before;
        page.y = top;
        page.text(x, side ? c.afterHeading : c.beforeHeading, heading);
        page.y += page.lineHeight(heading) + 0.5;
        double labelWidth = 0;
        // The widest label of this side sets where its values start, so they line up: a widest
        // label of 20 puts them 21.5 from the column's edge.
        for (const Field& field : fields)
            labelWidth = std::max(labelWidth, page.advance(field.label, f));
        for (const Field& field : fields) {
            page.text(x, field.label, f);
            page.y += page.wrapped(x + labelWidth + 1.5, x + half - 3, field.value, bold) + 0.3;
        }
        bottom = std::max(bottom, page.y);
    }
    page.y = bottom + 1.5;
    page.rule(page.y);
    page.y += 1.5;

    // The answers: the question, before, after, the change.
    const double qRight = 44, bLeft = 46, aLeft = 110, mLeft = 170;
    page.text(0, c.answersHeading, heading);
    page.text(bLeft, c.beforeHeading, bold);
    page.text(aLeft, c.afterHeading, bold);
    page.y += page.lineHeight(heading) + 0.5;
    for (const ComparedLine& line : c.answers) {
        // Bold marks both values of a changed answer; the question itself stays in the plain font.
        const QFont& answerFont = line.changed ? bold : f;
        // page.y goes back to rowTop before each cell, so that all start level. The row is as high
        // as its tallest cell, which keeps a long wrapped answer clear of the next row.
        const double rowTop = page.y;
        double h = page.wrapped(0, qRight, line.label, f);
        page.y = rowTop;
        h = std::max(h, page.wrapped(bLeft, aLeft - 3, line.before, answerFont));
        page.y = rowTop;
        h = std::max(h, page.wrapped(aLeft, mLeft - 2, line.after, answerFont));
        page.y = rowTop;
        if (!line.change.isEmpty()) page.text(mLeft, line.change, bold, ink::measured());
        page.y = rowTop + h + 0.8;
    }
    page.rule(page.y);
    page.y += 1.5;

    // The scores in two columns: label, before, after, change.
    page.text(0, c.scoresHeading, heading);
    page.y += page.lineHeight(heading) + 0.5;
    const double scoresTop = page.y, rowHeight = page.lineHeight(f) + 0.6;
    // Half of the rows, rounded up, counting the action level as one more than the scores. With 13
    // scores this gives 7: seven on the left, six and the level on the right.
    const std::size_t perColumn = (c.scores.size() + 2) / 2;
    auto scoreRow = [&](double x, const ComparedLine& line, const QColor& b, const QColor& a) {
        const QFont& valueFont = line.changed ? bold : f;
        page.text(x, line.label, f);
        double bx = x + 42, ax = x + 58;
        // A swatch is drawn only for a valid colour and pushes its value to the right. The plain
        // scores pass invalid colours, so their values stay at the fixed offsets.
        if (b.isValid()) {
            page.swatch(bx, page.lineHeight(f) * 0.75, b);
            bx += page.lineHeight(f) * 0.75 + 1;
        }
        page.text(bx, line.before, valueFont);
        if (a.isValid()) {
            page.swatch(ax, page.lineHeight(f) * 0.75, a);
            ax += page.lineHeight(f) * 0.75 + 1;
        }
        page.text(ax, line.after, valueFont);
        page.text(x + 74, line.change, bold, line.changed ? ink::measured() : ink::muted());
        page.y += rowHeight;
    };
    for (int column = 0; column < 2; ++column) {
        page.y = scoresTop;
        const double x = column * half;
        page.text(x + 42, c.beforeHeading, small, ink::muted());
        page.text(x + 58, c.afterHeading, small, ink::muted());
        page.y += rowHeight;
        const std::size_t from = column * perColumn;
        // The limit is the smaller of the list's size and the column's share, as the last column
        // may be short.
        for (std::size_t i = from; i < std::min(c.scores.size(), from + perColumn); ++i)
            scoreRow(x, c.scores[i], {}, {});
        if (column == 1) scoreRow(x, c.level, c.beforeColour, c.afterColour);
        // The first column replaces the value left by the identifications; the second can only
        // lower the end further.
        bottom = column == 0 ? page.y : std::max(bottom, page.y);
    }
    page.y = bottom + 1;
    page.rule(page.y);
    page.y += 1.5;

    // Both photos with their angles, fitted to what is left above the footer.
    const double footerTop = paintFooter(page, c.footer);
    // Returns to just below the last rule, 1 + 1.5 under the scores, after the footer has been
    // painted.
    page.y = bottom + 2.5;
    page.text(0, c.photosHeading, heading);
    page.y += page.lineHeight(heading) + 0.8;
    const double photoTop = page.y;
    // Counts the rows of the fuller side, with one more for a note, so that both photos get the
    // same height and their lists start from the same allowance.
    std::size_t rows = 0;
    for (const ComparedPhoto* shown : {&c.beforePhoto, &c.afterPhoto})
        rows = std::max(rows, shown->rows.size() + (shown->note.isEmpty() ? 0 : 1));
    const double listHeight = double(rows) * (page.lineHeight(small) + 0.3) + 4;
    // What remains after the list and a gap of 3, but at least 20. With the footer at 280, photos
    // from 180 and a list height of 30.4, it is 280 - 3 - 30.4 - 180 = 66.6.
    const double photoHeight = std::max(20.0, footerTop - 3 - listHeight - photoTop);
    for (int side = 0; side < 2; ++side) {
        const ComparedPhoto& shown = side ? c.afterPhoto : c.beforePhoto;
        const double x = side * half;
        page.y = photoTop;
        if (shown.photo.isNull()) {
            page.text(x, shown.missing, f, ink::muted());
            continue;
        }
        // The rows follow from the height the photo painter returns, plus a gap. The width is 4
        // short of the half page, which keeps the two photos apart.
        page.y = paintPosturePhoto(page, shown.photo, shown.posture, x, half - 4, photoTop,
                                   photoHeight, 0.2) +
                 1.5;
        double labelWidth = 0;
        for (const Field& row : shown.rows)
            labelWidth = std::max(labelWidth, page.advance(row.label, small));
        for (const Field& row : shown.rows) {
            page.text(x, row.label, small);
            page.text(x + labelWidth + 1.5, row.value, font(7.5, true));
            page.y += page.lineHeight(small) + 0.3;
        }
        if (!shown.note.isEmpty()) page.text(x, shown.note, small, ink::muted());
    }
    // Placed from the footer upwards, so the legend's position does not depend on how far the
    // photos and rows reached.
    page.y = footerTop - page.lineHeight(small) - 0.5;
    page.text(0, c.changedLegend, small, ink::muted());
}

PageDocument documentOf(const BeforeAfterPage& content) {
    PageDocument document;
    document.title = content.title;
    // The page is painted when the document is used, not here; the lambda holds only a reference
    // to the content.
    document.pages.push_back([&content](Page& page) { paintBeforeAfter(page, content); });
    return document;
}

void saveBeforeAfter(const QString& path, const BeforeAfterPage& content) {
    // The temporary document lasts until this call returns, and the caller's content lasts at
    // least as long, so the reference inside it stays valid.
    saveDocument(path, documentOf(content));
}

}  // namespace kintora::report
