// The FIT track reader on arbitrary bytes: every refusal is a value, and memory and time stay within
// the reader's bounds (a message within what the file holds, the sessions and points kept). The CRCs of
// the first file are set right before reading, so that mutations reach the messages and the sessions
// instead of stopping at the CRC.
#include "gps/fit_reader.h"
#include "track_fuzz.h"

namespace {

void setCrcs(QByteArray& bytes) {
    const int header = bytes.isEmpty() ? 0 : quint8(bytes[0]);
    if ((header != 12 && header != 14) || bytes.size() < header)
        return;
    const auto put = [&bytes](qint64 at, quint16 crc) {
        bytes[at] = char(crc & 0xFF);
        bytes[at + 1] = char(crc >> 8);
    };
    if (header == 14)
        put(12, wl::fitCrc(0, bytes.constData(), 12));
    const qint64 dataSize = qint64(quint8(bytes[4])) | qint64(quint8(bytes[5])) << 8 |
                            qint64(quint8(bytes[6])) << 16 | qint64(quint8(bytes[7])) << 24;
    if (header + dataSize + 2 <= bytes.size())
        put(header + dataSize, wl::fitCrc(0, bytes.constData(), header + dataSize));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes = wl::fuzz::inputBytes(data, size);
    setCrcs(bytes);
    return wl::fuzz::fuzzTrackReader(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                     size_t(bytes.size()), &wl::readFitTracks);
}
