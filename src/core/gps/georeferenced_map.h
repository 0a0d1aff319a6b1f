#pragma once
// A map picture the user gave without bounds, placed by its own georeference: a picture already
// linear in longitude and latitude, north up, keeps its bytes and gives its edges; any other is
// decoded (within the decoder's bounds), warped onto the linear map of the area it covers and encoded
// again.
#include "gps/geo_scale.h"
#include "text/result.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace wl {

// bytes: the picture's bytes as read from path; replaced by the linear map's when it is warped.
// bounds: its edges. goOn is asked as the warp goes; false ends with a quiet failure. The details
// do not name the picture (the caller does).
Result placeMapByGeoreference(const QString& path, QByteArray& bytes, GeoBounds& bounds,
                              const std::function<bool()>& goOn);

} // namespace wl
