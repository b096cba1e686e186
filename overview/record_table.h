// The rows of a folder's records as a Qt table model, and the proxy that sorts,
// filters and groups them for the overview window.
#pragma once

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <vector>

#include "catalog/record_list.h"

namespace kintora::overview {

// The table's columns, left to right.
enum class Column {
    Company,
    Workstation,
    Task,
    Worker,
    Side,
    Date,
    Evaluator,
    Grand,
    Level,
    UpperArm,
    LowerArm,
    Wrist,
    WristTwist,
    Neck,
    Trunk,
    Legs,
    MuscleUse,
    Force,
    Photo,
    Unchecked,
    Problem,
    Path,
};
inline constexpr int kColumnCount = int(Column::Path) + 1;

// The role of a cell's value for sorting: numbers as numbers, dates as dates.
inline constexpr int kSortRole = Qt::UserRole;
// The role of a row's action level (an int, 0 for none).
inline constexpr int kLevelRole = Qt::UserRole + 1;

class RecordTable : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(std::vector<catalog::Row> rows);
    const std::vector<catalog::Row>& rows() const { return rows_; }
    const catalog::Row& row(int index) const { return rows_[std::size_t(index)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<catalog::Row> rows_;
};

// The rows shown: those whose texts hold the filter's text (ignoring case), of
// the chosen action level, sorted by the chosen column, within the groups of the
// same company and workstation when grouping.
class RecordFilter : public QSortFilterProxyModel {
    Q_OBJECT
public:
    // A level filter's values besides 1 to 4.
    static constexpr int kAllLevels = 0;
    static constexpr int kNoLevel = -1;  // no score yet, or not readable

    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setText(const QString& text);
    void setLevel(int level);
    void setGrouped(bool grouped);
    bool grouped() const { return grouped_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString text_;
    int level_ = kAllLevels;
    bool grouped_ = false;
};

}  // namespace kintora::overview
