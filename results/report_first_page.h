// Painting the report's first page: the title, when it was written and the side
// across the top; the identification beside the body chart; the answers in two
// columns; the scores as the formula reads; the observations, fitted above the
// footer.
#pragma once

namespace kintora::report {

class Page;
struct FirstPage;

// Paints `content` on `page`, from the top of the area between the margins.
void paintFirstPage(Page& page, const FirstPage& content);

}  // namespace kintora::report
