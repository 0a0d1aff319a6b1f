/*
 * Walks the XML forward once, each method consuming the children of the element it was called on
 * and handing points down into one GpsTrack. A loop over nextStartElement ends both at the close
 * of its element and when the reading has stopped, so the methods ask xml_.ok() afterwards to tell
 * the two apart. Every child has to be consumed, by reading its text, descending into it or
 * skipping it, or the loops would lose their level. The reason for a stop stays in xml_, from
 * which read() fetches it at the end.
 */
#include "gps/tcx_reader.h"

#include "gps/bounded_xml.h"
#include "gps/track_batch.h"
#include "gps/track_text.h"
#include "text/string_table.h"

namespace wl {
namespace {

class TcxReader {
public:
    TcxReader(QIODevice& device, const QString& fallbackName, TrackReading& reading)
        : xml_(device, reading), fallbackName_(fallbackName) {}

    Result read(std::vector<GpsTrack>& found);

private:
    void readActivities(std::vector<GpsTrack>& found);
    void readMultiSport(std::vector<GpsTrack>& found);
    void readCourses(std::vector<GpsTrack>& found);
    bool readActivity(GpsTrack& track);
    // One <Activity> read and kept; false when the reading stopped inside it.
    bool readAndKeepActivity(std::vector<GpsTrack>& found) {
        GpsTrack track;
        if (!readActivity(track))
            return false;
        keep(std::move(track), found);
        return true;
    }
    bool readCourse(GpsTrack& track);
    bool readTrack(GpsTrack& track);
    bool readTrackpoint(GpsTrack& track);
    bool readPosition(TrackPoint& point);
    // Activities without a position (indoors) are no tracks and take no number.
    void keep(GpsTrack track, std::vector<GpsTrack>& found) {
        // Tested here although keepTrack drops empty tracks too: keepTrack numbers an unnamed
        // track before it looks at the points, so an indoor activity would use up a number.
        if (!track.points.empty())
            keepTrack(std::move(track), fallbackName_, unnamed_, found);
    }

    BoundedXmlReader xml_;
    QString fallbackName_;
    // Shared by activities and courses, so the numbering runs on from one kind to the other within
    // a file.
    int unnamed_ = 0;
};

// <Position>: <LatitudeDegrees> and <LongitudeDegrees>, both required.
bool TcxReader::readPosition(TrackPoint& point) {
    // Taken before the children are read, so that a refusal names the line where the position
    // begins and not the one where the reader has got to.
    const QString at = xml_.line();
    QString lat, lon;
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("LatitudeDegrees"))
            lat = xml_.elementText(kMaxTrackNameChars);
        else if (xml_.isNamed("LongitudeDegrees"))
            lon = xml_.elementText(kMaxTrackNameChars);
        else
            xml_.skipElement();
    }
    // Comes before the coordinates are judged: a reading stopped halfway leaves them incomplete,
    // and its own failure must not be reported as bad coordinates.
    if (!xml_.ok())
        return false;
    if (!readTrackPosition(lat, lon, point)) {
        xml_.refuse(
            stringText(strings::kGpsBadCoordinates).arg(at, shownTrackValue(lat), shownTrackValue(lon)));
        return false;
    }
    return true;
}

bool TcxReader::readTrackpoint(GpsTrack& track) {
    const QString at = xml_.line();
    TrackPoint point;
    bool positioned = false;
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("Time")) {
            const QString timeAt = xml_.line();
            const QString written = xml_.elementText(kMaxTrackTimeChars + 1);
            point.time = parseTrackTime(written);
            // An empty or blank Time leaves the point without a time; text that is there but
            // cannot be parsed refuses the file.
            if (!point.time.isValid() && !written.trimmed().isEmpty()) {
                xml_.refuse(stringText(strings::kGpsBadTime).arg(timeAt, shownTrackValue(written)));
                return false;
            }
        } else if (xml_.isNamed("Position")) {
            if (!readPosition(point))
                return false;
            positioned = true;
        } else {
            xml_.skipElement();
        }
    }
    if (!xml_.ok())
        return false;
    // A point without a position (heart rate, cadence) has nothing to show on the map.
    if (positioned) {
        // Asked for positioned points alone, so the ones left out cost nothing of the point
        // budget.
        if (!xml_.takePoint(at))
            return false;
        track.points.push_back(point);
    }
    return true;
}

