/*
 * Turns CRS text into a form worth keeping and moves points between that CRS and WGS 84, both
 * through PROJ. describeCrs parses the text, checks that it is a CRS and picks its code or WKT;
 * MapProjection builds a transform from such text and applies it to arrays in place. Each call or
 * object makes its own context, which has to outlive whatever PROJ objects were made in it. PROJ's
 * logging is off, so its reasons travel as error strings instead.
 */
#include "gps/map_projection.h"

#include "text/string_table.h"

#include <QStringList>
#include <proj.h>

#include <cmath>
#include <memory>

namespace wl {
namespace {

// Locals declare the Context before any Pj made in it: destruction runs in reverse, so the objects
// go while their context still exists.
struct ContextDeleter {
    void operator()(PJ_CONTEXT* c) const { proj_context_destroy(c); }
};
struct PjDeleter {
    void operator()(PJ* p) const { proj_destroy(p); }
};
using Context = std::unique_ptr<PJ_CONTEXT, ContextDeleter>;
using Pj = std::unique_ptr<PJ, PjDeleter>;

// May return null, which callers test before use.
Context quietContext() {
    Context context(proj_context_create());
    if (context)
        proj_log_level(context.get(), PJ_LOG_NONE);
    return context;
}

// Empty when PROJ recorded no error; callers then put a general reason in its place.
QString lastError(PJ_CONTEXT* context) {
    const int code = proj_context_errno(context);
    return code == 0 ? QString() : QString::fromUtf8(proj_context_errno_string(context, code));
}

// PROJ also parses datums, ellipsoids and bare operations from user text; those are turned away
// here, as are geocentric and vertical CRSs, which give no flat map position.
bool isCrs(PJ* object) {
    switch (proj_get_type(object)) {
    case PJ_TYPE_GEOGRAPHIC_CRS:
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
    case PJ_TYPE_GEOGRAPHIC_3D_CRS:
    case PJ_TYPE_PROJECTED_CRS:
    case PJ_TYPE_COMPOUND_CRS:
    case PJ_TYPE_BOUND_CRS:
    case PJ_TYPE_OTHER_CRS:
        return true;
    default:
        return false;
    }
}

// "AUTH:CODE" of a CRS PROJ identifies for certain (100 %), else empty.
QString identifiedCode(PJ_CONTEXT* context, PJ* crs) {
    // An identifier the CRS carries itself is taken as it is, without searching the database.
    if (const char* auth = proj_get_id_auth_name(crs, 0); auth && proj_get_id_code(crs, 0))
        return QString::fromUtf8(auth) + QLatin1Char(':') + QString::fromUtf8(proj_get_id_code(crs, 0));
    int* confidence = nullptr;
    PJ_OBJ_LIST* candidates = proj_identify(context, crs, "EPSG", nullptr, &confidence);
    QString code;
    // Just the first candidate counts, and just at 100: at 90 the code stays empty and describeCrs
    // keeps the full WKT, so a near match never replaces the definition.
    if (candidates && proj_list_get_count(candidates) > 0 && confidence && confidence[0] == 100) {
        // proj_list_get hands over an object of its own, freed here apart from the list.
        Pj best(proj_list_get(context, candidates, 0));
        if (best && proj_get_id_auth_name(best.get(), 0) && proj_get_id_code(best.get(), 0))
            code = QString::fromUtf8(proj_get_id_auth_name(best.get(), 0)) + QLatin1Char(':') +
                   QString::fromUtf8(proj_get_id_code(best.get(), 0));
    }
    proj_int_list_destroy(confidence);
    proj_list_destroy(candidates);
    return code;
}

// A WKT (of any dialect) read as such, so that a malformed one is refused with the WKT parser's
// reason; anything else as PROJ takes user input ("EPSG:3857", a PROJ string).
Pj create(PJ_CONTEXT* context, const QByteArray& text, QString& error) {
    // A bracket marks a WKT; "EPSG:3857" or "+proj=..." has none.
    if (!text.contains('[')) {
        Pj crs(proj_create(context, text.constData()));
        if (!crs)
            error = lastError(context);
        return crs;
    }
    PROJ_STRING_LIST errors = nullptr;
    Pj crs(proj_create_from_wkt(context, text.constData(), nullptr, nullptr, &errors));
    // The parser's first message is preferred to the context's error. It is copied before the list
    // that owns it is destroyed.
    if (!crs && errors && errors[0])
        error = QString::fromUtf8(errors[0]);
    else if (!crs)
        error = lastError(context);
    proj_string_list_destroy(errors);
    return crs;
}

// The CRS's name; one defined in place is "unknown" to PROJ: its projection method and datum then.
QString readableName(PJ_CONTEXT* context, PJ* crs) {
    const char* name = proj_get_name(crs);
    QString readable = name ? QString::fromUtf8(name) : QString();
    if (!readable.isEmpty() && readable != QLatin1String("unknown"))
        return readable;
    // A method "Transverse Mercator" and a datum "World Geodetic System 1984" give "Transverse
    // Mercator, World Geodetic System 1984". A geographic CRS has no projection operation, so the
    // datum stands alone; with neither, the name PROJ gave is returned, even "unknown".
    QStringList parts;
    if (Pj operation(proj_crs_get_coordoperation(context, crs)); operation) {
        const char* method = nullptr;
        if (proj_coordoperation_get_method_info(context, operation.get(), &method, nullptr, nullptr) &&
            method)
            parts << QString::fromUtf8(method);
    }
    if (Pj datum(proj_crs_get_datum(context, crs)); datum && proj_get_name(datum.get()))
        parts << QString::fromUtf8(proj_get_name(datum.get()));
    return parts.isEmpty() ? readable : parts.join(QLatin1String(", "));
}

void transform(PJ* pj, PJ_DIRECTION direction, double* x, double* y, std::size_t n) {
    // x and y are separate packed arrays, so the stride is one double; heights and times are
    // absent, given as null with a count of 0.
    proj_trans_generic(pj, direction, x, sizeof(double), n, y, sizeof(double), n, nullptr, 0, 0, nullptr, 0,
                       0);
    // Points PROJ could not transform keep HUGE_VAL; some operations leave NaN instead.
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i]))
            x[i] = y[i] = HUGE_VAL;
}

} // namespace

