#pragma once
// Reads activity files of the FIT protocol, the binary format sports watches and bicycle computers
// record: the positions and times of `record` messages, one track per session. Read as a stream, every
// message bounded by what the file still holds, so a hostile file is refused at the message at fault
// in bounded time and memory.
#include "gps/track_file_reader.h"

namespace wl {

// The FIT reader. Several FIT files back to back in one file (chained) are read in turn. Records
// without a position are left out. A file without sessions gives one track named fallbackName; a
// file with several sessions one track per session, each point in the session whose start and end
// bound its time (a point outside every session in the nearest one). When more than one track comes
// out they are named fallbackName, their number from 1 and the session's sport ("ride 2 サイクリング").
// A file whose header, messages or CRC are wrong is refused with msg::kWrongFileFormat and a detail
// naming the byte and the message at fault; tracks is left as it was.
Result readFitTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading);

// The CRC-16 of the FIT protocol over bytes, continuing from crc.
quint16 fitCrc(quint16 crc, const char* bytes, qint64 size);

} // namespace wl
