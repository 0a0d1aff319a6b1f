/*
 * Writes a route data file as bytes from plain lists and reports where its parts begin. build()
 * puts a 10-byte header and the 64-byte map block first, then three tables, each a big-endian
 * count followed by fixed-size little-endian records, and last the background, icons and slip
 * pictures without separators. offsets() repeats that arithmetic separately, so a change to a
 * record size or to the part order has to be made in both. Override fields change only the value
 * written, never which records or picture bytes follow.
 */
#include "support/route_data_builder.h"

#include <QBuffer>
#include <QImage>
#include <cstring>

namespace wl::test {
namespace {

void put8(QByteArray& out, uint8_t v) {
    out.append(char(v));
}
// Low byte first whatever the host's byte order: 0x1234 is written as 34 12. put32 and the
// floating-point writers build on this.
void put16(QByteArray& out, uint16_t v) {
    put8(out, uint8_t(v));
    put8(out, uint8_t(v >> 8));
}
void put32(QByteArray& out, uint32_t v) {
    put16(out, uint16_t(v));
    put16(out, uint16_t(v >> 16));
}
void putBig32(QByteArray& out, uint32_t v) {
    put8(out, uint8_t(v >> 24));
    put8(out, uint8_t(v >> 16));
    put8(out, uint8_t(v >> 8));
    put8(out, uint8_t(v));
}
void putFloat(QByteArray& out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(out, v);
}
void putDouble(QByteArray& out, double d) {
    uint64_t v;
    std::memcpy(&v, &d, 8);
    put32(out, uint32_t(v));
    put32(out, uint32_t(v >> 32));
}
void putFill(QByteArray& out, int n, uint8_t v) {
    out.append(QByteArray(n, char(v)));
}
// Takes exactly width bytes: the text is cut to width - 1 bytes, not characters, and padded with
// zeros, so at least one zero ends it.
void putText(QByteArray& out, const QByteArray& text, int width) {
    QByteArray field = text.left(width - 1);
    field.append(QByteArray(width - field.size(), '\0'));
    out.append(field);
}

QByteArray mapBlock(const RouteDataBuilder& b) {
    QByteArray out;
    put32(out, uint32_t(b.scrollX));
    put32(out, uint32_t(b.scrollY));
    putFloat(out, b.zoom);
    put32(out, uint32_t(b.fitToWindow));
    put16(out, uint16_t(b.mainLayer));
    // The filler is nonzero, so a field read from the wrong place doesn't pass for an empty one.
    // These two bytes also bring the background flag to offset 20.
    putFill(out, 2, 0x5A);
    put32(out, uint32_t(b.hasBackgroundField.value_or(b.background.isEmpty() ? 0 : 1)));
    put32(out, uint32_t(b.backgroundSizeField.value_or(int32_t(b.background.size()))));
    put32(out, uint32_t(b.mapWidth));
    put32(out, uint32_t(b.mapHeight));
    put32(out, uint32_t(b.mapRealWidth));
    put32(out, uint32_t(b.mapRealHeight));
    putFloat(out, b.lonLeft);
    putFloat(out, b.lonRight);
    putFloat(out, b.latTop);
    putFloat(out, b.latBottom);
    putFill(out, 4, 0x5A);
    return out; // 64 bytes
}

QByteArray layerRecord(const BuiltLayer& l) {
    QByteArray out;
    put32(out, uint32_t(l.frameCount));
    put32(out, uint32_t(l.shown));
    putDouble(out, l.baseDate);
    put32(out, uint32_t(l.baseStatus));
    // The name starts at offset 20 and its 102 bytes end at 122, which puts the colour at 132 and
    // the icon size at 140.
    putText(out, l.name, 102);
    put16(out, uint16_t(l.rotateWithHeading));
    putFill(out, 4, l.reservedFill);
    put16(out, 0); // currentFrame
    putFill(out, 2, l.reservedFill);
    put32(out, l.transparentColor);
    putFill(out, 4, l.reservedFill);
    put32(out, uint32_t(l.iconSizeField.value_or(int32_t(l.icon.size()))));
    put16(out, l.imageWidth);
    put16(out, l.imageHeight);
    put16(out, l.drawWidth);
    put16(out, l.drawHeight);
    return out; // 152 bytes
}

QByteArray nodeRecord(const BuiltNode& n) {
    QByteArray out;
    put16(out, n.layer);
    putFill(out, 2, 0xC3);
    put32(out, uint32_t(n.slip));
    put32(out, uint32_t(n.x));
    put32(out, uint32_t(n.y));
    putFill(out, 4, 0xC3);
    put32(out, uint32_t(n.arrivalSeconds));
    put32(out, uint32_t(n.departureSeconds));
    putFill(out, 4, 0xC3);
    return out; // 32 bytes
}

QByteArray slipRecord(const BuiltSlip& s) {
    QByteArray out;
    put32(out, uint32_t(s.left));
    put32(out, uint32_t(s.top));
    put32(out, uint32_t(s.right));
    put32(out, uint32_t(s.bottom));
    put32(out, 0); // selected
    put32(out, uint32_t(s.hasPicture));
    // The size is written even when hasPicture is 0, although build() then adds no picture bytes.
    put32(out, uint32_t(s.pictureSizeField.value_or(int32_t(s.picture.size()))));
    putText(out, s.text, 1002);
    put16(out, uint16_t(s.captionPlace));
    put16(out, uint16_t(s.node));
    putFill(out, 2, 0x3C);
    put32(out, s.pictureTransparentColor);
    // Text style, 68 bytes.
    put32(out, 0x000000FF);       // textColor
    put32(out, 0);                // fontBold
    put16(out, s.fontPointSize);  // fontPointSize
    putText(out, s.fontFace, 32); // fontFace
    put16(out, 0);                // textAlign
    put16(out, s.margin);         // margin
    putFill(out, 2, 0x3C);
    put32(out, 1);          // wordWrap
    put32(out, 0x00FFFFFF); // backColor
    put32(out, 0);          // squareFrame
    put16(out, 1);          // frameWidth
    putFill(out, 2, 0x3C);
    put32(out, 0); // frameColor
    return out;    // 1108 bytes
}

} // namespace

// Counts the real lists, not the override fields. With two layers, three nodes and one slip, the
// counts sit at 74, 382 and 482 and the background begins at 1594.
RouteDataBuilder::Offsets RouteDataBuilder::offsets() const {
    Offsets o;
    o.map = 10;
    o.layerCount = o.map + 64;
    o.nodeCount = o.layerCount + 4 + 152 * qint64(layers.size());
    o.slipCount = o.nodeCount + 4 + 32 * qint64(nodes.size());
    o.background = o.slipCount + 4 + 1108 * qint64(slips.size());
    o.icons = o.background + background.size();
    qint64 icons = 0;
    for (const BuiltLayer& l : layers)
        icons += l.icon.size();
    o.slipPictures = o.icons + icons;
    qint64 pictures = 0;
    for (const BuiltSlip& s : slips)
        if (s.hasPicture)
            pictures += s.picture.size();
    o.end = o.slipPictures + pictures;
    return o;
}

QByteArray RouteDataBuilder::build() const {
    QByteArray out;
    // offsets() takes the header as 10 bytes, so magic needs at least three characters: left()
    // cuts but doesn't pad, while the other two fields are cut or padded to their width.
    out.append(magic.left(3));
    out.append(version.leftJustified(3, ' ', true));
    out.append(afterVersion.leftJustified(4, '\0', true));
    out.append(mapBlock(*this));
    putBig32(out, layerCountField.value_or(uint32_t(layers.size())));
    for (const BuiltLayer& l : layers)
        out.append(layerRecord(l));
    putBig32(out, nodeCountField.value_or(uint32_t(nodes.size())));
    for (const BuiltNode& n : nodes)
        out.append(nodeRecord(n));
    putBig32(out, slipCountField.value_or(uint32_t(slips.size())));
    for (const BuiltSlip& s : slips)
        out.append(slipRecord(s));
    out.append(background);
    for (const BuiltLayer& l : layers)
        out.append(l.icon);
    for (const BuiltSlip& s : slips)
        if (s.hasPicture)
            out.append(s.picture);
    return out;
}

// The buffer writes into bytes and has to be open before the save. fromRgb ignores the top byte of
// rgb, so the fill is opaque.
QByteArray pngBytes(int w, int h, uint32_t rgb) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace wl::test