// On failure out.error is never empty, and out.crs and out.name are left untouched.
bool describeCrs(const QString& text, CrsDescription& out) {
    Context context = quietContext();
    if (!context) {
        out.error = stringText(strings::kGeorefReasonUnknown);
        return false;
    }
    const QByteArray utf8 = text.trimmed().toUtf8();
    Pj crs(create(context.get(), utf8, out.error));
    if (!crs || !isCrs(crs.get())) {
        if (crs)
            out.error = stringText(strings::kGeorefNotACrs);
        if (out.error.isEmpty())
            out.error = stringText(strings::kGeorefReasonUnknown);
        return false;
    }
    // A bound CRS (a WKT1 with TOWGS84) keeps its datum shift only in its own text.
    out.crs =
        proj_get_type(crs.get()) == PJ_TYPE_BOUND_CRS ? QString() : identifiedCode(context.get(), crs.get());
    // Reached for bound CRSs and for those without a certain code. The WKT string belongs to the
    // PJ, so it is copied while crs lives; if PROJ cannot write one, the trimmed input is kept.
    if (out.crs.isEmpty()) {
        const char* wkt = proj_as_wkt(context.get(), crs.get(), PJ_WKT2_2019, nullptr);
        out.crs = wkt ? QString::fromUtf8(wkt) : QString::fromUtf8(utf8);
    }
    out.name = readableName(context.get(), crs.get());
    return true;
}

MapProjection::MapProjection(const QString& crs) {
    Context context = quietContext();
    if (!context) {
        error_ = stringText(strings::kGeorefReasonUnknown);
        return;
    }
    const QByteArray target = crs.toUtf8();
    // WGS 84 is the source and the map's CRS the target, which fixes the directions below: forward
    // gives projected coordinates, inverse gives longitude and latitude.
    Pj raw(proj_create_crs_to_crs(context.get(), "EPSG:4326", target.constData(), nullptr));
    if (raw) {
        // Longitude first, easting first: the order of world files and of the replay's maps.
        Pj normalised(proj_normalize_for_visualization(context.get(), raw.get()));
        if (normalised) {
            // Ownership passes to the members once both steps have succeeded, and the context goes
            // along because the transform keeps using it. On any other path both stay null,
            // isValid() is false and error_ holds the reason.
            transform_ = normalised.release();
            context_ = context.release();
            return;
        }
    }
    error_ = lastError(context.get());
    if (error_.isEmpty())
        error_ = stringText(strings::kGeorefReasonUnknown);
}

MapProjection::~MapProjection() {
    // The transform goes before the context it was made in. After a failed construction both are
    // null, which PROJ accepts.
    proj_destroy(transform_);
    proj_context_destroy(context_);
}

// Needs isValid(). The input arrays are overwritten, and a point that fails gets HUGE_VAL in both
// x and y, so testing one of them is enough.
void MapProjection::toProjected(double* x, double* y, std::size_t n) const {
    transform(transform_, PJ_FWD, x, y, n);
}

void MapProjection::toLonLat(double* x, double* y, std::size_t n) const {
    transform(transform_, PJ_INV, x, y, n);
}

} // namespace wl
