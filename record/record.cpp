/*
 * Answers small questions about a record: whether its identification is blank, which texts go with
 * a side, and what the clip shows for the side assessed. sideSummaryOf() does the lookup that
 * proposesMuscleUse() builds on for a stated side.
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
    // The last row is the unspecified side's, so a value without a row of its own is worded as not
    // stated.
    return kSides.back();
}

const cycle::SideSummary* sideSummaryOf(const VideoSummary& video, Side side) {
    if (const auto it = video.sides.find(side); it != video.sides.end()) return &it->second;
    // The pointer leads into video.sides, so it holds no longer than that map's entry.
    if (side == Side::Unspecified && video.sides.size() == 1) return &video.sides.begin()->second;
    return nullptr;
}

bool proposesMuscleUse(const VideoSummary& video, Side side) {
    if (side == Side::Unspecified) {
        for (const auto& [analysed, summary] : video.sides)
            if (cycle::proposesMuscleUse(summary)) return true;
        return false;
    }
    const cycle::SideSummary* summary = sideSummaryOf(video, side);
    return summary && cycle::proposesMuscleUse(*summary);
}

QString sideText(const char* text, const char* comment) {
    if (!text || !*text) return {};
    return QCoreApplication::translate("kintora::record", text, comment);
}

}  // namespace kintora::record
