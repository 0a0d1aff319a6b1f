/*
 * Turns a path into a bounded picture, and for icons into an opaque picture plus one transparent
 * colour. Control runs from the name's suffix to a route, then through a whole-file read and
 * decodeBoundedPicture. The route for everything but JPEG goes on to flatten alpha and re-encode
 * or keep raw pixels. Failures travel as a PictureProblem inside LoadedPicture and become a user
 * message only at the end, in loadIconImageFile. Apart from one list of suffixes built on first
 * use, nothing is kept between calls.
 */
#include "imaging/image_file.h"

#include "imaging/icon_editing.h"
#include "imaging/picture_draw.h"
#include "imaging/picture_refusal.h"
#include "imaging/transparent_colour.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace wl {
namespace {

// Files longer than this are not read: no picture a document may hold comes near it.
constexpr qint64 kLargestPictureFile = qint64(1) << 30;

// The five formats of the chooser, by suffix.
struct NamedFormat {
    const char* suffix;
    const char* format;
};
// The format names on the right are what loadIconImageFile and loadImageAsPicture compare against
// ("jpeg", "bmp", "png"), so renaming one here silently changes which route a file takes.
constexpr NamedFormat kUsualFormats[] = {{"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"gif", "gif"},  {"bmp", "bmp"},
                                         {"png", "png"},  {"tif", "tiff"},  {"tiff", "tiff"}};

bool isUsualSuffix(const QByteArray& suffix) {
    for (const NamedFormat& f : kUsualFormats)
        if (suffix == f.suffix)
            return true;
    return false;
}

// Formats whose files an icon is never taken from: vector formats and containers of other files are
// not pictures an icon is drawn from, and MNG and ICNS tell their size only by decoding, so the decoder
// refuses them.
bool isLeftOut(const QByteArray& suffix) {
    for (const char* format : {"svg", "svgz", "pdf", "mng", "icns"})
        if (suffix == format)
            return true;
    return false;
}

// Formats the library reads besides the usual five, less those left out.
QStringList otherReadableSuffixes() {
    // Built once, on the first call, because the plugin list is the same for each chooser and each
    // path check.
    static const QStringList suffixes = [] {
        QStringList found;
        for (const QByteArray& format : QImageReader::supportedImageFormats()) {
            const QByteArray lower = format.toLower();
            if (isUsualSuffix(lower) || isLeftOut(lower))
                continue;
            found << QString::fromLatin1(lower);
        }
        // Lowercasing can make two reported names equal, so duplicates go after the loop; sorting
        // keeps the filter text in a steady order.
        found.removeDuplicates();
        found.sort();
        return found;
    }();
    return suffixes;
}

// The whole file, or nothing with read false when it cannot be opened or read whole.
QByteArray fileBytes(const QString& path, bool* read) {
    QFile file(path);
    *read = false;
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 length = file.size();
    // An overlong file counts as read but yields no bytes, so decodeFile reports it as Undecodable
    // rather than FileNotRead. An empty file ends the same way: length 0, read true, no bytes.
    if (length > kLargestPictureFile) {
        *read = true;
        return {};
    }
    // A short read leaves read false, so a partly read file never reaches the decoder.
    QByteArray bytes = file.read(length);
    *read = bytes.size() == length;
    return bytes;
}

LoadedPicture decodeFile(const QString& path, QSize largest, qint64 pixelsLeft) {
    LoadedPicture loaded;
    bool read = false;
    const QByteArray bytes = fileBytes(path, &read);
    if (!read) {
        loaded.problem = PictureProblem::FileNotRead;
        return loaded;
    }
    // pixelsLeft is this function's own copy: the decoder lowers it, but the caller's budget stays
    // as it was and the caller has to subtract the pixels itself.
    const BoundedPicture bounded = decodeBoundedPicture(bytes, largest, pixelsLeft);
    // The size is copied before success is known, because the message for a picture that is too
    // large needs it.
    loaded.size = bounded.size;
    loaded.problem = bounded.problem;
    if (bounded.picture.hasImage()) {
        loaded.picture = bounded.picture;
        loaded.dataSize = bytes.size();
    } else if (loaded.problem == PictureProblem::None) {
        // Empty, too long to be a picture, or bytes no reader recognises.
        loaded.problem = PictureProblem::Undecodable;
    }
    return loaded;
}

QRgb opaque(QRgb colour) {
    return 0xFF000000 | (colour & 0x00FFFFFF);
}

// Colour holds red in its lowest byte while QRgb holds it in bits 16 to 23, so the channels are
// swapped: 0x0000FF becomes 0xFFFF0000, opaque red. colourOfRgb is the inverse and drops the
// alpha.
QRgb qRgbOfColour(Colour colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

Colour colourOfRgb(QRgb rgb) {
    return static_cast<Colour>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// Every pixel opaque: fully transparent ones take key (when given), partly transparent ones are laid
// over background, and with ignoreAlpha every pixel keeps its colour.
QImage flattened(const QImage& image, std::optional<QRgb> key, QRgb background, bool ignoreAlpha) {
    // Unpremultiplied ARGB32 gives direct access to each pixel as a QRgb with its colour unscaled
    // by alpha.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = row[x];
            const int a = qAlpha(p);
            if (ignoreAlpha || a == 255) {
                row[x] = opaque(p);
            } else if (a == 0 && key) {
                row[x] = opaque(*key);
            } else {
                const auto mix = [a](int over, int under) {
                    // Adding 127 rounds to the nearest value. With over 200, under 100 and a 128:
                    // (25600 + 12700 + 127) / 255 = 150. With a 0 the result is exactly the
                    // background.
                    return (over * a + under * (255 - a) + 127) / 255;
                };
                row[x] = qRgb(mix(qRed(p), qRed(background)), mix(qGreen(p), qGreen(background)),
                              mix(qBlue(p), qBlue(background)));
            }
        }
    }
    return out.convertToFormat(QImage::Format_RGB32);
}

std::optional<QRgb> firstFullyTransparent(const QImage& image) {
    if (!image.hasAlphaChannel())
        return std::nullopt;
    // The format must not be premultiplied: there a pixel with alpha 0 loses its colour, and that
    // hidden colour is what the caller wants. The scan goes row by row from the top left.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) == 0)
                return row[x];
    }
    return std::nullopt;
}

QByteArray jpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    // A failed write discards whatever reached the buffer, so callers see either a whole JPEG or
    // nothing.
    return writer.write(image) ? bytes : QByteArray();
}

} // namespace

