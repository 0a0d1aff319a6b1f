// Picture work of a largest import: the 4000 x 3000 JPEG background and 1000 layer icons.
#include "imaging/picture_draw.h"
#include "imaging/picture_io.h"
#include "model/layer_icon.h"
#include "model/replay_state.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Encodes in memory through a buffer that writes straight into bytes, so no disk access enters the
// benchmarks. The quality of 90 matters for the JPEG background.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

// A map-like picture: gradients and lines, so that the JPEG is of realistic size.
QImage mapLike(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(170, 205, 230));
    g.setColorAt(1, QColor(235, 228, 205));
    p.fillRect(image.rect(), g);
    p.setPen(QPen(QColor(90, 100, 110), 2));
    // The remainders keep both ends of each line inside the picture and make it the same on every
    // run. At 4000 x 3000, i = 50 draws from (850, 2650) to (1850, 750).
    for (int i = 0; i < 400; ++i)
        p.drawLine((i * 97) % w, (i * 53) % h, (i * 31 + 300) % w, (i * 71 + 200) % h);
    return image;
}

// The JPEG is encoded once, outside the timing. Each iteration opens a new buffer because decoding
// moves the read position, and passing the pixel pointer to DoNotOptimize keeps the decoded result
// in use.
void BM_DecodeLargestBackground(benchmark::State& state) {
    const QByteArray jpeg = encoded(mapLike(4000, 3000), "jpeg");
    for (auto _ : state) {
        QBuffer in;
        in.setData(jpeg);
        in.open(QIODevice::ReadOnly);
        const wl::Picture picture = wl::pictureFromBytes(in, jpeg.size());
        benchmark::DoNotOptimize(picture.image().constBits());
    }
    state.counters["jpegBytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_DecodeLargestBackground)->Unit(benchmark::kMillisecond);

// Decoding 1000 BMP icons and preparing their icon images, as the reader does for a largest file.
void BM_DecodeAndPrepare1000Icons(benchmark::State& state) {
    QImage icon(64, 64, QImage::Format_RGB32);
    icon.fill(Qt::white);
    {
        // The inner block ends the painter before the icon is encoded.
        QPainter p(&icon);
        p.setBrush(Qt::blue);
        p.drawEllipse(8, 8, 48, 48);
    }
    const QByteArray bmp = encoded(icon, "bmp");
    wl::ReplayState model;
    if (!wl::allocateStore(model)) {
        state.SkipWithError("no memory for the store");
        return;
    }
    // No file is read here, so the layer count and the fields of each layer are filled in by hand.
    model.layerCount = wl::kMaxLayers;
    for (auto _ : state) {
        for (int i = 0; i < wl::kMaxLayers; ++i) {
            // Size and picture are set before prepareLayerIcon, which is given only the model and
            // the layer's index. The size matches the 64 x 64 icon drawn above.
            model.layers[i].imageWidth = 64;
            model.layers[i].imageHeight = 64;
            model.layerPictures[i] = wl::pictureFromEncodedBytes(bmp);
            (void)wl::prepareLayerIcon(model, i);
        }
        // Index 999 is the last of 1000 icons, so kMaxLayers must not fall below 1000.
        benchmark::DoNotOptimize(model.layerIconImages[999].constBits());
    }
}
BENCHMARK(BM_DecodeAndPrepare1000Icons)->Unit(benchmark::kMillisecond);

} // namespace
