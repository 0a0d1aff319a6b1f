#pragma once
// renderStylePreview: the preview of the label and slip style dialog, drawn into an image of the
// preview area from the style being edited. Label mode shows the sample layer's icon with its name
// placed at the label position; a text slip shows its text in its box; a picture slip shows its
// caption above or below the picture's rectangle.
#include "model/replay_state.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace wl {

struct StylePreviewInput {
    QSize area;              // the preview area
    int slip = -1;           // -1: label mode
    bool hasPicture = false; // slip mode
    int captionPlace = 0;    // picture slip: 0 none, 1 above, 2 below
    int labelPosition = 4;   // label mode
    int labelDistance = 50;  // label mode
    int sampleLayer = 0;     // label mode
    TextStyle style{};       // the style being edited
    QRect pictureRect;       // picture slip: where the picture was drawn last (preview pixels)
    int dpiY = 96;
};

// Null when the font could not be had (nothing is rendered for that change).
QImage renderStylePreview(const ReplayState& state, const StylePreviewInput& in);

// Label mode's box: the name's one-line extent centred at centre, enlarged by margin on every side.
QRect previewLabelBox(const QSize& textSize, QPoint centre, int margin);

} // namespace wl
