#pragma once
// Icons of the sample's layers and the picture of its picture slip, drawn with QPainter.
// Icons face screen-up (the replay turns them to their heading) on white, the transparent colour.
#include <QImage>
#include <QString>

namespace sample {

// The size the icons are designed at, the size of their pictures in the container.
constexpr int kIconFrameSize = 64;
// The size the replay draws them at.
constexpr int kIconDrawnSize = 20;

// frames > 1 draws an animation strip: that many frames side by side, each frameSize square. Empty
// for an unknown kind.
QImage paintIcon(const QString& kind, int frames, int frameSize = kIconFrameSize);

// The picture of a picture slip; empty for an unknown kind.
QImage paintSlipPicture(const QString& kind, int width, int height);

} // namespace sample
