#include "imaging/png_writer.h"

#include <QIODevice>
#include <csetjmp>
#include <png.h>

namespace wl {
namespace {

struct Sink {
    QIODevice* device;
    const PngRowsWritten* rowsWritten;
    bool failed = false;
};

// Every 64 rows and the last.
constexpr int kRowsPerReport = 64;

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (sink->failed)
        return;
    if (sink->device->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        sink->failed = true;
}

void flushNothing(png_structp) {}

// Rows in libpng's byte order: 32-bit pixels whose bytes are B, G, R, A in memory (little-endian
// RGB32/ARGB32) are written with png_set_bgr, the fourth byte dropped for RGB.
QImage rowsFor(const QImage& image, bool alpha) {
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        return image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
}

// The libpng calls, apart so that nothing with a destructor lives in the frame that longjmp leaves.
bool encode(const QImage& rows, bool alpha, Sink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &sink, writeBytes, flushNothing);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(rows.width()), png_uint_32(rows.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN)
        png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < rows.height() && !sink.failed; ++y) {
        png_write_row(png, rows.constScanLine(y));
        if (*sink.rowsWritten && ((y + 1) % kRowsPerReport == 0 || y + 1 == rows.height()))
            (*sink.rowsWritten)(y + 1, rows.height());
    }
    if (!sink.failed)
        png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return !sink.failed;
}

} // namespace

bool writeFastPng(const QImage& image, QIODevice& device, const PngRowsWritten& rowsWritten) {
    if (image.isNull())
        return false;
    const bool alpha = image.hasAlphaChannel();
    const QImage rows = rowsFor(image, alpha);
    Sink sink{&device, &rowsWritten};
    return encode(rows, alpha, sink);
}

} // namespace wl
