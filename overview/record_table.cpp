/*
 * Turns catalogue rows into table cells and decides which rows show and in what order. The helper
 * value() gives each cell in two forms, the text displayed and a typed value for sorting, and
 * RecordTable::data hands them out by role. RecordFilter works only through those roles on its
 * source model: the text filter searches the displayed strings, while sorting compares numbers and
 * dates as such. Each filter setter stores its choice and then invalidates the proxy, without
 * which the view would keep its old rows.
 */
#include "overview/record_table.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "widgets/level_colours.h"
#include "widgets/posture_names.h"

namespace kintora::overview {

namespace {

// A column has either a heading or a part, the other being null; value() and headerData both
// branch on part.
struct ColumnText {
    Column column;
    const char* heading;
    int BodyPartScores::*part = nullptr;  // a body part's score, its name for heading
};
// Looked up by int(column), so the entries must stand in the order of the enum. The static_assert
// below checks their number, not their order.
constexpr ColumnText kColumns[] = {
    {Column::Company, QT_TRANSLATE_NOOP("kintora::overview", "Empresa")},
    {Column::Workstation, QT_TRANSLATE_NOOP("kintora::overview", "Puesto")},
    {Column::Task, QT_TRANSLATE_NOOP("kintora::overview", "Tarea")},
    {Column::Worker, QT_TRANSLATE_NOOP("kintora::overview", "Trabajador")},
    {Column::Side, QT_TRANSLATE_NOOP("kintora::overview", "Lado")},
    {Column::Date, QT_TRANSLATE_NOOP("kintora::overview", "Fecha")},
    {Column::Evaluator, QT_TRANSLATE_NOOP("kintora::overview", "Evaluador")},
    {Column::Grand, QT_TRANSLATE_NOOP("kintora::overview", "Puntuación final")},
    {Column::Level, QT_TRANSLATE_NOOP("kintora::overview", "Nivel de actuación")},
    {Column::UpperArm, nullptr, &BodyPartScores::upperArm},
    {Column::LowerArm, nullptr, &BodyPartScores::lowerArm},
    {Column::Wrist, nullptr, &BodyPartScores::wrist},
    {Column::WristTwist, nullptr, &BodyPartScores::wristTwist},
    {Column::Neck, nullptr, &BodyPartScores::neck},
    {Column::Trunk, nullptr, &BodyPartScores::trunk},
    {Column::Legs, nullptr, &BodyPartScores::legs},
    {Column::MuscleUse, nullptr, &BodyPartScores::muscleUse},
    {Column::Force, nullptr, &BodyPartScores::force},
    {Column::Photo, QT_TRANSLATE_NOOP("kintora::overview", "Foto")},
    {Column::Unchecked, QT_TRANSLATE_NOOP("kintora::overview", "Comprobación")},
    {Column::Problem, QT_TRANSLATE_NOOP("kintora::overview", "Problema")},
    {Column::Path, QT_TRANSLATE_NOOP("kintora::overview", "Archivo")},
};
static_assert(std::size(kColumns) == kColumnCount);

// The cell's value: its text, or a number or date for sorting.
QVariant value(const catalog::Row& row, Column column, bool forSorting) {
    const record::Identification& id = row.record.identification;
    const ColumnText& c = kColumns[int(column)];
    if (c.part) {
        // Without scores the cell is blank on screen but sorts as 0, so that the column's sort
        // values are all ints, which lessThan relies on.
        if (!row.scores) return forSorting ? QVariant(0) : QVariant(QString());
        const int score = row.scores->parts.*c.part;
        return forSorting ? QVariant(score) : QVariant(QString::number(score));
    }
    switch (column) {
        case Column::Company:
            return id.company;
        case Column::Workstation:
            return id.workstation;
        case Column::Task:
            return id.task;
        case Column::Worker:
            return id.worker;
        case Column::Side:
            return row.ok() ? record::sideText(record::sideWords(id.side).label) : QString();
        case Column::Date:
            if (forSorting) return id.date;
            return id.date.isValid() ? id.date.toString(Qt::ISODate) : QString();
        case Column::Evaluator:
            return id.evaluator;
        case Column::Grand:
            if (forSorting) return row.scores ? row.scores->grand : 0;
            return row.scores ? QString::number(row.scores->grand) : QString();
        case Column::Level:
            // Comes before the draft test, so a draft reads "sin revisar" yet sorts by its action
            // level, or as 0 if it has none.
            if (forSorting) return row.actionLevel.value_or(0);
            // A draft from a photo has no answer yet: it awaits the evaluator.
            if (row.ok() && row.record.draft)
                return QCoreApplication::translate("kintora::overview", "sin revisar");
            return row.actionLevel ? ui::actionLevelText(*row.actionLevel) : QString();
        case Column::Photo:
            if (!row.ok()) return QString();
            return row.hasPhoto ? QCoreApplication::translate("kintora::overview", "Sí")
                                : QCoreApplication::translate("kintora::overview", "No");
        case Column::Unchecked:
            return catalog::uncheckedJoints(row.record).any()
                       ? QCoreApplication::translate("kintora::overview", "sin comprobar",
                                                     "points proposed and never checked")
                       : QString();
        case Column::Problem:
            return row.error;
        case Column::Path:
            return QDir::toNativeSeparators(row.path);
        default:
            return {};
    }
}

}  // namespace

void RecordTable::setRows(std::vector<catalog::Row> rows) {
    // The reset makes the proxy and views drop their indexes and read every row afresh. References
    // and pointers obtained from rows() or row() before this call must not be used after it.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int RecordTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int RecordTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant RecordTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const catalog::Row& row = rows_[std::size_t(index.row())];
    const auto column = Column(index.column());
    const ui::LevelLook* look = row.actionLevel ? ui::levelLook(*row.actionLevel) : nullptr;
    switch (role) {
        case Qt::DisplayRole:
            return value(row, column, false);
        case kSortRole:
            return value(row, column, true);
        case kLevelRole:
            // The level belongs to the row, so the column is ignored; the filter asks with column
            // 0.
            return row.actionLevel.value_or(0);
        case Qt::ToolTipRole:
            if (!row.ok()) return row.error;
            if (column == Column::Path) return QDir::toNativeSeparators(row.path);
            if (column == Column::Unchecked)
                if (const posture::Joints joints = catalog::uncheckedJoints(row.record);
                    joints.any())
                    return names::unchecked(joints);
            return {};
        case Qt::BackgroundRole:
            if (column == Column::Level && look) return QBrush(QColor(look->colour));
            return {};
        case Qt::ForegroundRole:
            // QColor's lightness is the mean of the strongest and weakest channels, 0 to 255: a
            // pale (200, 230, 200) gives 215 and black text, a dark (0, 128, 0) gives 64 and
            // white.
            if (column == Column::Level && look)
                return QBrush(QColor(look->colour).lightness() > 140 ? Qt::black : Qt::white);
            if (!row.ok()) return QBrush(QColor(170, 0, 0));
            return {};
        case Qt::AccessibleTextRole:
            // A screen reader does not convey the background, so the colour's name is added to the
            // words.
            if (column == Column::Level && look)
                return QCoreApplication::translate("kintora::overview", "%1 (%2)",
                                                   "an action level's text, then its colour's name")
                    .arg(ui::actionLevelText(look->level), ui::colourName(*look));
            return value(row, column, false);
        default:
            return {};
    }
}

QVariant RecordTable::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range test guards the kColumns lookup below. Row headers go to the base class, which
    // numbers them from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const ColumnText& c = kColumns[section];
    // QT_TRANSLATE_NOOP only marks the headings for translation; the lookup happens here, with the
    // translator installed at the time of the call.
    return c.part ? names::bodyPart(c.part)
                  : QCoreApplication::translate("kintora::overview", c.heading);
}

