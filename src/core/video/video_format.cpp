/*
 * Translates an output path and picture settings into what ffmpeg needs: the format from the
 * suffix, the encoder to look for, and a full argument list for each run. encoderRuns puts the
 * shared raw input first, then the format's own options, then the output file, because ffmpeg
 * applies options to the file named after them. MP4 and WebM take one run; a GIF takes two, the
 * first leaving the palette that the second reads, so the runs must be carried out in list order.
 */
#include "video/video_format.h"

#include <QFileInfo>

namespace wl {

std::optional<VideoFormat> videoFormatOfPath(const QString& path) {
    // Only the text after the last dot counts, in any case: "trip.v2.MP4" gives "mp4", while a
    // name without a dot gives nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp4"))
        return VideoFormat::Mp4;
    if (suffix == QLatin1String("webm"))
        return VideoFormat::WebM;
    if (suffix == QLatin1String("gif"))
        return VideoFormat::Gif;
    return std::nullopt;
}

QString videoEncoderName(VideoFormat format) {
    // The names are compared whole with ffmpeg's own listing and must match those after -c:v
    // below, or the check would vouch for an encoder the run does not use.
    switch (format) {
    case VideoFormat::Mp4:
        return QStringLiteral("libx264");
    case VideoFormat::WebM:
        return QStringLiteral("libvpx-vp9");
    case VideoFormat::Gif:
        return QStringLiteral("gif");
    }
    return QString();
}

const QStringList& videoPresets() {
    static const QStringList presets{
        QStringLiteral("ultrafast"), QStringLiteral("superfast"), QStringLiteral("veryfast"),
        QStringLiteral("faster"),    QStringLiteral("fast"),      QStringLiteral("medium"),
        QStringLiteral("slow"),      QStringLiteral("slower"),    QStringLiteral("veryslow")};
    return presets;
}

bool videoFormatTakesPreset(VideoFormat format) {
    return format == VideoFormat::Mp4;
}

namespace {

// The input: raw pictures as they lie in memory, from the standard input.
QStringList rawFramesIn(QSize size, int framesPerSecond) {
    // Raw video has no header, so pixel format, size and rate must stand before -i: 640x360 makes
    // ffmpeg cut the stream every 921600 bytes. bgra is how Format_RGB32 lies in little-endian
    // memory. -y is needed because exportVideo has already created the output file, and standard
    // input, carrying frames, cannot answer a question.
    return {QStringLiteral("-hide_banner"),
            QStringLiteral("-nostats"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-y"),
            QStringLiteral("-f"),
            QStringLiteral("rawvideo"),
            QStringLiteral("-pix_fmt"),
            QStringLiteral("bgra"),
            QStringLiteral("-video_size"),
            QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
            QStringLiteral("-framerate"),
            QString::number(framesPerSecond),
            QStringLiteral("-i"),
            QStringLiteral("pipe:0")};
}

// Players take HD pictures for BT.709: the colours are converted with that matrix and say so, so that
// they come back as they were drawn.
QStringList yuv420Bt709() {
    // The scale filter converts the colours and the options after it label the stream; the two
    // must agree. libx264 refuses odd widths or heights in yuv420p, so MP4 sizes have to be even.
    return {QStringLiteral("-vf"),
            QStringLiteral("scale=out_color_matrix=bt709:out_range=tv,format=yuv420p"),
            QStringLiteral("-colorspace"),
            QStringLiteral("bt709"),
            QStringLiteral("-color_primaries"),
            QStringLiteral("bt709"),
            QStringLiteral("-color_trc"),
            QStringLiteral("bt709"),
            QStringLiteral("-color_range"),
            QStringLiteral("tv")};
}

QStringList mp4Arguments(const QString& preset) {
    // Map pictures are flat areas with fine lines and text: the animation tuning keeps them sharp.
    return QStringList{QStringLiteral("-an"),
                       QStringLiteral("-c:v"),
                       QStringLiteral("libx264"),
                       QStringLiteral("-preset"),
                       preset,
                       QStringLiteral("-tune"),
                       QStringLiteral("animation"),
                       QStringLiteral("-crf"),
                       QStringLiteral("18")} +
           yuv420Bt709() +
           QStringList{QStringLiteral("-movflags"), QStringLiteral("+faststart"), QStringLiteral("-f"),
                       QStringLiteral("mp4")};
}

QStringList webmArguments() {
    // A bitrate of 0 lets -crf alone set the quality; otherwise it would be capped by a target
    // rate.
    return QStringList{QStringLiteral("-an"),       QStringLiteral("-c:v"),      QStringLiteral("libvpx-vp9"),
                       QStringLiteral("-crf"),      QStringLiteral("30"),        QStringLiteral("-b:v"),
                       QStringLiteral("0"),         QStringLiteral("-deadline"), QStringLiteral("good"),
                       QStringLiteral("-cpu-used"), QStringLiteral("5"),         QStringLiteral("-row-mt"),
                       QStringLiteral("1")} +
           yuv420Bt709() + QStringList{QStringLiteral("-f"), QStringLiteral("webm")};
}

// The colours of every frame counted into one palette, written when the last frame came: the
// encoder keeps the counts, not the frames.
QStringList paletteArguments() {
    // -update 1 lets image2 write to one plain file name, where it otherwise expects a numbered
    // pattern.
    return {
        QStringLiteral("-an"),       QStringLiteral("-vf"),   QStringLiteral("palettegen=stats_mode=full"),
        QStringLiteral("-frames:v"), QStringLiteral("1"),     QStringLiteral("-update"),
        QStringLiteral("1"),         QStringLiteral("-c:v"),  QStringLiteral("png"),
        QStringLiteral("-f"),        QStringLiteral("image2")};
}

// Each frame mapped onto the palette, which comes as the second input; only the part of a frame that
// changed is dithered again.
QStringList gifArguments(const QString& palette) {
    // This -i follows the one for the raw frames, so the frames are input 0 and the palette input
    // 1, as the filter's labels say. -loop 0 repeats without end.
    return {QStringLiteral("-i"),
            palette,
            QStringLiteral("-an"),
            QStringLiteral("-filter_complex"),
            QStringLiteral("[0:v][1:v]paletteuse=diff_mode=rectangle"),
            QStringLiteral("-c:v"),
            QStringLiteral("gif"),
            QStringLiteral("-loop"),
            QStringLiteral("0"),
            QStringLiteral("-f"),
            QStringLiteral("gif")};
}

} // namespace

QList<EncoderRun> encoderRuns(VideoFormat format, QSize size, int framesPerSecond, const QString& output,
                              const QString& palette, const QString& preset) {
    const QStringList in = rawFramesIn(size, framesPerSecond);
    switch (format) {
    case VideoFormat::Mp4:
        return {EncoderRun{in + mp4Arguments(preset) << output, output}};
    case VideoFormat::WebM:
        return {EncoderRun{in + webmArguments() << output, output}};
    case VideoFormat::Gif:
        // The second field names the file that run really writes, since finish() watches its
        // growth as a sign of work: the palette first, then the video.
        return {EncoderRun{in + paletteArguments() << palette, palette},
                EncoderRun{in + gifArguments(palette) << output, output}};
    }
    return {};
}

int videoPassCount(VideoFormat format) {
    // Must agree with the number of runs encoderRuns returns: exportVideo relies on it to create
    // the palette's folder beforehand.
    return format == VideoFormat::Gif ? 2 : 1;
}

} // namespace wl
