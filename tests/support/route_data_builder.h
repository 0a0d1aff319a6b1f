#pragma once
// Writes route data files byte by byte for tests. Deliberately independent of the production record
// structures: every offset and width is spelled out here, so a layout fault in the program shows up
// as a test failure instead of being reproduced by the fixture.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace wl::test {

struct BuiltLayer {
    QByteArray name;        // CP932 bytes
    int32_t frameCount = 3; // written, then replaced by the reader
    int32_t shown = 0;
    double baseDate = 45000.25; // OLE Automation date
    int32_t baseStatus = 0;
    int16_t rotateWithHeading = 2;
    uint32_t transparentColor = 0x00123456;
    QByteArray icon;                      // encoded picture bytes
    std::optional<int32_t> iconSizeField; // written instead of icon.size() when set
    uint16_t imageWidth = 99, imageHeight = 77, drawWidth = 33, drawHeight = 44;
    uint8_t reservedFill = 0xA5; // every reserved byte of the record
};

struct BuiltNode {
    uint16_t layer = 0;
    int32_t slip = -1;
    int32_t x = 0, y = 0;
    int32_t arrivalSeconds = 0, departureSeconds = 0;
};

struct BuiltSlip {
    int32_t left = 10, top = 20, right = 110, bottom = 70;
    int32_t hasPicture = 0;
    QByteArray picture;                      // written only when hasPicture is nonzero
    std::optional<int32_t> pictureSizeField; // written instead of picture.size() when set
    QByteArray text;                         // CP932 bytes
    int16_t captionPlace = 0;
    int16_t node = 7;
    uint32_t pictureTransparentColor = 0x00ABCDEF;
    uint16_t fontPointSize = 10;
    uint16_t margin = 5;
    QByteArray fontFace; // empty: default face
};

struct RouteDataBuilder {
    QByteArray magic = "TXA";
    QByteArray version = "002";       // three characters
    QByteArray afterVersion{4, '\0'}; // four bytes the reader ignores
    int32_t scrollX = 11, scrollY = 22;
    float zoom = 2.5f;
    int32_t fitToWindow = 1;
    int16_t mainLayer = 3;
    QByteArray background;                      // encoded picture; hasBackground is set when not empty
    std::optional<int32_t> hasBackgroundField;  // overrides the flag
    std::optional<int32_t> backgroundSizeField; // overrides the size
    int32_t mapWidth = 800, mapHeight = 600, mapRealWidth = 8000, mapRealHeight = 6000;
    float lonLeft = 139.5f, lonRight = 139.9f, latTop = 35.8f, latBottom = 35.5f;

    QList<BuiltLayer> layers;
    QList<BuiltNode> nodes;
    QList<BuiltSlip> slips;
    // Counts written instead of the list sizes (records are still written for the lists).
    std::optional<uint32_t> layerCountField, nodeCountField, slipCountField;

    QByteArray build() const;

    // Offsets of the parts of the built file, for truncation tests.
    struct Offsets {
        qint64 map = 0, layerCount = 0, nodeCount = 0, slipCount = 0, background = 0, icons = 0,
               slipPictures = 0, end = 0;
    };
    Offsets offsets() const;
};

// A small PNG of w x h filled with colour (0xRRGGBB), as encoded bytes.
QByteArray pngBytes(int w, int h, uint32_t rgb);

} // namespace wl::test
