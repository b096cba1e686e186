/*
 * Turns a scored record into the finished texts, pictures and colours of the report's pages.
 * contentOf() takes the scores from the document, has gather() build the Content and adds the
 * photo and the video; firstPageOf(), photoPageOf() and videoPageOf() then word one page each from
 * that Content alone, so a page can be built without the others. An empty string is how a page
 * says that a part is left out, and an invalid colour stands for a score without an action level.
 * The footers take their numbers from pageCount() and videoPageNumber(), so these must agree with
 * the order in which the pages are painted.
 */
#include "results/report_content.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>
#include <utility>

#include "core/action_level.h"
#include "core/answer_fields.h"
#include "core/posture_geometry.h"
#include "core/posture_lists.h"
#include "core/version.h"
#include "photo/photo_error.h"
#include "record/document.h"
#include "record/photo.h"
#include "widgets/level_colours.h"
#include "widgets/posture_names.h"
#include "widgets/translations.h"

namespace kintora::report {

namespace {

// `comment` is part of the key the translation is looked up by: a text marked with one must be
// looked up with the same one, or it comes back untranslated.
QString tr(const char* text, const char* comment = nullptr) {
    return QCoreApplication::translate("kintora::report", text, comment);
}

// The footer of the page numbered `number` (from 1) of the report's pages.
Footer footerOf(const Content& c, int number) {
    Footer footer;
    footer.left = QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion);
    if (!c.recordFile.isEmpty()) footer.right = tr("Registro: ") + c.recordFile;
    // The total counts the whole report, also when a range is printed: page 2 alone of three still
    // reads "página 2 de 3".
    footer.page = tr("página %1 de %2").arg(number).arg(pageCount(c));
    return footer;
}

// When the report was written: "Informe: 5 de enero de 2027, 10:30".
QString writtenOf(const Content& c) {
    // The date's pattern is itself translated, so a language can change the order of its parts and
    // the words between them.
    return tr("Informe: ") +
           ui::languageLocale().toString(
               c.written, tr("d 'de' MMMM 'de' yyyy, HH:mm", "when the report was written"));
}

// The side's heading ("Lado derecho"); empty when the side is not given.
QString sideHeading(record::Side side) { return record::sideText(record::sideWords(side).heading); }

// The assessment's date ("9 de marzo de 2026"); empty when none is given.
QString dateOf(const record::Identification& id) {
    return id.date.isValid() ? ui::languageLocale().toString(
                                   id.date, tr("d 'de' MMMM 'de' yyyy", "the assessment's date"))
                             : QString();
}

// The photo page's line of who and what was assessed, of the worker, the side
// and the date those given: "Trabajador: María Núñez · Lado derecho · Fecha: 9
// de marzo de 2026".
QString subjectOf(const record::Identification& id) {
    // The parts are collected before they are joined, so a missing one leaves no separator behind.
    QStringList parts;
    if (!id.worker.trimmed().isEmpty()) parts << tr("Trabajador:") + u' ' + id.worker.trimmed();
    if (const QString side = sideHeading(id.side); !side.isEmpty()) parts << side;
    if (const QString date = dateOf(id); !date.isEmpty()) parts << tr("Fecha:") + u' ' + date;
    return parts.join(QStringLiteral(" · "));
}

// The identification's fields that are filled, in their order.
std::vector<Field> identificationOf(const record::Identification& id) {
    // An invalid date becomes an empty text here, and so drops out below by the same test as a
    // field left blank.
    const QString date = dateOf(id);
    // The labels are just marked for translation in this table; tr(label) below looks them up when
    // the field is used.
    const std::pair<const char*, QString> fields[] = {
        {QT_TRANSLATE_NOOP("kintora::report", "Empresa:"), id.company},
        {QT_TRANSLATE_NOOP("kintora::report", "Puesto de trabajo:"), id.workstation},
        {QT_TRANSLATE_NOOP("kintora::report", "Tarea:"), id.task},
        {QT_TRANSLATE_NOOP("kintora::report", "Trabajador:"), id.worker},
        {QT_TRANSLATE_NOOP("kintora::report", "Evaluador:"), id.evaluator},
        {QT_TRANSLATE_NOOP("kintora::report", "Fecha:"), date},
    };
    std::vector<Field> filled;
    // Trimming serves the test alone: a field of nothing but spaces is dropped, while a filled one
    // keeps its text as it was typed.
    for (const auto& [label, value] : fields)
        if (!value.trimmed().isEmpty()) filled.push_back({tr(label), value});
    return filled;
}

// A modifier shows its sign, a plain answer does not: a modifier of 1 gives "+1 p" and of 0 "+0
// p", an answer of 3 gives "3 p". A negative number brings its own minus.
QString signedPoints(const DescribedChoice& c) {
    const QString n = QString::number(c.points);
    return (c.modifier && c.points >= 0 ? QStringLiteral("+") + n : n) + QStringLiteral(" p");
}

// The @2x artwork of a posture picture, or a null image when there is none.
QImage postureImage(const std::string& picture) {
    if (picture.empty()) return {};
    QString file = QString::fromStdString(picture);
    const qsizetype dot = file.lastIndexOf(u'.');
    const QString sharp = file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
    QImage image(sharp);
    // Falls back to the plain file when the sharp one does not load. If that fails too the image
    // is null, and the first page gives the answer's text the full width of the column.
    return image.isNull() ? QImage(file) : image;
}

// "Medido en la foto: 52° de flexión", with the band's edge it lies near; empty
// when there is no photo or it does not measure the question's angle.
QString measuredLine(const std::optional<posture::Angles>& angles, const DescribedQuestion& q) {
    if (!angles || !q.measured) return {};
    // The proposal comes from the angles measured on the photo's present points, not from the
    // answer given, so the line can stand beside an answer that differs from it.
    const std::optional<posture::Proposal> proposal = posture::propose(*q.measured, *angles);
    if (!proposal) return {};
    QString line =
        tr("Medido en la foto: %1").arg(names::angleInWords(proposal->member, proposal->angle));
    if (const QString edge = names::nearEdgeInWords(*proposal); !edge.isEmpty())
        line += QLatin1Char(' ') + tr("(cerca del límite de %1)").arg(edge);
    return line;
}

// "Respuesta tomada de la foto (30° de flexión); sin comprobar: cadera" for an
// answer accepted from the photo, with the joints its angle rests on that were
// proposed and never checked; empty for any other answer.
QString acceptedLine(const Content& c, const DescribedQuestion& q) {
    if (!q.measured) return {};
    const auto mark = c.fromPhoto.find(*q.measured);
    if (mark == c.fromPhoto.end()) return {};
    const posture::QuestionRow& row = posture::questionRow(*q.measured);
    // The angle that answers the question on the photo's view.
    auto member = row.angle;
    // Some questions can rest on a second angle. It takes the place of the usual one just when the
    // photo's view measures it; without a photo the usual angle is named.
    if (c.photo && row.alternative &&
        posture::measuredOn(posture::angleRow(row.alternative), c.photo->posture.view))
        member = row.alternative;
    // The figure is the one stored when the answer was accepted, so points moved on the photo
    // later do not change it.
    QString line =
        tr("Respuesta tomada de la foto (%1)").arg(names::angleInWords(member, mark->second));
    // Whether a joint was checked is known from the photo's posture alone, so without a photo the
    // line ends after the angle.
    if (c.photo) {
        const QString unchecked = names::unchecked(posture::uncheckedOf(
            c.photo->posture, posture::questionJoints(*q.measured, c.photo->posture.view)));
        if (!unchecked.isEmpty()) line += QStringLiteral("; ") + unchecked;
    }
    return line;
}

std::vector<AnswerBlock> answersOf(const Content& c) {
    std::optional<posture::Angles> angles;
    // Measured once for all the questions. Without a photo `angles` stays empty and measuredLine()
    // returns an empty text for each of them.
    if (c.photo) angles = posture::measure(c.photo->posture);
    std::vector<AnswerBlock> blocks;
    for (const DescribedQuestion& q : c.questions) {
        AnswerBlock block;
        block.title = QString::fromStdString(q.title);
        // A question without answers keeps its block, so the reader sees that it was left open.
        if (q.choices.empty()) block.unanswered = tr("Sin respuesta");
        for (const DescribedChoice& choice : q.choices)
            block.answers.push_back({signedPoints(choice), QString::fromStdString(choice.plainText),
                                     postureImage(choice.picture)});
        block.measured = measuredLine(angles, q);
        // An answer accepted from the photo says so, with the angle it was
        // accepted at, in place of the angle measured now.
        if (const QString accepted = acceptedLine(c, q); !accepted.isEmpty())
            block.measured = accepted;
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// A group's row: its body parts' figures, then posture + muscle + force = sum.
ScoreGroupRow groupOf(const QString& name, Group group, const QString& posture, int postureValue,
                      const ScoreReport& s, const QString& sum, int sumValue) {
    ScoreGroupRow row;
    row.name = name;
    // The table of body parts sets the order of the figures, and its member pointers pick each one
    // out of the scores; the parts of the other group are skipped.
    for (const BodyPartScoreField& part : kBodyPartScoreFields)
        if (part.group == group)
            row.parts.push_back(
                {names::bodyPart(part.member), QString::number(s.parts.*part.member)});
    const QString plus = QStringLiteral("+");
    // The sum is passed in, not added up here, so the row shows the score the report was made
    // with. For posture 4, muscle 1, force 0 and a sum of 5 it reads 4 + 1 + 0 = 5.
    row.formula = {
        {{}, posture, QString::number(postureValue)},
        {plus, tr("Músculo"), QString::number(s.parts.muscleUse)},
        {plus, tr("Fuerza"), QString::number(s.parts.force)},
        {QStringLiteral("="), sum, QString::number(sumValue)},
    };
    return row;
}

ScoreTable scoresOf(const Content& c) {
    const ScoreReport& s = c.scores;
    ScoreTable table;
    table.heading = tr("Puntuaciones");
    // Both groups show the same muscle and force figures, since groupOf() reads them from the one
    // set of scores.
    table.groups.push_back(groupOf(tr("Grupo A"), Group::A, tr("Puntuación postura A"), s.postureA,
                                   s, tr("Puntuación C"), s.scoreC));
    table.groups.push_back(groupOf(tr("Grupo B"), Group::B, tr("Puntuación postura B"), s.postureB,
                                   s, tr("Puntuación D"), s.scoreD));
    table.total = {{}, tr("Total"), QString::number(s.grand)};
    table.actionLevel = c.actionLevel;
    // The colour goes with the text: the first page draws the swatch just when there is a level
    // text. 0 is no level and gives an invalid colour.
    if (!c.actionLevel.isEmpty()) table.levelColour = levelColour(actionLevel(s.grand).value_or(0));
    return table;
}

}  // namespace

Content gather(AssessmentDescription questions, const ScoreReport& scores, const QDateTime& written,
               record::Identification identification, const QString& recordPath) {
    // The photo, the answers accepted from it and the video are left empty here; contentOf() fills
    // them in from the document.
    Content c;
    c.written = written;
    c.scores = scores;
    c.questions = std::move(questions);
    // A total that belongs to no level leaves the text empty, and the scores are then shown
    // without it.
    if (const std::optional<int> level = actionLevel(scores.grand))
        c.actionLevel = ui::actionLevelText(*level);
    c.identification = std::move(identification);
    if (!recordPath.isEmpty()) c.recordFile = QFileInfo(recordPath).fileName();
    return c;
}

std::optional<Content> contentOf(const record::Document& document, AssessmentDescription questions,
                                 const QDateTime& written) {
    const std::optional<ScoreReport> scores = document.scores();
    // Without scores there is nothing to report, so the caller gets no Content and must check for
    // that.
    if (!scores) return std::nullopt;
    Content c = gather(std::move(questions), *scores, written, document.identification(),
                       document.filePath());
    // These three go together: the accepted answers are worded with the photo's view and joints,
    // and the pages are counted by whether the photo and the video are there.
    c.photo = document.photo();
    c.fromPhoto = document.fromPhoto();
    c.video = document.video();
    return c;
}

QColor levelColour(int level) {
    const ui::LevelLook* look = ui::levelLook(level);
    return look ? QColor(look->colour) : QColor();
}

FirstPage firstPageOf(const Content& c) {
    FirstPage page;
    page.title = tr("Evaluación RULA");
    page.written = writtenOf(c);
    page.side = sideHeading(c.identification.side);
    page.identification = identificationOf(c.identification);
    page.bodyChart = bodyChartOf(c.scores.parts, c.identification.side);
    page.answersHeading = tr("Respuestas");
    page.answers = answersOf(c);
    page.scores = scoresOf(c);
    page.observationsHeading = tr("Observaciones");
    // Observations of nothing but spaces or line breaks stay empty, which makes the painter leave
    // out the whole section, heading included. Others are passed on untrimmed.
    if (!c.identification.observations.trimmed().isEmpty())
        page.observations = c.identification.observations;
    page.footer = footerOf(c, 1);
    return page;
}

PhotoPage photoPageOf(const Content& c) {
    // value() throws std::bad_optional_access when there is no photo, so callers test for one
    // first.
    const record::Photo& photo = c.photo.value();
    PhotoPage page;
    // Decoding comes first, as it is the step expected to fail. Its error is turned into the
    // std::runtime_error that save() and the callers of paintPage() are told to expect, with the
    // reason as its message.
    try {
        page.photo = record::photoImage(photo);
    } catch (const photo::PhotoError& e) {
        throw std::runtime_error(e.reason().toStdString());
    }
    page.heading = tr("Foto de la postura");
    page.written = writtenOf(c);
    page.subject = subjectOf(c.identification);
    page.posture = photo.posture;
    // The view, then every angle the photo measures.
    const posture::Angles angles = posture::measure(photo.posture);
    page.rows.push_back({tr("Vista:"), names::view(photo.posture.view)});
    // An angle that the photo does not measure has no value and gets no row, so the number of rows
    // varies with the photo.
    for (const posture::AngleRow& a : posture::kAngleRows)
        if (const std::optional<double>& value = angles.*a.member)
            page.rows.push_back(
                {names::angle(a.member) + u':', names::angleInWords(a.member, *value)});
    // The set holds every joint, so the whole posture is looked over here, where acceptedLine()
    // asks about the joints of one question.
    page.unchecked = names::unchecked(posture::uncheckedOf(photo.posture, posture::Joints().set()));
    if (photo.faceBlurred) page.note = tr("La cara está difuminada.");
    // The photo's page directly follows the first, so its number is 2 with or without a video.
    page.footer = footerOf(c, 2);
    return page;
}

namespace {

// Seconds as the video's page says them: "12,5 s".
QString seconds(double value) {
    // One decimal, with the language's own decimal mark: 12.5 becomes "12,5 s" in Spanish.
    return tr("%1 s", "seconds").arg(ui::languageLocale().toString(value, 'f', 1));
}

// A period: "12,0–15,0 s".
QString period(const cycle::Period& p) {
    return tr("%1–%2 s", "a period, in seconds")
        .arg(ui::languageLocale().toString(p.start, 'f', 1),
             ui::languageLocale().toString(p.end, 'f', 1));
}

// The most sustained periods listed by name; the others are counted.
constexpr qsizetype kListedPeriods = 12;

TimelineChart timelineOf(const cycle::SideSummary& s, record::Side side, double length) {
    TimelineChart chart;
    chart.heading = sideHeading(side);
    // A summary whose side is not given still needs a heading, so it gets a general one.
    if (chart.heading.isEmpty()) chart.heading = tr("Línea de tiempo");
    chart.length = length;
    // The bars keep their times in seconds and take the colour of their score's action level; a
    // run whose score has no level gets an invalid colour.
    for (const cycle::Run& run : s.runs)
        chart.bars.push_back(
            {run.period.start, run.period.end, levelColour(actionLevel(run.grand).value_or(0))});
    chart.startLabel = seconds(0);
    chart.endLabel = seconds(length);
    // Without a worst posture its mark and its label both stay unset.
    if (s.worst) {
        chart.worstAt = s.worst->time;
        chart.worstLabel = tr("Peor postura: %1 (puntuación %2)")
                               .arg(seconds(s.worst->time))
                               .arg(s.worst->grand.value_or(0));
    }
    // Both are needed: the period gives the span and its length, the posture gives the score.
    if (s.longestHeld && s.longestHeldPosture) {
        chart.held = std::pair{s.longestHeld->start, s.longestHeld->end};
        chart.heldLabel = tr("Postura mantenida más tiempo: %1 (%2, puntuación %3)")
                              .arg(period(*s.longestHeld), seconds(s.longestHeld->length()))
                              .arg(s.longestHeldPosture->grand.value_or(0));
    }
    chart.sharesHeading = tr("Tiempo en cada nivel de actuación:");
    // Levels count from 1 and the shares from 0, so level 1 reads levelShare[0]. A share of 0.256
    // is shown as "26 %"; as each is rounded by itself, the four need not add up to 100.
    for (int level = 1; level <= 4; ++level)
        chart.shares.push_back({tr("Nivel %1:").arg(level),
                                tr("%1 %", "a share of time, in percent")
                                    .arg(ui::languageLocale().toString(
                                        s.levelShare[std::size_t(level - 1)] * 100, 'f', 0)),
                                levelColour(level)});
    chart.rows.push_back(
        {tr("Tiempo puntuado:"), tr("%1 de %2").arg(seconds(s.scoredSeconds), seconds(length))});
    QStringList periods;
    for (const cycle::Period& p : s.sustained) {
        if (periods.size() == kListedPeriods) break;
        periods << period(p);
    }
    QString sustained = periods.isEmpty() ? tr("ninguno") : periods.join(QStringLiteral("; "));
    // With 15 periods, 12 are listed and "y 3 más" follows; with exactly 12 nothing is added.
    if (qsizetype(s.sustained.size()) > kListedPeriods)
        sustained += u' ' + tr("y %1 más").arg(qsizetype(s.sustained.size()) - kListedPeriods);
    // The limits in the label are read from the cycle constants, so a change there reaches the
    // text as well.
    chart.rows.push_back({tr("Periodos de puntuación %1 o más durante %2 o más:")
                              .arg(cycle::kSustainedGrand)
                              .arg(seconds(cycle::kSustainedSeconds)),
                          sustained});
    QStringList evidence;
    if (s.heldOverAMinute) evidence << tr("una postura mantenida más de un minuto");
    // One of the two texts is always added, so the row is never empty, even when no posture was
    // held for long.
    evidence << (s.repeatsPerMinute > 0
                     ? tr("la peor postura %1 veces por minuto")
                           .arg(ui::languageLocale().toString(s.repeatsPerMinute, 'f', 1))
                     : tr("la peor postura no se repite"));
    QString muscle = evidence.join(QStringLiteral("; "));
    // Whether muscle use is proposed is decided by the cycle module; the evidence listed before it
    // is wording alone and does not enter into it.
    if (cycle::proposesMuscleUse(s))
        muscle += QStringLiteral(" — ") + tr("propone contracción estática o repetida");
    chart.rows.push_back({tr("Uso muscular:"), muscle});
    return chart;
}

}  // namespace

VideoPage videoPageOf(const Content& c) {
    // As with the photo, value() throws when there is no summary, so callers test for one first.
    const record::VideoSummary& video = c.video.value();
    VideoPage page;
    page.heading = tr("Vídeo del ciclo de trabajo");
    page.written = writtenOf(c);
    page.subject = subjectOf(c.identification);
    page.clip.push_back({tr("Vídeo:"), video.fileName});
    page.clip.push_back({tr("Duración:"), seconds(video.length)});
    page.clip.push_back({tr("Fotograma de la foto:"), seconds(video.frameTime)});
    // Each side analysed gets a chart of its own, and all are given the full length of the video,
    // so their times refer to the same span.
    for (const auto& [side, summary] : video.sides)
        page.sides.push_back(timelineOf(summary, side, video.length));
    if (page.sides.empty()) page.note = tr("No se analizó ningún lado del vídeo.");
    page.footer = footerOf(c, videoPageNumber(c));
    return page;
}

// Words the whole report whatever range a device asks for, unlike paintPage(). The photo is
// decoded here, so a photo that does not decode throws and no pages are returned.
Pages pagesOf(const Content& content) {
    Pages pages;
    pages.first = firstPageOf(content);
    if (content.photo) pages.photo = photoPageOf(content);
    if (content.video) pages.video = videoPageOf(content);
    return pages;
}

}  // namespace kintora::report
