#include "video/video_format.h"

#include <QFileInfo>

namespace wl {

std::optional<VideoFormat> videoFormatOfPath(const QString& path) {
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

QStringList ffmpegArguments(VideoFormat format, QSize size, int framesPerSecond, const QString& output) {
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-nostats"),
                          QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                          // The input: raw pictures as they lie in memory.
                          QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                          QStringLiteral("bgra"), QStringLiteral("-video_size"),
                          QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                          QStringLiteral("-framerate"), QString::number(framesPerSecond),
                          QStringLiteral("-i"), QStringLiteral("pipe:0"), QStringLiteral("-an")};
    // Players take HD pictures for BT.709: the colours are converted with that matrix and say so, so
    // that they come back as they were drawn.
    const QStringList bt709{QStringLiteral("-colorspace"),      QStringLiteral("bt709"),
                            QStringLiteral("-color_primaries"), QStringLiteral("bt709"),
                            QStringLiteral("-color_trc"),       QStringLiteral("bt709"),
                            QStringLiteral("-color_range"),     QStringLiteral("tv")};
    const QString toYuv420 = QStringLiteral("scale=out_color_matrix=bt709:out_range=tv,format=yuv420p");
    switch (format) {
    case VideoFormat::Mp4:
        // Map pictures are flat areas with fine lines and text: the animation tuning keeps them sharp.
        arguments << QStringLiteral("-vf") << toYuv420 << QStringLiteral("-c:v") << QStringLiteral("libx264")
                  << QStringLiteral("-preset") << QStringLiteral("veryfast") << QStringLiteral("-tune")
                  << QStringLiteral("animation") << QStringLiteral("-crf") << QStringLiteral("18") << bt709
                  << QStringLiteral("-movflags") << QStringLiteral("+faststart") << QStringLiteral("-f")
                  << QStringLiteral("mp4");
        break;
    case VideoFormat::WebM:
        arguments << QStringLiteral("-vf") << toYuv420 << QStringLiteral("-c:v")
                  << QStringLiteral("libvpx-vp9") << QStringLiteral("-crf") << QStringLiteral("30")
                  << QStringLiteral("-b:v") << QStringLiteral("0") << QStringLiteral("-deadline")
                  << QStringLiteral("good") << QStringLiteral("-cpu-used") << QStringLiteral("5")
                  << QStringLiteral("-row-mt") << QStringLiteral("1") << bt709 << QStringLiteral("-f")
                  << QStringLiteral("webm");
        break;
    case VideoFormat::Gif:
        // One palette for the whole video, made from every frame, then each frame mapped onto it; only
        // the part of a frame that changed is dithered again.
        arguments << QStringLiteral("-filter_complex")
                  << QStringLiteral(
                         "split[frames][forPalette];[forPalette]palettegen=stats_mode=full[palette];"
                         "[frames][palette]paletteuse=diff_mode=rectangle")
                  << QStringLiteral("-c:v") << QStringLiteral("gif") << QStringLiteral("-loop")
                  << QStringLiteral("0") << QStringLiteral("-f") << QStringLiteral("gif");
        break;
    }
    arguments << output;
    return arguments;
}

} // namespace wl
