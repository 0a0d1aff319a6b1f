#pragma once
// NMEA 0183 logs: the fixes of RMC (time, status, position, date) and GGA (time, position, fix
// quality) sentences from any talker (GP, GN, GL, GA, BD ...), one track per file named after it
// (fallbackName). Times are UTC by the protocol, whatever zone the replay is shown in. A GGA takes
// the date of the RMC before it (the next day once its time has passed midnight); a GGA and an RMC of
// the same instant are one point. Void fixes and other sentences are skipped; lines with a wrong
// checksum or fields that cannot be read are skipped and counted in one warning. A file without any
// fix, or with fixes but no date, is refused with msg::kWrongFileFormat; tracks is then left as it
// was.
#include "gps/track_file_reader.h"

namespace wl {

Result readNmeaTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading);

} // namespace wl
