// The fast PNG writer: every pixel read back as written, with and without alpha, and a device that
// refuses the bytes reported as a failure.
#include "imaging/png_writer.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace wl {
namespace {

// Each channel follows from the pixel's position, so a shifted row or swapped channels show up in
// the comparison. The odd width matters for RGB888: 37 pixels take 111 bytes and QImage pads the
// row to 112, so padding must not reach the file.
QImage pattern(QImage::Format format) {
    QImage image(37, 23, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 7 % 256, y * 11 % 256, (x * y) % 256, (x + y) * 5 % 256));
    return image;
}

TEST(FastPng, ReadsBackPixelForPixel) {
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                        QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
        const QImage image = pattern(format);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(writeFastPng(image, buffer)) << format;
        QImage read;
        ASSERT_TRUE(read.loadFromData(bytes, "PNG")) << format;
        ASSERT_EQ(read.size(), image.size());
        EXPECT_EQ(read.hasAlphaChannel(), image.hasAlphaChannel()) << format;
        // The reader may choose another in-memory format than the one written, so both sides go to
        // one 32-bit format before comparing.
        const QImage::Format common = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        EXPECT_EQ(read.convertToFormat(common), image.convertToFormat(common)) << format;
    }
}

TEST(FastPng, RefusedBytesAndNullImagesFail) {
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));
    // Here the image is good and the device refuses; below, the device accepts and the image is
    // null, so each failure has one cause.
    EXPECT_FALSE(writeFastPng(pattern(QImage::Format_RGB32), readOnly));
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    EXPECT_FALSE(writeFastPng(QImage(), buffer));
}

} // namespace
} // namespace wl
