#pragma once
// Pictures that a file holds several times over (a fleet's layers drawn with one icon, slips with one
// photograph) held once while a body is read: equal bytes decode to equal pixels, and an icon image is
// made from its picture at its size alone, so later equals share the first one's memory (QImage and
// QByteArray are copied only when written).
#include "imaging/picture_decoder.h"

#include <QHash>
#include <QImage>

namespace wl {

class SharedPictureDecodes {
public:
    // decodeBoundedPicture, or the earlier decode of the same bytes when it fits within largest. Each
    // one still takes its pixels from pixelsLeft, so the same pictures are refused as when each is
    // decoded.
    BoundedPicture decode(const QByteArray& bytes, QSize largest, qint64& pixelsLeft);

private:
    QHash<QByteArray, BoundedPicture> decoded_;
};

class SharedIconImages {
public:
    // The icon image made earlier from the same picture at the same size, else made and kept.
    const QImage& share(const QImage& picture, const QImage& made);

private:
    struct Key {
        qint64 picture;
        QSize size;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept {
        return qHashMulti(seed, key.picture, key.size.width(), key.size.height());
    }
    QHash<Key, QImage> made_;
};

} // namespace wl
