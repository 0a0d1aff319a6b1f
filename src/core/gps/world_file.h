#pragma once
// The side files of a map picture: its world file (six numbers A D B E C F, one a line, for the
// centres of the pixels), and its projection from a .prj (WKT of any dialect, or a PROJ string) or a
// GDAL-style .aux.xml (its SRS element). Each is read only when it is a regular file, within a size
// limit.
#include "text/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>

namespace wl {

// The numbers of a world file's text (name is how the detail names it). Blank lines are passed over;
// a line that is no number, fewer than six numbers or a seventh is refused (msg::kWrongFileFormat)
// naming the line, as are numbers that do not tell pixels apart (A*E - B*D = 0).
Result parseWorldFile(const QByteArray& text, const QString& name, std::array<double, 6>& numbers);

// Where a world file of picturePath would be, in the order looked at: the picture's extension's
// short (.pgw, .jgw, .tfw ...) and long (.pngw, .jpgw ...) forms, then .wld, each in lower and upper
// case.
QStringList worldFileCandidates(const QString& picturePath);

// Where its projection would be: NAME.prj (both cases), then PICTURE.aux.xml.
QStringList projectionCandidates(const QString& picturePath);

// The bytes of a side file, refused past limit bytes (or when it is not a regular file).
Result readSideFile(const QString& path, qint64 limit, QByteArray& bytes);

// The projection a .prj or .aux.xml gives as text PROJ reads (empty when an .aux.xml holds no SRS);
// an .aux.xml that is no XML is refused naming the line.
Result projectionText(const QString& path, const QByteArray& bytes, QString& crsText);

} // namespace wl
