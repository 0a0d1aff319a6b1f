/*
 * Runs ffprobe and ffmpeg as child processes and turns what they print into values a test can
 * compare. probeVideo and decodedFrame both go through runTool and parse its output only when the
 * tool reported success. meanAbsoluteDifference works on pictures already in memory, and
 * writeFakeEncoder needs neither tool, since it writes a shell script. Calls share no state.
 */
#include "support/video_probe.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>

namespace wl::test {
namespace {

// Blocks until the tool ends, for at most 120 seconds. A tool that cannot start, runs too long,
// crashes or exits with a nonzero code leaves ok false. Whatever reached stdout is returned even
// then, so callers must look at ok first.
QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok) {
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    return process.readAllStandardOutput();
}

} // namespace

bool haveFfmpegTools() {
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty();
}

std::optional<VideoFacts> probeVideo(const QString& path) {
    bool ok = false;
    const QByteArray json =
        runTool(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"),
                 QStringLiteral("-select_streams"), QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=nb_read_frames,width,height:format=duration"), QStringLiteral("-of"),
                 QStringLiteral("json"), path},
                &ok);
    if (!ok)
        return std::nullopt;
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    // When the streams array is empty, first() gives an undefined value and toObject an empty
    // object, so frames and size read as 0 instead of the probe failing.
    const QJsonObject stream = root.value(QStringLiteral("streams")).toArray().first().toObject();
    VideoFacts facts;
    // ffprobe writes this count and the duration as JSON strings but width and height as numbers,
    // hence the detour through toString here.
    facts.frames = stream.value(QStringLiteral("nb_read_frames")).toString().toInt();
    facts.size =
        QSize(stream.value(QStringLiteral("width")).toInt(), stream.value(QStringLiteral("height")).toInt());
    facts.seconds = root.value(QStringLiteral("format"))
                        .toObject()
                        .value(QStringLiteral("duration"))
                        .toString()
                        .toDouble();
    return facts;
}

// The select filter lets through only the frame whose number equals index, and the PNG arrives on
// stdout, so no temporary file is needed. The backslash keeps the comma inside eq() from ending
// the filter.
QImage decodedFrame(const QString& path, int index) {
    // Converted back with exact rounding: the library's quick default conversion
    // darkens every value by one or two.
    const QString filter =
        QStringLiteral("select=eq(n\\,%1),scale=flags=accurate_rnd+full_chroma_int,format=rgb24").arg(index);
    bool ok = false;
    const QByteArray png = runTool(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-vf"),
         filter, QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-c:v"),
         QStringLiteral("png"), QStringLiteral("-f"), QStringLiteral("image2pipe"), QStringLiteral("pipe:1")},
        &ok);
    if (!ok)
        return {};
    // Output that is no PNG, even an empty one, gives a null image, which stays null through the
    // conversion.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

double meanAbsoluteDifference(const QImage& a, const QImage& b) {
    // Two null images have equal sizes, so the second check is what prevents a division by zero
    // below.
    if (a.size() != b.size() || a.isNull())
        return -1.0;
    // One 32-bit layout for both lets the scan lines be read as QRgb.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0.0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            sum += std::abs(qRed(p[column]) - qRed(q[column])) +
                   std::abs(qGreen(p[column]) - qGreen(q[column])) +
                   std::abs(qBlue(p[column]) - qBlue(q[column]));
        }
    }
    // Three values per pixel: in a 2 x 1 picture where a single red value differs by 30, the
    // result is 30 / (3 * 2 * 1) = 5.
    return sum / (3.0 * x.width() * x.height());
}

bool writeFakeEncoder(const QString& path, const QStringList& encoders, const QByteArray& body) {
    // Only the second argument is tested, so the caller must pass exactly one argument before
    // -encoders. The names land inside single quotes in the script and must not contain one.
    QByteArray script = "#!/bin/sh\nif [ \"$2\" = -encoders ]; then\n";
    for (const QString& encoder : encoders)
        script += " echo ' V....D " + encoder.toLatin1() + "   an encoder'\n";
    // The exit keeps a listing request from running body as well.
    script += " exit 0\nfi\n" + body + "\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
        return false;
    file.close();
    return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace wl::test
