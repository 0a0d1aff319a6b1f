#pragma once
// Slips kept as images, as labels are: a slip is laid out and drawn once and copied on every paint
// until its text, style or size changes. What is copied is exactly what drawing it would give: the
// image holds only the pixels that do not depend on what lies under the slip; the few that do (the
// antialiased corners of a rounded frame) are drawn live on each paint, without the text. A slip
// whose drawing reaches past its rectangle, whose text touches those pixels, that has a picture or
// no frame, or that is very large is not kept: the caller draws it itself.
#include "model/records.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <functional>

class QPainter;

namespace wl {

class SlipImages {
public:
    // Draws a slip into r; withText false draws its box only.
    using Draw = std::function<void(QPainter& painter, const QRect& r, bool withText)>;

    // Slips larger than this (in pixels) are drawn each time rather than kept.
    static constexpr int kMaxPixels = 320 * 240;

    // Paints slip (record) into r through its image, made with draw at the second paint of the same
    // slip. False when the slip is not (yet) kept as an image: nothing was painted.
    bool paint(QPainter& painter, int slip, const SlipRecord& record, const QRect& r, const Draw& draw);

    // One paint ended. Every kSweepPaints paints the images of slips not painted in the last
    // kSweepPaints paints are let go (slips of nodes long gone); one is made again when it shows.
    void endPaint();
    static constexpr int kSweepPaints = 64;
    qsizetype count() const { return entries_.size(); }

private:
    struct Entry {
        QByteArray text;
        TextStyle style{};
        QSize size;
        QImage::Format format = QImage::Format_Invalid; // of the device drawn for
        bool pending = false;                           // painted once: the image is made at the next paint
        bool usable = false;
        QImage image; // ARGB32 premultiplied: opaque where the pixel is the slip's own, clear elsewhere
        QRegion live; // pixels drawn live, relative to the slip's top left
        qint64 lastPaint = 0;
    };
    static bool keepable(const SlipRecord& record, QSize size);
    static Entry make(const SlipRecord& record, QSize size, QImage::Format format, const Draw& draw);

    QHash<int, Entry> entries_;
    qint64 paints_ = 0;
};

} // namespace wl