void RecordFilter::setText(const QString& text) {
    text_ = text.trimmed();
    invalidateFilter();
}

void RecordFilter::setLevel(int level) {
    level_ = level;
    invalidateFilter();
}

void RecordFilter::setGrouped(bool grouped) {
    grouped_ = grouped;
    // Grouping changes the order of the rows, not the choice of them, so the sort must be redone;
    // invalidateFilter would only filter again.
    invalidate();
}

bool RecordFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    const QAbstractItemModel* model = sourceModel();
    if (level_ != kAllLevels) {
        // With level_ at 3 only rows of level 3 pass; with kNoLevel (-1) only those reporting 0.
        // "No level" needs a number of its own because a level_ of 0 already means all levels.
        const int level = model->index(sourceRow, 0, sourceParent).data(kLevelRole).toInt();
        if (level_ == kNoLevel ? level != 0 : level != level_) return false;
    }
    if (text_.isEmpty()) return true;
    // One matching column is enough: "3" finds a score of 3 as well as a path containing a 3.
    for (int column = 0; column < kColumnCount; ++column)
        if (model->index(sourceRow, column, sourceParent)
                .data()
                .toString()
                .contains(text_, Qt::CaseInsensitive))
            return true;
    return false;
}

bool RecordFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (grouped_) {
        // The groups stay in their own order whichever way the column is sorted.
        for (Column key : {Column::Company, Column::Workstation}) {
            const QString a = left.siblingAtColumn(int(key)).data().toString();
            const QString b = right.siblingAtColumn(int(key)).data().toString();
            // In a descending sort the proxy calls lessThan with the rows exchanged, which would
            // reverse the groups too. Testing c > 0 undoes that: asked whether group B is less
            // than group A, it answers true, and A still comes first. Equal names fall through to
            // the next key, then to the sorted column.
            if (const int c = QString::localeAwareCompare(a, b); c != 0)
                return sortOrder() == Qt::AscendingOrder ? c < 0 : c > 0;
        }
    }
    const QVariant a = left.data(kSortRole);
    const QVariant b = right.data(kSortRole);
    // Looking at the left value is enough, since value() gives a single type per column for
    // sorting.
    if (a.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString()) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

}  // namespace kintora::overview
