/*
 * Turns rows into a table whose header and cells are built apart, by header() and cellsOf(), and
 * matched only by position. Both go through the same answer, body part and total lists, so a field
 * added to one of those appears in both. The identification, level and last columns are written
 * out by hand in each function, and a change to one needs the same change in the other.
 */
#include "catalog/table.h"

#include <QCoreApplication>
#include <QDir>

#include "core/answer_fields.h"
#include "core/posture_lists.h"

namespace kintora::catalog {

namespace {

// The context must be the one given to QT_TRANSLATE_NOOP below, or the titles are not found in the
// translations.
QString tr(const char* text) { return QCoreApplication::translate("kintora::catalog", text); }

Cell text(const QString& value) { return {value, std::nullopt}; }
Cell number(double value) { return {{}, value}; }
// Without scores the cell is empty rather than 0, so that an unscored record is not taken for one
// scored 0.
Cell score(const std::optional<ScoreReport>& scores, std::int32_t ScoreReport::*member) {
    return scores ? number((*scores).*member) : Cell{};
}

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Keys come in the order of posture::kJoints, whatever order the points were checked in.
QString uncheckedKeys(const record::Record& record) {
    const posture::Joints joints = uncheckedJoints(record);
    QStringList keys;
    for (const posture::Joint joint : posture::kJoints)
        if (joints.test(std::size_t(joint))) keys << QString::fromLatin1(posture::jointKey(joint));
    return keys.join(u' ');
}

// The columns after the answers' and the body parts' scores, with their keys in
// a record file.
constexpr std::pair<const char*, std::int32_t ScoreReport::*> kTotals[] = {
    {"postureA", &ScoreReport::postureA}, {"postureB", &ScoreReport::postureB},
    {"scoreC", &ScoreReport::scoreC},     {"scoreD", &ScoreReport::scoreD},
    {"grand", &ScoreReport::grand},
};

// Titles are held untranslated, as these tables are compile-time constants; addColumn() translates
// them each time a header is built, in the language then in use.
struct Named {
    const char* key;
    const char* title;  // translated; null: the key
};

// The order is that of the first eight cells in cellsOf().
constexpr Named kIdentification[] = {
    {"company", QT_TRANSLATE_NOOP("kintora::catalog", "Empresa")},
    {"workstation", QT_TRANSLATE_NOOP("kintora::catalog", "Puesto de trabajo")},
    {"task", QT_TRANSLATE_NOOP("kintora::catalog", "Tarea")},
    {"worker", QT_TRANSLATE_NOOP("kintora::catalog", "Trabajador")},
    {"evaluator", QT_TRANSLATE_NOOP("kintora::catalog", "Evaluador")},
    {"date", QT_TRANSLATE_NOOP("kintora::catalog", "Fecha")},
    {"side", QT_TRANSLATE_NOOP("kintora::catalog", "Lado")},
    {"observations", QT_TRANSLATE_NOOP("kintora::catalog", "Observaciones")},
};
constexpr Named kLevel{"scores.actionLevel",
                       QT_TRANSLATE_NOOP("kintora::catalog", "Nivel de actuación")};
// The order is that of the last three cells in cellsOf().
constexpr Named kLast[] = {
    {"photo", QT_TRANSLATE_NOOP("kintora::catalog", "Foto")},
    {"unchecked", QT_TRANSLATE_NOOP("kintora::catalog", "Puntos sin comprobar")},
    {"path", QT_TRANSLATE_NOOP("kintora::catalog", "Archivo")},
};

void addColumn(Table& table, const QString& key, const char* title = nullptr) {
    table.keys << key;
    table.titles << (title ? tr(title) : key);
}

// Expects a row without error: one with an error holds an empty record, whose cells would look
// like real answers.
std::vector<Cell> cellsOf(const Row& row) {
    const record::Record& r = row.record;
    const record::Identification& id = r.identification;
    std::vector<Cell> cells{text(id.company),
                            text(id.workstation),
                            text(id.task),
                            text(id.worker),
                            text(id.evaluator),
                            text(dateText(id.date)),
                            text(QString::fromLatin1(sideKey(id.side))),
                            text(id.observations)};
    for (const AnswerField& field : kAnswerFields)
        cells.push_back(number(answerValue(r.answers, field)));
    // The part scores exist only inside the report, so it is tested before the member pointer is
    // applied; an empty cell keeps the later columns in place.
    for (const BodyPartScoreField& field : kBodyPartScoreFields)
        cells.push_back(row.scores ? number(row.scores->parts.*field.member) : Cell{});
    for (const auto& [key, member] : kTotals) cells.push_back(score(row.scores, member));
    cells.push_back(row.actionLevel ? number(*row.actionLevel) : Cell{});
    cells.push_back(number(int(row.hasPhoto)));
    cells.push_back(text(uncheckedKeys(r)));
    cells.push_back(text(QDir::toNativeSeparators(row.path)));
    return cells;
}

Table header() {
    Table table;
    for (const Named& column : kIdentification)
        addColumn(table, QString::fromLatin1(column.key), column.title);
    for (const AnswerField& a : kAnswerFields)
        addColumn(table, QStringLiteral("answers.") + QLatin1String(a.key));
    for (const BodyPartScoreField& f : kBodyPartScoreFields)
        addColumn(table, QStringLiteral("scores.") + QLatin1String(f.key));
    for (const auto& [key, member] : kTotals)
        addColumn(table, QStringLiteral("scores.") + QLatin1String(key));
    // Taken before the column is added, when the number of keys so far equals the index the level
    // is about to get.
    table.actionLevelColumn = int(table.keys.size());
    addColumn(table, QString::fromLatin1(kLevel.key), kLevel.title);
    for (const Named& column : kLast)
        addColumn(table, QString::fromLatin1(column.key), column.title);
    return table;
}

}  // namespace

// The number wins over the text. QString::number() writes a double with up to six significant
// digits, so 3.0 gives "3".
QString Cell::shown() const { return number ? QString::number(*number) : text; }

QStringList columnKeys() { return header().keys; }

Table tableOf(const std::vector<const Row*>& rows) {
    Table table = header();
    // The null test has to come before ok(). Cells are copies, so the table does not depend on the
    // rows afterwards; with no usable row it still has its header.
    for (const Row* row : rows)
        if (row && row->ok()) table.rows.push_back(cellsOf(*row));
    return table;
}

}  // namespace kintora::catalog