bool TcxReader::readTrack(GpsTrack& track) {
    while (xml_.nextStartElement()) {
        if (!xml_.isNamed("Trackpoint"))
            xml_.skipElement();
        else if (!readTrackpoint(track))
            return false;
    }
    return xml_.ok();
}

bool TcxReader::readActivity(GpsTrack& track) {
    // Read before the loop, while the reader still stands on the Activity's own start tag; the
    // attributes are those of the current element.
    const QString sport = xml_.attributes().value(QLatin1String("Sport")).toString().simplified();
    QString id;
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("Id")) {
            id = xml_.elementText(kMaxTrackNameChars).simplified();
        } else if (xml_.isNamed("Lap")) {
            // Each Track of each Lap appends to the same points, so laps of 300 and 200 positioned
            // points give one track of 500, in file order.
            while (xml_.nextStartElement()) {
                if (!xml_.isNamed("Track"))
                    xml_.skipElement();
                else if (!readTrack(track))
                    return false;
            }
        } else {
            xml_.skipElement();
        }
    }
    // Trimming removes the joining space when one part is missing: no sport and the Id "A1" give "
    // A1", then "A1". With neither, the name ends up empty, which makes keepTrack number the
    // track.
    track.name = QStringList({sport, id}).join(QLatin1Char(' ')).trimmed().left(kMaxTrackNameChars);
    return xml_.ok();
}

bool TcxReader::readCourse(GpsTrack& track) {
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("Name")) {
            // A blank Name simplifies to an empty one, so the course is numbered like one without
            // a Name.
            track.name = xml_.elementText(kMaxTrackNameChars).simplified();
        } else if (xml_.isNamed("Track")) {
            if (!readTrack(track))
                return false;
        } else {
            xml_.skipElement();
        }
    }
    return xml_.ok();
}

// A multisport session: its first sport's activity and the next sports' ones (transitions have no
// track), each a track of its own.
void TcxReader::readMultiSport(std::vector<GpsTrack>& found) {
    while (xml_.nextStartElement()) {
        if (!xml_.isNamed("FirstSport") && !xml_.isNamed("NextSport")) {
            xml_.skipElement();
            continue;
        }
        // The activities sit one level below the sport element, hence the second loop; when it
        // ends normally the outer one goes on to the next sport.
        while (xml_.nextStartElement()) {
            if (!xml_.isNamed("Activity")) {
                xml_.skipElement();
                continue;
            }
            if (!readAndKeepActivity(found))
                return;
        }
    }
}

void TcxReader::readActivities(std::vector<GpsTrack>& found) {
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("MultiSportSession")) {
            // Nothing is returned to check: after a stop inside the session, the next
            // nextStartElement is relied on to answer false and end this loop too.
            readMultiSport(found);
            continue;
        }
        if (!xml_.isNamed("Activity")) {
            xml_.skipElement();
            continue;
        }
        if (!readAndKeepActivity(found))
            return;
    }
}

void TcxReader::readCourses(std::vector<GpsTrack>& found) {
    while (xml_.nextStartElement()) {
        if (!xml_.isNamed("Course")) {
            xml_.skipElement();
            continue;
        }
        GpsTrack track;
        if (!readCourse(track))
            return;
        keep(std::move(track), found);
    }
}

Result TcxReader::read(std::vector<GpsTrack>& found) {
    // Reached without a root element or with a different one. A failure the reader already holds,
    // such as malformed XML or a cancel, goes first; without one the file is simply not TCX.
    if (!xml_.nextStartElement() || !xml_.isNamed("TrainingCenterDatabase")) {
        const Result failed = xml_.failure();
        return failed.ok() ? refusedTrackFile(stringText(strings::kGpsNotTcx)) : failed;
    }
    while (xml_.nextStartElement()) {
        if (xml_.isNamed("Activities"))
            readActivities(found);
        else if (xml_.isNamed("Courses"))
            readCourses(found);
        else
            xml_.skipElement();
    }
    // Success when nothing stopped the reading, otherwise the reason kept by whichever method met
    // it.
    return xml_.failure();
}

} // namespace

// The reader fills the list that readTracksWhole provides, never tracks itself, while reading is
// shared so that points are drawn from the replay's common budget.
Result readTcxTracks(QIODevice& device, const QString& fallbackName, std::vector<GpsTrack>& tracks,
                     TrackReading& reading) {
    return readTracksWhole(tracks, reading, [&](std::vector<GpsTrack>& found) {
        return TcxReader(device, fallbackName, reading).read(found);
    });
}

} // namespace wl
