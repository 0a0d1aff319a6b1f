#pragma once
// The IGC flight recorder format: one track per file, its points the B records (time, latitude,
// longitude, fix validity, altitudes, then the extensions an I record declares), dated by the HFDTE
// record. Times are UTC by the format; a time earlier than the one before is on the next day (a
// flight over midnight). The track is named after the pilot and the glider of the H records, else
// after the file (fallbackName). A B record before the date, or one that cannot be read, is refused
// with msg::kWrongFileFormat and its line; tracks is then left as it was.
#include "gps/track_file_reader.h"

namespace wl {

Result readIgcTrack(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                    TrackReading& reading);

} // namespace wl
