/*
 * Runs a track reader over bytes held in memory and checks the outcome with GoogleTest.
 * readTrackBytes does the reading, and expectRefused calls it to see that a failed read leaves the
 * caller's tracks and point budget alone. expectTracks compares tracks that have already been
 * read. An ASSERT in these helpers leaves only the helper, so the calling test goes on after it.
 */
#pragma once
// What the tests of the track readers share: a reading over bytes, and tracks compared field by field.
#include "gps/track_file_reader.h"
#include "text/message_ids.h"

#include <QBuffer>
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wl::test {

using TrackReaderFunction = Result (*)(QIODevice&, const QString&, std::vector<GpsTrack>&, TrackReading&);

// A null reader means readTrackFile. The buffer lives only for this call, so nothing may keep the
// device afterwards.
inline Result readTrackBytes(const QByteArray& bytes, std::vector<GpsTrack>& tracks, TrackReading& reading,
                             TrackReaderFunction reader = nullptr) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return reader ? reader(buffer, QStringLiteral("f"), tracks, reading)
                  : readTrackFile(buffer, QStringLiteral("f"), tracks, reading);
}

// The day is fixed: utcTime(1, 2, 3, 500) is 01:02:03.500 UTC on 20 July 2024.
inline QDateTime utcTime(int h, int m, int s, int ms = 0) {
    return QDateTime(QDate(2024, 7, 20), QTime(h, m, s, ms), QTimeZone::utc());
}

// Every field of every point of every track, and the names.
inline void expectTracks(const std::vector<GpsTrack>& tracks, const std::vector<GpsTrack>& expected,
                         const std::string& where) {
    // Fatal, because the loop below indexes tracks by the size of expected.
    ASSERT_EQ(tracks.size(), expected.size()) << where;
    for (std::size_t t = 0; t < expected.size(); ++t) {
        EXPECT_EQ(tracks[t].name.toStdString(), expected[t].name.toStdString()) << where << " track " << t;
        ASSERT_EQ(tracks[t].points.size(), expected[t].points.size()) << where << " track " << t;
        for (std::size_t i = 0; i < expected[t].points.size(); ++i) {
            const TrackPoint& got = tracks[t].points[i];
            const TrackPoint& want = expected[t].points[i];
            const std::string at = where + " track " + std::to_string(t) + " point " + std::to_string(i);
            // Compared without tolerance, so the expected value must be exactly the one read.
            EXPECT_EQ(got.lat, want.lat) << at;
            EXPECT_EQ(got.lon, want.lon) << at;
            EXPECT_EQ(got.time.isValid(), want.time.isValid()) << at;
            EXPECT_EQ(got.time, want.time) << at;
            // QDateTime equality compares instants, so the same moment in local time would pass
            // the check above; this one catches it.
            if (got.time.isValid()) {
                EXPECT_EQ(got.time.timeSpec(), Qt::UTC) << at;
            }
        }
    }
}

// A refusal: the message, its exact detail, nothing added and the budget as it was.
inline void expectRefused(const QByteArray& bytes, const QString& detail, const std::string& where,
                          TrackReaderFunction reader = nullptr, bool exact = true) {
    // One track is there beforehand, so a reader that clears, replaces or appends before failing
    // is noticed.
    std::vector<GpsTrack> tracks(1);
    tracks[0].name = QStringLiteral("kept");
    TrackReading reading;
    const Result read = readTrackBytes(bytes, tracks, reading, reader);
    ASSERT_FALSE(read.ok()) << where;
    EXPECT_EQ(read.messageId(), msg::kWrongFileFormat) << where;
    // Callers give the detail without its closing newline; with exact false it need only be a
    // prefix.
    if (exact)
        EXPECT_EQ(read.detail().toStdString(), (detail + QLatin1Char('\n')).toStdString()) << where;
    else
        EXPECT_TRUE(read.detail().startsWith(detail)) << where << ": " << read.detail().toStdString();
    ASSERT_EQ(tracks.size(), 1u) << where;
    EXPECT_EQ(tracks[0].name, QStringLiteral("kept")) << where;
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints) << where;
}

} // namespace wl::test
