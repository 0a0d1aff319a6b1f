#pragma once
// PROJ's arithmetic between a map's CRS and WGS 84 longitude/latitude, in the order maps show
// coordinates (longitude or easting first). Each object has a PROJ context of its own: one per
// thread, never shared.
#include <QString>
#include <vector>

struct pj_ctx;
struct PJconsts;

namespace wl {

// What PROJ makes of a CRS given as text ("EPSG:32654", a WKT of any dialect, a PROJ string): the
// text to keep ("AUTH:CODE" when PROJ identifies it, else its WKT), the name PROJ gives it, or
// PROJ's reason for refusing it (false).
struct CrsDescription {
    QString crs;
    QString name;
    QString error;
};
bool describeCrs(const QString& text, CrsDescription& out);

class MapProjection {
public:
    explicit MapProjection(const QString& crs);
    ~MapProjection();
    MapProjection(const MapProjection&) = delete;
    MapProjection& operator=(const MapProjection&) = delete;

    bool isValid() const { return transform_ != nullptr; }
    QString error() const { return error_; }

    // In place, n points: longitude/latitude (degrees) to the CRS's x/y, and back. A point PROJ
    // cannot transform comes out as HUGE_VAL (not finite).
    void toProjected(double* x, double* y, std::size_t n) const;
    void toLonLat(double* x, double* y, std::size_t n) const;

private:
    pj_ctx* context_ = nullptr;
    PJconsts* transform_ = nullptr;
    QString error_;
};

} // namespace wl
