#pragma once
// Writes a route data file (version "002"): magic, version, four unused bytes, the map block, the
// three record tables behind their big-endian counts, then the pictures in file order. What the
// sample generator and the GPS import make; the program reads it back with readRouteDataFile.
#include "model/records.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace wl {

struct RouteDataContents {
    MapSettings map{};
    std::vector<LayerRecord> layers;
    std::vector<NodeRecord> nodes;
    std::vector<SlipRecord> slips;
    QByteArray background;          // written when map.hasBackground is set
    QList<QByteArray> icons;        // per layer
    QList<QByteArray> slipPictures; // per slip; written when the slip's hasPicture is set
};

// The size fields of the records (background, icons, slip pictures) must already hold the byte
// counts of the pictures.
QByteArray writeRouteData(const RouteDataContents& contents);

} // namespace wl
