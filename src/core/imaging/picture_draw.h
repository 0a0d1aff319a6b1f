#pragma once
// Drawing pictures into surfaces, preparing layer icon images, the text font and image encoding.
#include "imaging/picture.h"
#include "text/result.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRect>
#include <QString>
#include <optional>

class QPainter;

namespace wl {

// Largest prepared icon image a layer may have (all animation frames side by side).
constexpr int kMaxIconImageWidth = 1500;
constexpr int kMaxIconImageHeight = 150;

// Draws the picture one to one at (0, 0), clipped to w x h: a larger picture shows its top-left
// w x h pixels, a smaller one covers only its own size and leaves the rest of the surface as it was.
// False when the picture has no decoded image or the size is empty.
bool renderPicture(const Picture& picture, QPainter& painter, int w, int h);

// Where an image of imageWidth x imageHeight goes inside box: centred at its own size when smaller
// in both directions, else scaled to fit keeping its aspect ratio (single-precision ratios, sizes
// and centring offsets truncated toward zero). An image without area gives an empty rectangle at
// the box centre.
QRect fitRect(int imageWidth, int imageHeight, const QRect& box);

// A copy of image as Format_ARGB32 in which every pixel of colour key (alpha ignored) is transparent
// and every other pixel opaque.
QImage withoutKeyColour(const QImage& image, QRgb key);

// Draws the whole picture, upright, into fitRect(size, box): scaled pixel for pixel with the pixels
// of colour transparent left out, or without one opaque and area-averaged. With outline, a one-pixel
// frame of that colour is drawn one pixel outside the picture. Returns the rectangle the picture
// occupies; an empty rectangle, with nothing drawn, when the picture has no decoded image or the
// fitted rectangle has no area.
QRect drawPictureFitted(QPainter& painter, const Picture& picture, QSize size, const QRect& box,
                        std::optional<QRgb> transparent, std::optional<QColor> outline);

// A layer's icon image: an opaque Format_ARGB32 image of exactly imageWidth x imageHeight, white,
// with picture rendered one to one from its top-left corner (a larger picture is cut at the right and
// bottom, a smaller one leaves white around it). A size of 0 gives a null image and succeeds; a size
// above 1500 x 150 gives msg::kSizeTooLarge with the size and the limit, an image that cannot be
// allocated msg::kMemoryFailed; both leave a null image.
Result makeIconImage(const Picture& picture, int imageWidth, int imageHeight, QImage& icon);

// The font of every text the view draws: the face named (cut to 31 CP932 bytes; "Meiryo UI" when
// empty) falling back to an installed Japanese face; weight 700 or 400; character height
// round(points x dpiY / 72) pixels.
QFont makeFont(const QString& face, int pointSize, bool bold, int dpiY);

// The measures of a font as it is drawn into a picture of map pixels: taken against such a picture,
// not the screen, whose scale (a high-density desktop) would change where text breaks and how wide
// a slip or a label is.
QFontMetrics mapFontMetrics(const QFont& font);

// The face used when a style names none.
inline constexpr const char* kDefaultFontFace = "Meiryo UI";

// Scales image to w x h and writes it to path in format ("jpeg", "png", "bmp", "tiff"; any case). JPEG is
// written at quality 100; formats without alpha get white behind transparent pixels. The file is replaced
// only once it is complete, by the program's one file writer (model/file_writer.h). No encoder for the
// format or nothing to encode: msg::kMemoryFailed; the file cannot be written: msg::kSaveFailed with the
// cause and the path it names (the link when path goes through one another user planted in a shared
// folder) and a line break as detail. All with the error icon.
Result encodeImageFile(const QImage& image, int w, int h, const QString& format, const QString& path);

} // namespace wl
