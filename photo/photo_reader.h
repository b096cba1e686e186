// Qt's image reader as every photo is read: only the format named is tried, the
// allocation limit is set. Internal to the photo folder.
#pragma once

#include <QImageReader>

namespace kintora::photo::detail {

// Call on a reader made with its format, before it reads.
void prepare(QImageReader& reader);

}  // namespace kintora::photo::detail
