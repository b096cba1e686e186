// Painting the photo's page: its heading, the photo fitted to the page with the
// posture drawn over it as the photo window draws it, the rows under it, and the
// footer.
#pragma once

namespace kintora::report {

class Page;
struct PhotoPage;

// Paints `content` on `page`, from the top of the area between the margins.
void paintPhotoPage(Page& page, const PhotoPage& content);

}  // namespace kintora::report
