#pragma once
// What the tests of the line-based track readers (IGC, NMEA, CSV) share: reading bytes through the
// dispatch (so the format is told by content, as files are), and every field of every point
// compared.
#include "gps/track_file_reader.h"
#include "text/message_ids.h"
#include "text/result.h"

#include <QBuffer>
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wl::test {

inline Result readTrackBytes(const QByteArray& bytes, std::vector<GpsTrack>& tracks, TrackReading& reading,
                             const QString& fileName = QStringLiteral("f")) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readTrackFile(buffer, fileName, tracks, reading);
}

inline QDateTime utcTime(int year, int month, int day, int h, int m, int s, int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(h, m, s, ms), QTimeZone::utc());
}

inline void expectTrackPoints(const GpsTrack& track, const std::vector<TrackPoint>& expected,
                              const std::string& where) {
    ASSERT_EQ(track.points.size(), expected.size()) << where;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(track.points[i].lat, expected[i].lat) << where << " point " << i;
        EXPECT_EQ(track.points[i].lon, expected[i].lon) << where << " point " << i;
        EXPECT_EQ(track.points[i].time, expected[i].time)
            << where << " point " << i << ": "
            << track.points[i].time.toString(Qt::ISODateWithMs).toStdString();
        EXPECT_EQ(track.points[i].time.isValid(), expected[i].time.isValid()) << where << " point " << i;
    }
}

// A refused file: the message, its one-line detail exactly, and nothing taken from the reading.
inline void expectRefused(const QByteArray& bytes, const QString& detail, const std::string& where) {
    std::vector<GpsTrack> tracks(1);
    tracks[0].name = QStringLiteral("kept");
    TrackReading reading;
    const Result read = readTrackBytes(bytes, tracks, reading);
    ASSERT_FALSE(read.ok()) << where;
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat) << where;
    EXPECT_EQ(read.detail().toStdString(), (detail + QLatin1Char('\n')).toStdString()) << where;
    ASSERT_EQ(tracks.size(), 1u) << where;
    EXPECT_EQ(tracks[0].name, QStringLiteral("kept")) << where;
    EXPECT_TRUE(reading.warnings.isEmpty()) << where;
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints) << where;
}

} // namespace wl::test
