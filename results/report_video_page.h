// Painting the video's page: its heading, the clip, and for each side analysed
// the chart of the grand score over the clip coloured by action level, with the
// worst posture and the posture held longest marked on it, the share of time at
// each level, the sustained periods and the muscle-use evidence; and the footer.
#pragma once

namespace kintora::report {

class Page;
struct VideoPage;

// Paints `content` on `page`, from the top of the area between the margins.
void paintVideoPage(Page& page, const VideoPage& content);

}  // namespace kintora::report
