#pragma once
// A decoded picture that keeps the encoded bytes it came from, so that saving writes them back
// unchanged. Bytes that do not decode are kept too; such a picture has no image.
#include <QByteArray>
#include <QImage>

namespace wl {

class Picture {
public:
    Picture() = default;
    Picture(QByteArray encodedBytes, QImage decoded)
        : bytes_(std::move(encodedBytes)), image_(std::move(decoded)) {}

    // A picture made from pixels has no kept bytes; saving it encodes it afresh.
    static Picture fromImage(QImage decoded) { return Picture({}, std::move(decoded)); }

    bool isNull() const { return bytes_.isEmpty() && image_.isNull(); }
    bool hasImage() const { return !image_.isNull(); }
    const QByteArray& bytes() const { return bytes_; }
    const QImage& image() const { return image_; }
    void clear() { *this = Picture(); }

private:
    QByteArray bytes_;
    QImage image_;
};

} // namespace wl