QString imageFormatFromPath(const QString& path, Result* problem) {
    // Only the last path component is searched, so a dot in a folder name never counts.
    // "Photo.JPG" gives "jpeg"; "photo." has an empty suffix and is refused.
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QByteArray suffix = dot < 0 ? QByteArray() : name.mid(dot + 1).toLower().toLatin1();
    if (!suffix.isEmpty()) {
        for (const NamedFormat& f : kUsualFormats)
            if (suffix == f.suffix)
                return QString::fromLatin1(f.format);
        if (otherReadableSuffixes().contains(QString::fromLatin1(suffix)))
            return QString::fromLatin1(suffix);
    }
    // Written on failure only; on success the caller's Result keeps its earlier value.
    if (problem)
        *problem = Result::failure(msg::kUnsupportedFileType, QString(), MessageIcon::Information);
    return QString();
}

QString imageFileFilter() {
    QString filter = stringText(strings::kImageFileFilter);
    QStringList patterns;
    for (const QString& suffix : otherReadableSuffixes())
        patterns << QStringLiteral("*.") + suffix;
    if (!patterns.isEmpty())
        filter += QStringLiteral(";;") +
                  stringText(strings::kImageFileFilterOthers).arg(patterns.join(QLatin1Char(' ')));
    return filter;
}

Result pictureFileRefusal(const QString& path, const LoadedPicture& loaded, QSize largest) {
    const QString name = loaded.problem == PictureProblem::FileNotRead ? QDir::toNativeSeparators(path)
                                                                       : QFileInfo(path).fileName();
    return pictureRefusal(name, loaded.problem, loaded.size, largest);
}

