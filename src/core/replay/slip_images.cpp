#include "replay/slip_images.h"

#include <QPaintEngine>
#include <QPainter>
#include <array>
#include <cstring>

namespace wl {
namespace {

// Room around the slip in which drawing past its rectangle is looked for.
constexpr int kRoom = 6;

QByteArray textOf(const SlipRecord& record) {
    return QByteArray(record.text, static_cast<qsizetype>(qstrnlen(record.text, sizeof record.text)));
}

// The slip (or its box) drawn over a plain ground, its rectangle at (kRoom, kRoom).
QImage drawnOver(QRgb ground, QSize size, QImage::Format format, bool withText,
                 const SlipImages::Draw& draw) {
    QImage image(size + QSize(2 * kRoom, 2 * kRoom), format);
    image.fill(ground);
    QPainter painter(&image);
    draw(painter, QRect(QPoint(kRoom, kRoom), size), withText);
    return image;
}

// Text is drawn as the device draws it (an opaque device may draw it with subpixel smoothing).
QImage::Format formatOf(QPainter& painter) {
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (device && device->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied)
            return format;
    }
    return QImage::Format_ARGB32_Premultiplied;
}

} // namespace

bool SlipImages::keepable(const SlipRecord& record, QSize size) {
    return record.hasPicture == 0 && record.style.frameWidth != 0 && !size.isEmpty() &&
           qint64(size.width()) * size.height() <= kMaxPixels;
}

SlipImages::Entry SlipImages::make(const SlipRecord& record, QSize size, QImage::Format format,
                                   const Draw& draw) {
    Entry entry;
    entry.format = format;
    entry.text = textOf(record);
    entry.style = record.style;
    entry.size = size;
    // Three grounds tell the pixels that depend on what lies under the slip from those that do not.
    constexpr std::array<QRgb, 3> grounds{0xFF000000u, 0xFFFFFFFFu, 0xFF7F3FBFu};
    std::array<QImage, 3> whole;
    std::array<QImage, 3> box;
    for (size_t g = 0; g < grounds.size(); ++g) {
        whole[g] = drawnOver(grounds[g], size, format, true, draw);
        box[g] = drawnOver(grounds[g], size, format, false, draw);
    }
    const QRect inside(QPoint(kRoom, kRoom), size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QRegion live;
    for (int y = 0; y < whole[0].height(); ++y) {
        for (int x = 0; x < whole[0].width(); ++x) {
            std::array<QRgb, 3> px{};
            for (size_t g = 0; g < grounds.size(); ++g)
                px[g] = reinterpret_cast<const QRgb*>(whole[g].constScanLine(y))[x];
            const bool own = px[0] == px[1] && px[1] == px[2];
            if (!inside.contains(x, y)) {
                for (size_t g = 0; g < grounds.size(); ++g)
                    if (px[g] != grounds[g])
                        return entry; // drawn past the rectangle
                continue;
            }
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - kRoom)) + (x - kRoom);
            if (own) {
                *out = px[0];
                continue;
            }
            // Drawn live without the text: the text must leave the pixel as the box alone leaves it.
            for (size_t g = 0; g < grounds.size(); ++g)
                if (px[g] != reinterpret_cast<const QRgb*>(box[g].constScanLine(y))[x])
                    return entry;
            *out = 0;
            live += QRect(x - kRoom, y - kRoom, 1, 1);
        }
    }
    entry.image = image;
    entry.live = live;
    entry.usable = true;
    return entry;
}

bool SlipImages::paint(QPainter& painter, int slip, const SlipRecord& record, const QRect& r,
                       const Draw& draw) {
    if (!keepable(record, r.size())) {
        entries_.remove(slip);
        return false;
    }
    const QImage::Format format = formatOf(painter);
    Entry& entry = entries_[slip];
    const bool same = entry.size == r.size() && entry.format == format &&
                      std::memcmp(&entry.style, &record.style, sizeof record.style) == 0 &&
                      entry.text == textOf(record);
    if (!same) {
        // A slip drawn once (a picture written to a file) is not worth its image: it is made at the
        // second paint of the same slip.
        entry = Entry{};
        entry.text = textOf(record);
        entry.style = record.style;
        entry.size = r.size();
        entry.format = format;
        entry.pending = true;
        entry.lastPaint = paints_;
        return false;
    }
    if (entry.pending)
        entry = make(record, r.size(), format, draw);
    entry.lastPaint = paints_;
    if (!entry.usable)
        return false;
    if (!entry.live.isEmpty()) {
        painter.save();
        painter.setClipRegion(entry.live.translated(r.topLeft()), Qt::IntersectClip);
        draw(painter, r, false);
        painter.restore();
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(1.0);
    painter.drawImage(r.topLeft(), entry.image);
    painter.restore();
    return true;
}

void SlipImages::endPaint() {
    if (++paints_ % kSweepPaints != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();)
        it = it->lastPaint < paints_ - kSweepPaints ? entries_.erase(it) : std::next(it);
}

} // namespace wl
