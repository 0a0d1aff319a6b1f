#pragma once
// PNG writing tuned for large frames: rows unfiltered and zlib at level 1. For rendered replay frames
// (large flat areas of map colour) this writes faster than adaptive filtering and gives a file no
// bigger; the pixels are the same as any other PNG writer's.
#include <QImage>
#include <functional>

class QIODevice;

namespace wl {

// Rows written so far of rowCount: every few dozen rows and once at the end.
using PngRowsWritten = std::function<void(int rows, int rowCount)>;

// Writes image to device as 8-bit RGB, or RGBA when the image has an alpha channel. False when the
// image is null or the device refuses the bytes.
bool writeFastPng(const QImage& image, QIODevice& device, const PngRowsWritten& rowsWritten = {});

} // namespace wl
