#pragma once
// Image files the user chooses for an icon: their format told from the name, and their picture with
// the transparent colour found in them. Pictures from files obey the same bounds as pictures read from
// documents: sized before they are decoded, within a largest size and the pixels left in the budget.
#include "imaging/picture_io.h"
#include "model/records.h"
#include "text/result.h"

#include <QSize>
#include <QString>

namespace wl {

// The format of an image file by the text after the last "." of its name, in any case: "jpeg" (jpg,
// jpeg), "gif", "bmp", "png", "tiff" (tif, tiff), or the suffix itself for any other format the image
// library reads (webp, ico ...). Anything else, or no ".": empty, and problem (when given) is
// msg::kUnsupportedFileType with the information icon.
QString imageFormatFromPath(const QString& path, Result* problem = nullptr);

// The file filter of the icon's image chooser: the five usual formats together and one by one, then
// the other formats the image library reads.
QString imageFileFilter();

// A picture loaded from a file.
struct LoadedPicture {
    Picture picture;
    // In pixels; also given when the picture was refused for its size or the budget.
    QSize size;
    // The bytes the picture is saved as.
    qint64 dataSize = 0;
    PictureProblem problem = PictureProblem::None;

    bool ok() const { return picture.hasImage() && problem == PictureProblem::None; }
};

// loadPictureFile: the whole file kept as the picture's bytes and decoded within largest and
// pixelsLeft (decodeBoundedPicture); the data size is the file's size. A file that cannot be opened or
// read whole gives no picture and FileNotRead; an empty file, or bytes no reader recognises, give no
// picture and Undecodable.
LoadedPicture loadPictureFile(const QString& path, QSize largest, qint64 pixelsLeft);

// loadImageAsPicture: the file decoded within the same bounds and turned into an opaque picture with
// a transparent colour (transparent is read and updated):
// - png: the colour the file names (readPngTransparentColor) is remembered.
// - An image with alpha, unless skipAlpha (BMPs, whose colour findBmpTransparentColor gives): the first
//   fully transparent pixel's colour becomes the transparent colour, replaced by the PNG's colour when
//   that is known and differs; every fully transparent pixel takes that colour, so all of them drop
//   out when drawn. Partly transparent pixels are laid over the colour of the top-left pixel.
//   With skipAlpha the alpha is ignored and every pixel keeps its colour.
// - Still no transparent colour: the picture is re-encoded as JPEG at quality 100 and keeps those
//   bytes. Otherwise it is made from the pixels (saved as BMP).
LoadedPicture loadImageAsPicture(const QString& path, const QString& format, bool skipAlpha,
                                 Colour& transparent, QSize largest, qint64 pixelsLeft);

// The message of a picture file that was not loaded within largest (pictureRefusal): the picture named
// by the file's name, or by its path when the file could not be read at all.
Result pictureFileRefusal(const QString& path, const LoadedPicture& loaded, QSize largest);

// An image file chosen for a layer's icon, loaded as the icon editor loads it.
struct IconImageFile {
    LoadedPicture loaded;
    // The colour found for the picture; none when it names none (the editor then takes white).
    Colour transparent = kNoColour;
    // A BMP the colour reader could not read (msg::kBitmapInfoFailed): told first, the load goes on.
    Result colourProblem;
    // Why no picture was loaded: the file's type (msg::kUnsupportedFileType), an image beyond 1500 x 150
    // (iconImageSizeRefusal), pictureFileRefusal, or msg::kMemoryFailed for pixels that could not be
    // encoded again; a quiet failure when colourProblem already said that the file cannot be read;
    // success when a picture was loaded.
    Result refusal;
};

// loadIconImageFile: the format from the name (imageFormatFromPath); for a BMP its colour
// (findBmpTransparentColor); a JPEG kept with its own bytes (loadPictureFile), anything else through
// loadImageAsPicture (alpha ignored for a BMP); within 1500 x 150 and pixelsLeft.
IconImageFile loadIconImageFile(const QString& path, qint64 pixelsLeft);

} // namespace wl
