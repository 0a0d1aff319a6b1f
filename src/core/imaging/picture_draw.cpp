/*
 * Paints decoded pictures one to one or fitted into a box, prepares icon images, builds the text
 * font and writes scaled images to files. Fitted drawing computes the target rectangle first,
 * scales the pixels to exactly that size, and only then removes the key colour or the alpha. Icon
 * images take the one-to-one path onto a white canvas. Fonts are sized in pixels and measured
 * against an image, so both steps belong together wherever text is laid out for a map.
 */
#include "imaging/picture_draw.h"

#include "model/file_writer.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <cmath>

namespace wl {

bool renderPicture(const Picture& picture, QPainter& painter, int w, int h) {
    if (!picture.hasImage() || w <= 0 || h <= 0)
        return false;
    const QImage& image = picture.image();
    // The source is cut, not scaled: a 40 x 20 picture on a 32 x 32 surface gives a 32 x 20
    // source, and rows 20 to 31 keep what was there.
    const QRect source(0, 0, std::min(w, image.width()), std::min(h, image.height()));
    painter.drawImage(QPoint(0, 0), image, source);
    return true;
}

QRect fitRect(int imageWidth, int imageHeight, const QRect& box) {
    const int boxW = box.width();
    const int boxH = box.height();
    if (imageWidth <= 0 || imageHeight <= 0)
        return QRect(box.left() + boxW / 2, box.top() + boxH / 2, 0, 0);
    // Both sides must be strictly smaller. An image as wide as the box goes on to the scaling
    // below, which keeps its size anyway: 100 x 50 in 100 x 100 has rw = 1 and stays 100 x 50.
    if (imageWidth < boxW && imageHeight < boxH)
        return QRect(box.left() + (boxW - imageWidth) / 2, box.top() + (boxH - imageHeight) / 2, imageWidth,
                     imageHeight);
    const float rh = static_cast<float>(boxH) / static_cast<float>(imageHeight);
    const float rw = static_cast<float>(boxW) / static_cast<float>(imageWidth);
    // The smaller ratio wins, so neither side leaves the box. For 400 x 300 in 100 x 100, rh is
    // 0.333 and rw 0.25: the width fills the box, the height is 75 and the top offset is 25 / 2 =
    // 12.
    if (rh > rw) {
        // Truncation can reach 0 for a very flat image: 1000 x 5 in 100 x 100 gives 0.5 and so
        // height 0, which drawPictureFitted treats as nothing to draw.
        const int height = static_cast<int>(static_cast<float>(imageHeight) * rw);
        return QRect(box.left(), box.top() + (boxH - height) / 2, boxW, height);
    }
    const int width = static_cast<int>(static_cast<float>(imageWidth) * rh);
    return QRect(box.left() + (boxW - width) / 2, box.top(), width, boxH);
}

QImage withoutKeyColour(const QImage& image, QRgb key) {
    QImage keyed = image.convertToFormat(QImage::Format_ARGB32);
    // The top byte of a QRgb is its alpha, so only red, green and blue are compared: key
    // 0xFF00FF00 also matches a pixel 0x8000FF00.
    const QRgb colour = key & 0x00FFFFFF;
    for (int y = 0; y < keyed.height(); ++y) {
        // The non-const scanLine detaches the copy, so the caller's image stays untouched even
        // when the conversion had nothing to change and shared its pixels.
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            row[x] = (row[x] & 0x00FFFFFF) == colour ? 0u : (row[x] | 0xFF000000);
    }
    return keyed;
}

QRect drawPictureFitted(QPainter& painter, const Picture& picture, QSize size, const QRect& box,
                        std::optional<QRgb> transparent, std::optional<QColor> outline) {
    if (!picture.hasImage())
        return QRect();
    // The size passed in, not the decoded image's own, sets the proportions; the image is then
    // stretched to this rectangle.
    const QRect drawn = fitRect(size.width(), size.height(), box);
    if (drawn.isEmpty())
        return QRect();
    const QImage& image = picture.image();
    QImage shown;
    if (transparent) {
        // Scaled pixel for pixel, so that the key colour is not blended into its neighbours.
        shown =
            withoutKeyColour(image.size() == drawn.size() ? image : image.scaled(drawn.size()), *transparent);
    } else {
        const QImage scaled = image.size() == drawn.size() ? image
                                                           : image.scaled(drawn.size(), Qt::IgnoreAspectRatio,
                                                                          Qt::SmoothTransformation);
        // Without alpha the picture replaces what lies beneath it instead of blending with it.
        shown = scaled.convertToFormat(QImage::Format_RGB32);
    }
    painter.save();
    // The caller's painter may carry another mode or opacity; restore() below gives both back,
    // with the pen, brush and hints.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    painter.drawImage(drawn.topLeft(), shown);
    if (outline) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A pen of width 0 is cosmetic: it stays one pixel wide under any scaling of the painter.
        painter.setPen(QPen(*outline, 0));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen covers one column and row beyond the rectangle's size: this frame runs
        // from one pixel before the picture to one pixel after it on every side.
        painter.drawRect(QRect(drawn.left() - 1, drawn.top() - 1, drawn.width() + 1, drawn.height() + 1));
    }
    painter.restore();
    return drawn;
}

