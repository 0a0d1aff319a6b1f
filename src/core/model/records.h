/*
 * Fixes the byte image of the blocks that readReplayBody reads straight into memory and
 * writeRouteData appends straight from it. Layers, nodes and slips are table entries, each table
 * behind a big-endian count, while the map and replay settings are single blocks ahead of the
 * counts. A node names its layer and slip by table index, and the size fields tell the reader how
 * many picture bytes follow the tables. Packing removes padding, so gaps are spelled out as
 * reserved members, and the assertions stop the build when an edit moves a checked field.
 */
#pragma once
// Stored record layouts shared with the companion application and the replay document.
// They are file formats: packed, little-endian, sizes and offsets checked below.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace wl {

// Colours are 0x00BBGGRR; -1 means "none" where a field allows it.
using Colour = int32_t;
// All 32 bits are set, so it cannot equal a colour, whose top byte is zero.
constexpr Colour kNoColour = -1;

enum class TimeStatus : int32_t { Valid = 0, Invalid = 1, Null = 2 };

#pragma pack(push, 1)

// The time of day is the fraction: 36526.0 is midnight on 2000-01-01 and 36526.5 is noon.
// Unpacked, a double aligned to 8 would pad this to 16 bytes and shift what follows it in
// ReplaySettings.
struct TimeValue {
    double date = 0.0;  // OLE Automation date: days since 1899-12-30
    int32_t status = 0; // TimeStatus
};

// After loading, readReplayBody may overwrite frameCount, imageWidth, imageHeight and
// transparentColor, depending on the layout and version.
struct LayerRecord {
    int32_t frameCount;
    int32_t shown;
    TimeValue baseTime;
    char name[102];
    int16_t rotateWithHeading;
    uint8_t reserved7C[4];
    uint16_t currentFrame;
    uint8_t reserved82[2];
    Colour transparentColor;
    uint8_t reserved88[4];
    // Zero means the file holds no bytes for this icon and the reader moves on to the next
    // picture.
    int32_t iconDataSize;
    uint16_t imageWidth;
    uint16_t imageHeight;
    uint16_t drawWidth;
    uint16_t drawHeight;
};

struct NodeRecord {
    // Unsigned, so it cannot hold -1: an index such as 65535 stands for no layer, and layerOfNode
    // turns it into -1.
    uint16_t layer;
    uint8_t reserved02[2];
    int32_t slip;
    int32_t x;
    int32_t y;
    uint8_t reserved10[4];
    int32_t arrivalSeconds;
    int32_t departureSeconds;
    uint8_t reserved1C[4];
};

// Embedded at the end of both SlipRecord and ReplaySettings, so a new size here changes both. The
// numbers in reserved names are offsets, decimal here and in the settings blocks, hexadecimal in
// the layer, node and slip records.
struct TextStyle {
    Colour textColor;
    int32_t fontBold;
    uint16_t fontPointSize;
    char fontFace[32];
    uint16_t textAlign;
    uint16_t margin;
    uint8_t reserved46[2];
    int32_t wordWrap;
    Colour backColor;
    int32_t squareFrame;
    uint16_t frameWidth;
    uint8_t reserved62[2];
    Colour frameColor;
};

struct SlipRecord {
    int32_t rect[4]; // left, top, right, bottom
    int32_t selected;
    // When zero, the reader ignores pictureDataSize and the writer appends no picture, whatever
    // that size says.
    int32_t hasPicture;
    int32_t pictureDataSize;
    char text[1002];
    int16_t captionPlace;
    int16_t node;
    uint8_t reserved40A[2];
    Colour pictureTransparentColor;
    TextStyle style;
};

// A slip's text field holds 1000 bytes of text and the terminator.
constexpr int kSlipTextBytes = static_cast<int>(sizeof(SlipRecord::text)) - 2;
// A layer's name field holds 100 bytes of text and the terminator.
constexpr int kLayerNameBytes = static_cast<int>(sizeof(LayerRecord::name)) - 2;

struct MapSettings {
    int32_t scrollX;
    int32_t scrollY;
    float zoom;
    int32_t fitToWindow;
    int16_t mainLayer;
    uint8_t reserved18[2];
    int32_t hasBackground;
    int32_t backgroundDataSize;
    // Together with mapHeight this bounds the background picture at load: an 800 x 600 map refuses
    // one 801 pixels wide. Negative sides count as 0.
    int32_t mapWidth;
    int32_t mapHeight;
    int32_t mapRealWidth;
    int32_t mapRealHeight;
    float lonLeft;
    float lonRight;
    float latTop;
    float latBottom;
    uint8_t reserved60[4];
};

