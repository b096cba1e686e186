/*
 * Tells whether an identification holds anything, finds a side's table row and translates a row's
 * text.
 */
#include "record/record.h"

#include <QCoreApplication>

namespace kintora::record {

bool Identification::isEmpty() const {
    return company.isEmpty() && workstation.isEmpty() && task.isEmpty() && worker.isEmpty() &&
           evaluator.isEmpty() && observations.isEmpty() && side == Side::Unspecified;
}

const SideWords& sideWords(Side side) {
    for (const SideWords& row : kSides)
        if (row.side == side) return row;
    // A value outside the enum gets the last row, Unspecified, so the reference is valid.
    return kSides.back();
}

QString sideText(const char* text, const char* comment) {
    if (!text || !*text) return {};
    return QCoreApplication::translate("kintora::record", text, comment);
}

}  // namespace kintora::record