LoadedPicture loadPictureFile(const QString& path, QSize largest, qint64 pixelsLeft) {
    return decodeFile(path, largest, pixelsLeft);
}

LoadedPicture loadImageAsPicture(const QString& path, const QString& format, bool skipAlpha,
                                 Colour& transparent, QSize largest, qint64 pixelsLeft) {
    // The PNG's named colour only competes with a fully transparent pixel found later. Without
    // such a pixel it is not used and transparent keeps the value it came with.
    std::optional<QRgb> pngColour;
    if (format == QLatin1String("png")) {
        const TransparentColourRead named = readPngTransparentColor(path);
        if (named.found && named.colour != kNoColour)
            pngColour = qRgbOfColour(named.colour);
    }
    LoadedPicture loaded = decodeFile(path, largest, pixelsLeft);
    if (!loaded.ok())
        return loaded;
    // A reference into loaded.picture: everything derived from it must be computed before
    // loaded.picture is reassigned below.
    const QImage& image = loaded.picture.image();
    // The decoder refuses empty sizes, so pixel (0, 0) exists once ok() holds.
    const QRgb background = opaque(image.pixel(0, 0));
    std::optional<QRgb> key;
    if (!skipAlpha) {
        if (const std::optional<QRgb> clear = firstFullyTransparent(image)) {
            key = opaque(*clear);
            if (pngColour && *pngColour != *key)
                key = *pngColour;
            transparent = colourOfRgb(*key);
        }
    }
    const QImage pixels = flattened(image, key, background, skipAlpha);
    // Pixels with a transparent colour are not sent through JPEG, whose losses would shift them
    // away from the exact key. A BMP may arrive here with its colour already set by the caller.
    if (transparent == kNoColour) {
        loaded.picture = pictureFromEncodedBytes(jpegBytes(pixels));
        loaded.dataSize = loaded.picture.bytes().size();
        // The problem stays None while the picture is emptied; loadIconImageFile recognises this
        // pair as a failed re-encoding.
        if (!loaded.picture.hasImage())
            loaded.picture = Picture();
        return loaded;
    }
    loaded.picture = Picture::fromImage(pixels);
    loaded.dataSize = pictureSavedSize(loaded.picture);
    return loaded;
}

IconImageFile loadIconImageFile(const QString& path, qint64 pixelsLeft) {
    IconImageFile file;
    const QString format = imageFormatFromPath(path, &file.refusal);
    if (format.isEmpty())
        return file;
    const bool bmp = format == QLatin1String("bmp");
    if (bmp) {
        // Must run before the load, which reads file.transparent to choose between JPEG bytes and
        // raw pixels.
        const TransparentColourRead read = findBmpTransparentColor(path);
        file.colourProblem = read.problem;
        if (read.found)
            file.transparent = read.colour;
    }
    const QSize largest(kMaxIconImageWidth, kMaxIconImageHeight);
    // The suffix chooses only the route; the decoder itself goes by the file's content.
    file.loaded = format == QLatin1String("jpeg")
                      ? loadPictureFile(path, largest, pixelsLeft)
                      : loadImageAsPicture(path, format, bmp, file.transparent, largest, pixelsLeft);
    if (file.loaded.ok())
        return file;
    // None without a picture can only come from re-encoding, since decodeFile replaces it with
    // Undecodable. The quiet failure needs both a colour problem and an unreadable or undecodable
    // file; a BMP over the pixel budget still gets its own message.
    const PictureProblem problem = file.loaded.problem;
    if (problem == PictureProblem::None) // decoded, but its pixels could not be encoded again
        file.refusal = Result::failure(msg::kMemoryFailed, QString(), MessageIcon::Error);
    else if (problem == PictureProblem::TooLarge)
        file.refusal = iconImageSizeRefusal(file.loaded.size);
    else if (file.colourProblem.ok() ||
             (problem != PictureProblem::FileNotRead && problem != PictureProblem::Undecodable))
        file.refusal = pictureFileRefusal(path, file.loaded, largest);
    else
        file.refusal = Result::quietFailure();
    return file;
}

} // namespace wl
