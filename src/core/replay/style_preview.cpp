/*
 * Paints a sample of a label or slip, in the style being edited, onto a white image and leaves the
 * caller's state alone. The sign of the slip index picks the branch: a negative one composes a
 * layer's icon and name, any other a slip. That branch only settles the text and its box; the
 * shared code after it draws frame and background first and the text last, since a filled box
 * would cover text drawn earlier.
 */
#include "replay/style_preview.h"

#include "imaging/picture_draw.h"
#include "model/colour.h"
#include "model/slip_attachment.h"
#include "replay/layer_labels.h"
#include "text/cp932.h"

#include <QFontMetrics>
#include <QPainter>

namespace wl {
namespace {

// The first animation frame of a layer's icon at its drawn size, its key colour left out.
QImage sampleIcon(const ReplayState& state, int layer) {
    if (layer < 0 || layer >= state.layerCount ||
        static_cast<std::size_t>(layer) >= state.layerIconImages.size())
        return QImage();
    const LayerRecord& record = state.layers[static_cast<std::size_t>(layer)];
    const QImage& icon = state.layerIconImages[static_cast<std::size_t>(layer)];
    // At least 1, so a record with a frame count of 0 does not divide by zero below.
    const int frames = std::max(1, static_cast<int>(record.frameCount));
    if (icon.isNull() || record.drawWidth == 0 || record.drawHeight == 0)
        return QImage();
    // Frames lie side by side, so the first is the left strip: a 128 pixel wide image with 4
    // frames gives 32 pixels.
    QImage first = icon.copy(0, 0, record.imageWidth / frames, record.imageHeight)
                       .convertToFormat(QImage::Format_ARGB32);
    if (record.transparentColor != kNoColour)
        first = withoutKeyColour(first, wl::qColourOf(record.transparentColor).rgb());
    return first.scaled(record.drawWidth, record.drawHeight);
}

// 0 is left and 2 is right; every other value is centred.
Qt::Alignment alignmentOf(int textAlign) {
    return textAlign == 0 ? Qt::AlignLeft : textAlign == 2 ? Qt::AlignRight : Qt::AlignHCenter;
}

} // namespace

// Halves are truncated: a 41 x 12 text at (100, 50) starts at (80, 44), and a margin of 3 makes
// the box 47 x 18 from (77, 41).
QRect previewLabelBox(const QSize& textSize, QPoint centre, int margin) {
    const QRect text(centre.x() - textSize.width() / 2, centre.y() - textSize.height() / 2, textSize.width(),
                     textSize.height());
    return text.adjusted(-margin, -margin, margin, margin);
}

QImage renderStylePreview(const ReplayState& state, const StylePreviewInput& in) {
    if (in.area.isEmpty())
        return QImage();
    const TextStyle& style = in.style;
    const QFont font = makeFont(fromCp932Field(style.fontFace, sizeof style.fontFace), style.fontPointSize,
                                style.fontBold != 0, in.dpiY);
    const QFontMetrics metrics = mapFontMetrics(font);
    QImage image(in.area, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    const QPoint centre(in.area.width() / 2, in.area.height() / 2);
    const bool labelMode = in.slip < 0;
    const bool pictureSlip = !labelMode && in.hasPicture;

    QString text;
    QRect box;
    if (labelMode) {
        const QImage icon = sampleIcon(state, in.sampleLayer);
        if (!icon.isNull())
            p.drawImage(centre - QPoint(icon.width() / 2, icon.height() / 2), icon);
        // A layer index out of range leaves the text empty, so the box shrinks to the margins
        // around a zero-width line.
        if (in.sampleLayer >= 0 && in.sampleLayer < state.layerCount) {
            const LayerRecord& layer = state.layers[static_cast<std::size_t>(in.sampleLayer)];
            text = fromCp932Field(layer.name, sizeof layer.name);
        }
        const QSize extent(metrics.horizontalAdvance(text), metrics.height());
        box = previewLabelBox(extent, centre + labelOffset(in.labelPosition, in.labelDistance), style.margin);
    } else if (in.slip < state.slipCount) {
        const SlipRecord& slip = state.slips[static_cast<std::size_t>(in.slip)];
        text = fromCp932Field(slip.text, sizeof slip.text);
        if (pictureSlip) {
            box = in.pictureRect;
        } else {
            // The slip's own style decides its measured size in the view; the preview measures with
            // the style being edited.
            ReplayState measured;
            // SlipTextSize takes the style from the state it is given, so a scratch state with the
            // slip's copy at index 0 carries the edited style.
            measured.slips.resize(1);
            measured.slips[0] = slip;
            measured.slips[0].style = style;
            measured.slipCount = 1;
            const QSize size = SlipTextSize(measured, 0, in.dpiY);
            box = previewLabelBox(size, centre, style.margin);
        }
    }

    p.setFont(font);
    const QColor back = wl::qColourOf(style.backColor);
    p.setPen(
        QPen(style.frameWidth ? wl::qColourOf(style.frameColor) : back, std::max<int>(style.frameWidth, 1)));
    p.setBrush(back);
    if (pictureSlip && !box.isEmpty()) {
        p.drawRect(box);
    } else if (!pictureSlip) {
        // Without a frame only a one-pixel outline in the background colour is drawn; the inside
        // stays unfilled, so a label's icon remains visible through it.
        if (style.frameWidth == 0) {
            p.setPen(QPen(back, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box);
        } else if (style.squareFrame) {
            p.drawRect(box);
        } else {
            p.setRenderHint(QPainter::Antialiasing);
            p.drawRoundedRect(box, 2.5, 2.5);
            p.setRenderHint(QPainter::Antialiasing, false);
        }
    }

    p.setPen(wl::qColourOf(style.textColor));
    if (!pictureSlip) {
        // The text gets 3 pixels more on each side than the box's margin leaves: with margin 5, a
        // box 60 wide holds 50 of measured text but offers 56.
        const QRect textRect =
            box.adjusted(style.margin - 3, style.margin, -(style.margin - 3), -style.margin);
        p.drawText(textRect,
                   static_cast<int>(alignmentOf(style.textAlign) | Qt::AlignTop |
                                    (style.wordWrap ? Qt::TextWordWrap : 0)),
                   text);
    } else if (!box.isEmpty() && in.captionPlace != 0) {
        // A fixed word gives the band's height, so it does not vary with the caption.
        const int h = metrics.boundingRect(QStringLiteral("Dummy")).height();
        // QRect's bottom is its last row, hence the + 1 below the box. Above, a top of 40 with
        // margin 4 and height 12 starts the band at 24 and leaves rows 36 to 39 free.
        const int top = in.captionPlace == 1 ? box.top() - style.margin - h : box.bottom() + 1 + style.margin;
        const QRect band(box.left(), top, box.width(), h);
        p.drawText(band, static_cast<int>(alignmentOf(style.textAlign) | Qt::AlignVCenter),
                   metrics.elidedText(text, Qt::ElideRight, band.width()));
    }
    return image;
}

} // namespace wl
