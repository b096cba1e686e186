/*
 * Turns evaluation records into a header and rows of cells, scoring each record's answers afresh.
 * Header and rows are filled by separate passes over the same field arrays, so a cell matches its
 * column by position alone. A column added, removed or moved in one pass needs the same change in
 * the other.
 */
#include "record/record_table.h"

#include <QCoreApplication>
#include <QDir>

#include "core/action_level.h"
#include "core/answer_fields.h"
#include "core/error.h"
#include "core/score_tables.h"
#include "core/scoring.h"

namespace kintora::record {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::record", text); }

// Marked for translation here but translated by tr() when the header is built, so the language in
// use at that moment applies. The order must match the first seven cells pushed for a row: five
// texts, the side, then the date.
const char* const kIdentificationColumns[] = {
    QT_TRANSLATE_NOOP("kintora::record", "Empresa"),
    QT_TRANSLATE_NOOP("kintora::record", "Puesto de trabajo"),
    QT_TRANSLATE_NOOP("kintora::record", "Tarea"),
    QT_TRANSLATE_NOOP("kintora::record", "Trabajador"),
    QT_TRANSLATE_NOOP("kintora::record", "Evaluador"),
    QT_TRANSLATE_NOOP("kintora::record", "Lado"),
    QT_TRANSLATE_NOOP("kintora::record", "Fecha"),
};

// The scores after the body parts', with their keys in a record file.
constexpr std::pair<const char*, std::int32_t ScoreReport::*> kTotals[] = {
    {"postureA", &ScoreReport::postureA}, {"postureB", &ScoreReport::postureB},
    {"scoreC", &ScoreReport::scoreC},     {"scoreD", &ScoreReport::scoreD},
    {"grand", &ScoreReport::grand},
};

TableCell number(double value) { return {{}, value}; }

// Catching the exception here confines a record that cannot be scored to its own row, and the rest
// of the table is still built.
std::optional<ScoreReport> scoresOf(const AssessmentAnswers& answers) {
    try {
        return computeScores(answers, scoreTables());
    } catch (const std::exception&) {
        // Answers the tables cannot score: the row says nothing of scores.
        return std::nullopt;
    }
}

}  // namespace

RecordTable recordTable(const std::vector<ListedRecord>& records) {
    RecordTable table;
    for (const char* column : kIdentificationColumns) table.header << tr(column);
    for (const AnswerField& field : kAnswerFields) table.header << QString::fromLatin1(field.key);
    for (const BodyPartScoreField& field : kBodyPartScoreFields)
        table.header << QStringLiteral("score.") + QString::fromLatin1(field.key);
    for (const auto& [key, member] : kTotals)
        table.header << QStringLiteral("score.") + QString::fromLatin1(key);
    // Read before the last two names are appended: the size at this point is the index of the next
    // column, so reading it after them would give a value two too high.
    table.actionLevelColumn = int(table.header.size());
    table.header << tr("Nivel de actuación") << tr("Archivo");

    for (const ListedRecord& listed : records) {
        const Record& r = listed.record;
        const Identification& id = r.identification;
        std::vector<TableCell> row;
        for (const QString& text : {id.company, id.workstation, id.task, id.worker, id.evaluator})
            row.push_back({text, std::nullopt});
        row.push_back({sideText(sideWords(id.side).label), std::nullopt});
        row.push_back(
            {id.date.isValid() ? id.date.toString(Qt::ISODate) : QString(), std::nullopt});
        for (const AnswerField& field : kAnswerFields)
            row.push_back(number(answerValue(r.answers, field)));
        const std::optional<ScoreReport> scores = scoresOf(r.answers);
        // Without scores an empty cell is still pushed for each field, which keeps the level and
        // the path under their own headers.
        for (const BodyPartScoreField& field : kBodyPartScoreFields)
            row.push_back(scores ? number(scores->parts.*field.member) : TableCell{});
        for (const auto& [key, member] : kTotals)
            row.push_back(scores ? number((*scores).*member) : TableCell{});
        const std::optional<int> level = scores ? actionLevel(scores->grand) : std::nullopt;
        row.push_back(level ? number(*level) : TableCell{});
        row.push_back({QDir::toNativeSeparators(listed.path), std::nullopt});
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace kintora::record
