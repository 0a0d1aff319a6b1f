#pragma once
// The one reader of the layout that route data files and replay documents share: a 10-byte header
// (magic, three version characters, four bytes not used), an optional replay-settings block, the map
// block, three big-endian record counts with their records, then the pictures (background, one icon
// per layer, the slip pictures). The two file kinds differ only in what ReplayBodyLayout says.
#include "text/result.h"

class QIODevice;

namespace wl {

struct ReplayState;

constexpr int kReplayBodyHeaderSize = 10;

struct ReplayBodyLayout {
    const char* magic;             // three characters
    bool hasReplaySettings;        // the 980-byte ReplaySettings block follows the header
    bool keepsStoredIconSizes;     // else a layer starts as one 64 x 64 frame, whatever the file says
    bool versionOneHasOpaqueSlips; // version 1 lacks the slips' key colour: every slip gets none
};

// Reads the whole model from in (open for reading at offset 0) into state (allocated with allocateStore).
// Every read is bounded by the bytes present: a file that ends early, a negative count or size, or a node
// that names a slip that does not exist is refused with msg::kWrongFileFormat and a Japanese detail line. A
// wrong magic is msg::kWrongFileFormat with an empty detail. A node naming a layer at or past layerCount is
// kept and belongs to no layer. Version and count limits give msg::kUnsupportedVersion, msg::kTooManyLayers,
// msg::kTooManyNodes and msg::kTooManySlips with their details. Version 1 gives every layer white (0xFFFFFF)
// as its key colour. After a failure the model is in an undefined state and the caller re-creates the store.
// The file must end where its last picture does: a device that declares its size (a file, a buffer,
// a cabinet's file read as it is decoded) declaring fewer bytes is refused as cut before any picture
// is read, one declaring more with the count of bytes too many. Every picture is sized before it is
// decoded: the background may be as large as the map, an icon 1500 x 150, a slip picture 8192 x 8192,
// and all of them together hold at most documentPicturePixelBudget() pixels; a picture beyond that
// is refused with msg::kSizeTooLarge, one whose pixels cannot be decoded with msg::kWrongFileFormat,
// each naming the picture. Bytes that are no picture at all are kept without an image.
// Whoever keeps per-layer caches re-creates them after a success. versionOut receives the version once known.
Result readReplayBody(QIODevice& in, ReplayState& state, const ReplayBodyLayout& layout, int* versionOut);

} // namespace wl
