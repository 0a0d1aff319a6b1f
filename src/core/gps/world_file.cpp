/*
 * Finds, reads and interprets the small files that lie beside a map picture and place it on the
 * globe. The candidate functions only build paths, in order of preference, without looking at the
 * disk. A path that exists goes through readSideFile, which bounds its size, and the bytes then go
 * to parseWorldFile or projectionText. Malformed content comes back as a failure whose detail
 * names the file.
 */
#include "gps/world_file.h"

#include "gps/input_file.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>

namespace wl {
namespace {

Result refused(const QString& detail) {
    return Result::failure(msg::kWrongFileFormat, detail + QLatin1Char('\n'));
}

// A line as the detail shows it: its start only.
QString shown(const QByteArray& line) {
    constexpr int kShownChars = 40;
    const QString text = QString::fromUtf8(line).simplified();
    return text.size() > kShownChars ? stringText(strings::kGpsClippedValue).arg(text.left(kShownChars))
                                     : text;
}

// The picture's path without its last extension, and that extension.
QString stem(const QString& picturePath) {
    const QFileInfo info(picturePath);
    const QString suffix = info.suffix();
    // The extra 1 is the dot: "map.v2.png" gives "map.v2", while a path without an extension is
    // returned whole.
    return suffix.isEmpty() ? picturePath : picturePath.left(picturePath.size() - suffix.size() - 1);
}

void addBothCases(QStringList& names, const QString& base, const QString& suffix) {
    // The duplicate test matters for a two-letter extension, whose short and long forms are the
    // same: "ab" gives "abw" both times.
    for (const QString& s : {suffix.toLower(), suffix.toUpper()})
        if (const QString name = base + QLatin1Char('.') + s; !names.contains(name))
            names << name;
}

} // namespace

Result parseWorldFile(const QByteArray& text, const QString& name, std::array<double, 6>& numbers) {
    // The numbers are gathered here and copied out only at the end, so a refused file leaves the
    // caller's array untouched.
    std::array<double, 6> read{};
    std::size_t count = 0;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i].trimmed();
        // A UTF-8 byte order mark would otherwise make the first number unreadable.
        if (i == 0 && line.startsWith("\xEF\xBB\xBF"))
            line = line.mid(3).trimmed();
        if (line.isEmpty())
            continue;
        // Blank lines are skipped but still counted, so the number matches what a text editor
        // shows.
        const int lineNumber = int(i + 1);
        if (count == read.size())
            return refused(
                stringText(strings::kGeorefWorldFileExtra).arg(name).arg(lineNumber).arg(shown(line)));
        bool ok = false;
        const double value = QString::fromLatin1(line).toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return refused(
                stringText(strings::kGeorefWorldFileNotNumber).arg(name).arg(lineNumber).arg(shown(line)));
        read[count++] = value;
    }
    if (count < read.size())
        return refused(stringText(strings::kGeorefWorldFileShort).arg(name).arg(count));
    // In the stored order A D B E this is A*E - B*D. A north-up picture with 0.5, 0, 0, -0.5 gives
    // -0.25; zero would put different pixels on the same spot. Huge values can overflow here
    // though each is finite.
    const double determinant = read[0] * read[3] - read[2] * read[1];
    if (!std::isfinite(determinant) || determinant == 0)
        return refused(stringText(strings::kGeorefWorldFileSingular).arg(name));
    numbers = read;
    return Result::success();
}

QStringList worldFileCandidates(const QString& picturePath) {
    const QString base = stem(picturePath);
    const QString suffix = QFileInfo(picturePath).suffix();
    QStringList names;
    // The short form takes the first and last letters: "jpeg" gives "jgw", then the long form
    // "jpegw". A one-letter extension gets only the .wld names.
    if (suffix.size() >= 2) {
        addBothCases(names, base, suffix.left(1) + suffix.right(1) + QLatin1Char('w'));
        addBothCases(names, base, suffix + QLatin1Char('w'));
    }
    addBothCases(names, base, QStringLiteral("wld"));
    return names;
}

QStringList projectionCandidates(const QString& picturePath) {
    QStringList names;
    addBothCases(names, stem(picturePath), QStringLiteral("prj"));
    // Here the suffix is added to the whole picture name, extension included: map.png.aux.xml, but
    // map.prj above.
    addBothCases(names, picturePath, QStringLiteral("aux.xml"));
    return names;
}

Result readSideFile(const QString& path, qint64 limit, QByteArray& bytes) {
    QFile file;
    if (Result opened = openInputFile(path, file); !opened)
        return opened;
    const QString shownPath = QFileInfo(path).fileName();
    if (file.size() > limit)
        return refused(stringText(strings::kGeorefSideFileTooLarge).arg(shownPath).arg(limit));
    // One byte past the limit is asked for, so a file that has grown since its size was checked is
    // still noticed.
    bytes = file.read(limit + 1);
    if (bytes.size() > limit)
        return refused(stringText(strings::kGeorefSideFileTooLarge).arg(shownPath).arg(limit));
    // read() returns only bytes and cannot report a failure itself, so the file's error state has
    // to be asked.
    if (file.error() != QFileDevice::NoError)
        return Result::failure(msg::kOpenFailed,
                               path + QLatin1Char('\n') +
                                   stringText(strings::kGpsReadFailed).arg(file.errorString()) +
                                   QLatin1Char('\n'));
    return Result::success();
}

Result projectionText(const QString& path, const QByteArray& bytes, QString& crsText) {
    crsText.clear();
    if (!path.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)) {
        crsText = QString::fromUtf8(bytes).trimmed();
        return Result::success();
    }
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        // The first SRS element at any depth wins and reading stops there, so faults further down
        // go unnoticed. An element nested inside SRS makes readElementText raise an error, which
        // is refused below.
        if (xml.isStartElement() && xml.name() == QLatin1String("SRS")) {
            crsText = xml.readElementText().trimmed();
            break;
        }
    }
    if (xml.hasError())
        return refused(stringText(strings::kGeorefAuxXmlMalformed)
                           .arg(QFileInfo(path).fileName())
                           .arg(xml.lineNumber())
                           .arg(xml.errorString()));
    return Result::success();
}

} // namespace wl
