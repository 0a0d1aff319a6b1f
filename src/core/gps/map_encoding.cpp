#include "gps/map_georeference.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QtEndian>
#include <turbojpeg.h>

namespace wl {
namespace {

// A map's lines and lettering stay sharp at this quality with full-resolution colour (4:4:4); a
// 4096 x 4096 map encodes in a fraction of the time PNG takes, at a fraction of its size.
constexpr int kMapJpegQuality = 90;

} // namespace

Result encodeMapPicture(const QImage& image, QByteArray& bytes) {
    const QImage rgb =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    tjhandle handle = tjInitCompress();
    if (rgb.isNull() || !handle) {
        if (handle)
            tjDestroy(handle);
        return Result::failure(msg::kMemoryFailed, stringText(strings::kDetailMapImage), MessageIcon::Error);
    }
    // RGB32 holds 0xffRRGGBB words: B, G, R, X in memory on a little-endian machine.
    constexpr int kPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    const int failed =
        tjCompress2(handle, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), kPixelFormat,
                    &jpeg, &size, TJSAMP_444, kMapJpegQuality, TJFLAG_ACCURATEDCT);
    if (failed == 0)
        bytes = QByteArray(reinterpret_cast<const char*>(jpeg), qsizetype(size));
    tjFree(jpeg);
    tjDestroy(handle);
    if (failed != 0)
        return Result::failure(msg::kMemoryFailed, stringText(strings::kDetailMapImage), MessageIcon::Error);
    return Result::success();
}

} // namespace wl