Result makeIconImage(const Picture& picture, int imageWidth, int imageHeight, QImage& icon) {
    // Cleared before any check, so that no early return leaves the caller's former image in place.
    icon = QImage();
    // Tested before the limits, so 0 x 5000 succeeds with a null image instead of being refused as
    // too large.
    if (imageWidth == 0 || imageHeight == 0)
        return Result::success();
    if (imageWidth < 0 || imageHeight < 0 || imageWidth > kMaxIconImageWidth ||
        imageHeight > kMaxIconImageHeight)
        return Result::failure(msg::kSizeTooLarge,
                               stringText(strings::kDetailIconSizeLimit)
                                       .arg(imageWidth)
                                       .arg(imageHeight)
                                       .arg(kMaxIconImageWidth)
                                       .arg(kMaxIconImageHeight) +
                                   QLatin1Char('\n'),
                               MessageIcon::Error);
    QImage made(imageWidth, imageHeight, QImage::Format_ARGB32);
    if (made.isNull())
        return Result::failure(msg::kMemoryFailed, QString(), MessageIcon::Error);
    // A new QImage has uninitialised pixels and renderPicture may cover only some of them, or
    // none: a picture without an image gives a plain white icon and still succeeds.
    made.fill(Qt::white);
    {
        // The inner block ends the painter before the image is moved out from under it.
        QPainter painter(&made);
        renderPicture(picture, painter, imageWidth, imageHeight);
    }
    icon = std::move(made);
    return Result::success();
}

namespace {

// Japanese faces tried after the requested one, so that kana and kanji never come out as boxes.
const QStringList& japaneseFallbacks() {
    static const QStringList faces = {QStringLiteral("IPAGothic"),        QStringLiteral("IPAPGothic"),
                                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                                      QStringLiteral("VL Gothic"),        QStringLiteral("TakaoGothic")};
    return faces;
}

QString clippedFace(const QString& face) {
    const QString wanted = face.isEmpty() ? QString::fromLatin1(kDefaultFontFace) : face;
    // A face that CP932 cannot express has no byte length to cut by and is used whole.
    const auto bytes = toCp932(wanted);
    if (!bytes)
        return wanted;
    // The limit counts bytes, not characters: a kanji takes two in CP932, so a face of 20 kanji is
    // 40 bytes and is cut.
    return fromCp932(clipCp932(*bytes, 31));
}

} // namespace

QFont makeFont(const QString& face, int pointSize, bool bold, int dpiY) {
    QFont font = QGuiApplication::instance() ? QGuiApplication::font() : QFont();
    const QString family = clippedFace(face);
    QStringList families{family};
    for (const QString& fallback : japaneseFallbacks())
        if (fallback != family)
            families << fallback;
    font.setFamilies(families);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // 10 points at 96 dpi are 13.33 and give 13 pixels. The floor of 1 below is needed because Qt
    // rejects a pixel size of 0 or less.
    const long pixels = std::lround(static_cast<double>(pointSize) * dpiY / 72.0);
    font.setPixelSize(static_cast<int>(std::max(1L, pixels)));
    return font;
}

QFontMetrics mapFontMetrics(const QFont& font) {
    static const QImage mapPixels(1, 1, QImage::Format_RGB32);
    return QFontMetrics(font, &mapPixels);
}

Result encodeImageFile(const QImage& image, int w, int h, const QString& format, const QString& path) {
    // Qt lists its formats in lower case, and the comparisons below rely on that form too.
    const QByteArray fmt = format.toLower().toLatin1();
    if (image.isNull() || w <= 0 || h <= 0 || !QImageWriter::supportedImageFormats().contains(fmt))
        return Result::failure(msg::kMemoryFailed, QString(), MessageIcon::Error);
    QImage canvas(w, h, QImage::Format_ARGB32);
    if (canvas.isNull())
        return Result::failure(msg::kMemoryFailed, QString(), MessageIcon::Error);
    const bool keepsAlpha = fmt == "png" || fmt == "tiff" || fmt == "tif" || fmt == "webp";
    // The fill shows through wherever the image is transparent, so it must come before the
    // drawing; white stands in for alpha the format cannot store.
    canvas.fill(keepsAlpha ? Qt::transparent : Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, w, h), image, image.rect());
    }
    const QImage encoded = keepsAlpha ? canvas : canvas.convertToFormat(QImage::Format_RGB32);
    // An encoder failure is passed to writeFile as false, so it ends in the same save error as a
    // failed write.
    const FileWriteProblem written = writeFile(path, [&encoded, &fmt](QIODevice& out) {
        QImageWriter writer(&out, fmt);
        if (fmt == "jpeg" || fmt == "jpg")
            writer.setQuality(100);
        return writer.write(encoded);
    });
    if (written.failed())
        return written.asResult(msg::kSaveFailed);
    return Result::success();
}

} // namespace wl
