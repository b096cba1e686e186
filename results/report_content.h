// The report's content worded for its pages: every text of the report (the
// answers as the question windows word them, the angle measured on the photo,
// the side, the dates, the scores' labels, the footer) in the program's
// language, with the posture pictures, the colours that mean something and the
// decoded photo. What the painters receive (report_pages.h).
#pragma once

#include "results/report.h"
#include "results/report_pages.h"

namespace kintora::report {

// The first page of `content`.
FirstPage firstPageOf(const Content& content);
// The photo's page of `content`, which must have a photo. Throws
// std::runtime_error with the reason when the photo does not decode.
PhotoPage photoPageOf(const Content& content);
// The video's page of `content`, which must have a video's summary.
VideoPage videoPageOf(const Content& content);
// Every page: the photo's when `content` has a photo, the video's when it has a
// video's summary.
Pages pagesOf(const Content& content);

}  // namespace kintora::report
