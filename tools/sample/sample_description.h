#pragma once
// The readable description of the bundled sample (sample.json), parsed and checked.
#include "model/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace sample {

struct GeoPoint {
    double lon = 0;
    double lat = 0;
};

struct Place {
    QString name;
    GeoPoint at;
    QString size; // "city", "town", "sea" or "area"
};

struct Island {
    QString name;
    GeoPoint at;
    double radiusMeters = 0;
};

struct Road {
    QString name;
    bool tunnel = false;
    QList<GeoPoint> points;
};

struct MapDescription {
    QString title;
    int widthPixels = 0;
    double lonLeft = 0, lonRight = 0, latTop = 0, latBottom = 0;
    QList<GeoPoint> land; // one closed outline, the sea being everything outside it
    QList<Island> islands;
    QList<Road> roads;
    QList<Place> places;
};

struct NodeDescription {
    GeoPoint at;
    bool timed = false;
    int arrival = 0;   // seconds after midnight of the sample day (may pass 86400)
    int departure = 0; // equal to arrival for a pass-through node
    QString slip;      // text of the slip attached to the node; empty: none
};

struct LayerDescription {
    QString name;
    QString icon;
    int frames = 1;
    QList<NodeDescription> nodes;
};

struct FreeSlipDescription {
    GeoPoint at; // top-left corner of the slip
    QString text;
    QString picture; // kind of picture drawn; empty: a text slip
    int width = 0, height = 0;
    int captionPlace = 0;
};

struct SampleDescription {
    QDate date;
    MapDescription map;
    wl::TextStyle slipStyle{};
    QList<LayerDescription> layers;
    QList<FreeSlipDescription> freeSlips;
};

// Parses the JSON text; on failure returns nothing and sets error to a sentence naming the place.
std::optional<SampleDescription> parseDescription(const QByteArray& json, QString& error);

} // namespace sample