// Present only where the layout sets hasReplaySettings; reading route data leaves the state's
// settings as they were.
struct ReplaySettings {
    char timeSeriesPath[260];
    int32_t loaded;
    char previousFilePath[260];
    char nextFilePath[260];
    int32_t playForward;
    int32_t paused;
    int32_t totalFrames;
    int32_t shownFrame;
    int32_t speedDivisor;
    // Offset 804 is not a multiple of 8, so the double inside is unaligned: copy the value instead
    // of taking a pointer to its date.
    TimeValue dataFirstTime;
    TimeValue replayStart;
    TimeValue replayEnd;
    TimeValue dataLastTime;
    float secondsPerFrame;
    uint8_t reserved856[4];
    Colour timelineColor;
    uint8_t reserved864[4];
    Colour areaBackColor;
    int32_t dayNightEnabled;
    int32_t sunriseMinutes;
    int32_t sunsetMinutes;
    int32_t showFreeSlips;
    int32_t showLinkedSlips;
    uint8_t reserved892[4];
    int32_t showLabels;
    uint16_t labelPosition;
    uint16_t labelDistance;
    int32_t trackMainLayer;
    int16_t endAction;
    uint8_t reserved910[2];
    TextStyle labelStyle;
};

#pragma pack(pop)

static_assert(sizeof(TimeValue) == 12);
static_assert(sizeof(LayerRecord) == 152);
static_assert(offsetof(LayerRecord, baseTime) == 0x08 && offsetof(LayerRecord, name) == 0x14);
static_assert(offsetof(LayerRecord, rotateWithHeading) == 0x7A &&
              offsetof(LayerRecord, currentFrame) == 0x80);
static_assert(offsetof(LayerRecord, transparentColor) == 0x84 && offsetof(LayerRecord, iconDataSize) == 0x8C);
static_assert(offsetof(LayerRecord, imageWidth) == 0x90 && offsetof(LayerRecord, drawHeight) == 0x96);
static_assert(sizeof(NodeRecord) == 32);
static_assert(offsetof(NodeRecord, slip) == 0x04 && offsetof(NodeRecord, x) == 0x08);
static_assert(offsetof(NodeRecord, arrivalSeconds) == 0x14 && offsetof(NodeRecord, departureSeconds) == 0x18);
static_assert(sizeof(TextStyle) == 68);
static_assert(offsetof(TextStyle, fontFace) == 10 && offsetof(TextStyle, textAlign) == 42);
static_assert(offsetof(TextStyle, wordWrap) == 48 && offsetof(TextStyle, frameWidth) == 60);
static_assert(offsetof(TextStyle, frameColor) == 64);
static_assert(sizeof(SlipRecord) == 1108);
// The text starts at 28 and takes 1002 bytes, so captionPlace follows at 1030, which is 0x406.
static_assert(offsetof(SlipRecord, text) == 0x01C && offsetof(SlipRecord, captionPlace) == 0x406);
static_assert(offsetof(SlipRecord, node) == 0x408 && offsetof(SlipRecord, pictureTransparentColor) == 0x40C);
static_assert(offsetof(SlipRecord, style) == 0x410);
static_assert(sizeof(MapSettings) == 64);
static_assert(offsetof(MapSettings, zoom) == 8 && offsetof(MapSettings, mainLayer) == 16);
static_assert(offsetof(MapSettings, hasBackground) == 20 && offsetof(MapSettings, mapWidth) == 28);
static_assert(offsetof(MapSettings, lonLeft) == 44 && offsetof(MapSettings, latBottom) == 56);
static_assert(sizeof(ReplaySettings) == 980);
static_assert(offsetof(ReplaySettings, loaded) == 260 && offsetof(ReplaySettings, previousFilePath) == 264);
static_assert(offsetof(ReplaySettings, nextFilePath) == 524 && offsetof(ReplaySettings, playForward) == 784);
static_assert(offsetof(ReplaySettings, speedDivisor) == 800 &&
              offsetof(ReplaySettings, dataFirstTime) == 804);
static_assert(offsetof(ReplaySettings, replayStart) == 816 && offsetof(ReplaySettings, replayEnd) == 828);
static_assert(offsetof(ReplaySettings, dataLastTime) == 840 &&
              offsetof(ReplaySettings, secondsPerFrame) == 852);
static_assert(offsetof(ReplaySettings, timelineColor) == 860 &&
              offsetof(ReplaySettings, areaBackColor) == 868);
static_assert(offsetof(ReplaySettings, dayNightEnabled) == 872 &&
              offsetof(ReplaySettings, showLabels) == 896);
static_assert(offsetof(ReplaySettings, labelPosition) == 900 &&
              offsetof(ReplaySettings, trackMainLayer) == 904);
static_assert(offsetof(ReplaySettings, endAction) == 908 && offsetof(ReplaySettings, labelStyle) == 912);

// The records are read and written raw; this program only runs on little-endian machines.
static_assert(std::endian::native == std::endian::little,
              "records are read raw and need a little-endian host");

} // namespace wl
