/*
 * Gives a Qt reader the settings shared by all photo decoding; callers wanting upright pixels must
 * call setAutoTransform(true) after prepare(), which turns it off.
 */
#include "photo/photo_reader.h"

#include <mutex>

#include "photo/photo_file.h"

namespace kintora::photo::detail {

void prepare(QImageReader& reader) {
    static std::once_flag limitSet;
    std::call_once(limitSet, [] { QImageReader::setAllocationLimit(kAllocationLimitMegabytes); });
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
}

}  // namespace kintora::photo::detail
