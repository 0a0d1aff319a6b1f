#include "imaging/picture_draw.h"

#include "model/replay_state.h"
#include "text/cp932.h"
#include "text/message.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <cmath>

namespace wl {

bool renderPicture(const Picture& picture, QPainter& painter, int w, int h) {
    if (!picture.hasImage() || w <= 0 || h <= 0)
        return false;
    const QImage& image = picture.image();
    const QRect source(0, 0, std::min(w, image.width()), std::min(h, image.height()));
    painter.drawImage(QPoint(0, 0), image, source);
    return true;
}

QRect fitRect(int imageWidth, int imageHeight, const QRect& box) {
    const int boxW = box.width();
    const int boxH = box.height();
    if (imageWidth <= 0 || imageHeight <= 0)
        return QRect(box.left() + boxW / 2, box.top() + boxH / 2, 0, 0);
    if (imageWidth < boxW && imageHeight < boxH)
        return QRect(box.left() + (boxW - imageWidth) / 2, box.top() + (boxH - imageHeight) / 2, imageWidth,
                     imageHeight);
    const float rh = static_cast<float>(boxH) / static_cast<float>(imageHeight);
    const float rw = static_cast<float>(boxW) / static_cast<float>(imageWidth);
    if (rh > rw) {
        const int height = static_cast<int>(static_cast<float>(imageHeight) * rw);
        return QRect(box.left(), box.top() + (boxH - height) / 2, boxW, height);
    }
    const int width = static_cast<int>(static_cast<float>(imageWidth) * rh);
    return QRect(box.left() + (boxW - width) / 2, box.top(), width, boxH);
}

bool prepareLayerIcon(ReplayState& state, int layer) {
    if (layer < 0 || layer >= static_cast<int>(state.layers.size()) ||
        layer >= static_cast<int>(state.layerIconImages.size()))
        return false;
    const LayerRecord& record = state.layers[layer];
    const int w = record.imageWidth;
    const int h = record.imageHeight;
    QImage& icon = state.layerIconImages[layer];
    if (w == 0 || h == 0) {
        icon = QImage();
        return true;
    }
    QImage made;
    if (w <= kMaxIconImageWidth && h <= kMaxIconImageHeight)
        made = QImage(w, h, QImage::Format_ARGB32);
    if (made.isNull()) {
        icon = QImage();
        showMessage(30001, nullptr, QString(), MessageIcon::Error);
        return false;
    }
    made.fill(Qt::white);
    if (layer < static_cast<int>(state.layerPictures.size())) {
        QPainter painter(&made);
        renderPicture(state.layerPictures[layer], painter, w, h);
    }
    icon = std::move(made);
    return true;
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
    const auto bytes = toCp932(wanted);
    if (!bytes)
        return wanted;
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
    const long pixels = std::lround(static_cast<double>(pointSize) * dpiY / 72.0);
    font.setPixelSize(static_cast<int>(std::max(1L, pixels)));
    return font;
}

bool encodeImageFile(const QImage& image, int w, int h, const QString& format, const QString& path) {
    const QByteArray fmt = format.toLower().toLatin1();
    if (image.isNull() || w <= 0 || h <= 0 || !QImageWriter::supportedImageFormats().contains(fmt)) {
        showMessage(30001, nullptr, QString(), MessageIcon::Error);
        return false;
    }
    QImage canvas(w, h, QImage::Format_ARGB32);
    if (canvas.isNull()) {
        showMessage(30001, nullptr, QString(), MessageIcon::Error);
        return false;
    }
    const bool keepsAlpha = fmt == "png" || fmt == "tiff" || fmt == "tif" || fmt == "webp";
    canvas.fill(keepsAlpha ? Qt::transparent : Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, w, h), image, image.rect());
    }
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QImageWriter writer(&file, fmt);
        if (fmt == "jpeg" || fmt == "jpg")
            writer.setQuality(100);
        written =
            writer.write(keepsAlpha ? canvas : canvas.convertToFormat(QImage::Format_RGB32)) && file.commit();
    }
    if (!written) {
        showMessage(30018, nullptr, path + QLatin1Char('\n'), MessageIcon::Error);
        return false;
    }
    return true;
}

} // namespace wl
