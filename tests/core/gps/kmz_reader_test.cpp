// The KMZ reader: the root doc.kml or else the first .kml of the archive read as the KML reader
// reads it, from a file or bytes in memory; archives without a KML, damaged, encrypted, past the
// bounds (entries, unpacked size, packing ratio; an entry is never unpacked past its claimed size) or not
// zip at all refused saying why, a bad KML refused naming its entry; nothing added on a refusal.
#include "gps/kmz_reader.h"
#include "support/track_expect.h"
#include "support/zip_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::expectRefused;
using test::expectTracks;
using test::readTrackBytes;
using test::utcTime;
using test::ZipEntry;

QByteArray kmlNamed(const char* name, const char* coordinates = "1,2 3,4") {
    return QByteArray("<kml xmlns=\"http://www.opengis.net/kml/2.2\"><Placemark><name>") + name +
           "</name><TimeSpan><begin>2024-07-20T04:15:00Z</begin><end>2024-07-20T04:16:00Z</end></TimeSpan>"
           "<LineString><coordinates>" +
           coordinates + "</coordinates></LineString></Placemark></kml>";
}

class KmzReader : public ::testing::Test {
protected:
    // Writes the archive to disk and reads it back, since the builder works on a path. Each call
    // replaces t.kmz, so only the returned bytes outlast the next call. EXPECT is used because
    // gtest's ASSERT cannot stand in a function that returns a value.
    QByteArray zip(const std::vector<ZipEntry>& entries) {
        const QString path = temp_.filePath(QStringLiteral("t.kmz"));
        EXPECT_TRUE(test::writeZip(path, entries));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir temp_;
};

TEST_F(KmzReader, TheRootDocKmlOrElseTheFirstKmlIsRead) {
    // KML writes longitude first and TrackPoint holds latitude first, so "1,2 3,4" is expected as
    // {2, 1} and {4, 3}.
    const GpsTrack line{"", {{2, 1, utcTime(4, 15, 0)}, {4, 3, utcTime(4, 16, 0)}}};
    auto named = [&line](const char* name) {
        GpsTrack track = line;
        track.name = QString::fromUtf8(name);
        return track;
    };
    const struct {
        const char* what;
        std::vector<ZipEntry> entries;
        std::vector<GpsTrack> tracks;
    } cases[] = {
        {"doc.kml after another kml",
         {{"files/other.kml", kmlNamed("other")}, {"files/icon.png", "png"}, {"doc.kml", kmlNamed("doc")}},
         {named("doc")}},
        {"doc.kml in a folder is not the root one",
         {{"a/doc.kml", kmlNamed("first")}, {"b.KML", kmlNamed("second")}},
         {named("first")}},
        {"a japanese name", {{"images/x.png", "png"}, {"地図.kml", kmlNamed("散歩")}}, {named("散歩")}},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so the count of points left starts from the full budget again.
        std::vector<GpsTrack> tracks;
        TrackReading reading;
        const Result read = readTrackBytes(zip(c.entries), tracks, reading);
        ASSERT_TRUE(read.ok()) << c.what << ": " << read.fullText().toStdString();
        expectTracks(tracks, c.tracks, c.what);
        // Only the chosen KML is charged: in the first case files/other.kml holds two points as
        // well, and reading both would leave kMaxTrackPoints - 4.
        EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints - 2) << c.what;
    }
    // From the file itself, as the container reads it.
    const QString path = temp_.filePath(QStringLiteral("file.kmz"));
    ASSERT_TRUE(test::writeZip(path, {{"doc.kml", kmlNamed("doc")}}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // The track is still called "doc": the placemark's own name wins over the file name "f" given
    // here.
    ASSERT_TRUE(readTrackFile(file, QStringLiteral("f"), tracks, reading).ok());
    expectTracks(tracks, {named("doc")}, "a file");
}

TEST_F(KmzReader, HostileOrDamagedArchivesAreRefusedSayingWhy) {
    const QByteArray spaces(40 << 20, ' '); // packs a thousand times
    std::vector<ZipEntry> crowded;
    // The <= makes one entry more than the limit. None of them is a KML, so the expected message
    // also pins that the count is checked before a KML is looked for.
    for (int i = 0; i <= kMaxKmzEntries; ++i)
        crowded.push_back({QStringLiteral("%1.png").arg(i), "x"});
    const struct {
        const char* what;
        // After its name and bytes an entry can give a false unpacked size (-1 where none is
        // claimed), a damaged checksum, a password and the encoding of its name.
        std::vector<ZipEntry> entries;
        // The name a%1.kml must come out untouched: if the message were filled by one arg() after
        // another, the limit of 100 would land in the name and give a100.kml.
        QString detail;
    } cases[] = {
        {"no kml",
         {{"doc.txt", "x"}, {"a.png", "y"}},
         QStringLiteral("KMZ の中に KML ファイル（.kml）がありません")},
        {"a bomb that says so",
         {{"doc.kml", spaces}},
         QStringLiteral("KMZ の中の doc.kml は圧縮率が高すぎるため読みません（100 倍まで）")},
        {"a bomb whose name looks like a place of the message",
         {{"a%1.kml", spaces}},
         QStringLiteral("KMZ の中の a%1.kml は圧縮率が高すぎるため読みません（100 倍まで）")},
        // Never unpacked past the size it claims, it fails its checksum.
        {"a bomb that claims to be small",
         {{"doc.kml", spaces, 1000}},
         QStringLiteral("KMZ の中の doc.kml が壊れています（zip の読み込みエラー -105）")},
        {"a damaged checksum",
         {{"doc.kml", kmlNamed("x"), -1, true}},
         QStringLiteral("KMZ の中の doc.kml が壊れています（zip の読み込みエラー -105）")},
        {"an encrypted kml",
         {{"doc.kml", kmlNamed("x"), -1, false, "secret"}},
         QStringLiteral("KMZ の中の doc.kml は読めない形式で圧縮されているか、暗号化されています")},
        {"a bad kml",
         {{"doc.kml", kmlNamed("x", "1,2 3,y")}},
         QStringLiteral("KMZ の中の doc.kml: 1 行目: 座標「3,y」が読めません（経度,緯度 または "
                        "経度,緯度,高度 の組を空白で"
                        "区切ります。緯度は -90 〜 90、経度は -180 〜 180 の数です）")},
        {"a bad kml named in CP932",
         {{"地図.kml", kmlNamed("x", "1,2 3,y"), -1, false, {}, test::ZipNames::Cp932}},
         QStringLiteral("KMZ の中の 地図.kml: 1 行目: 座標「3,y」が読めません（経度,緯度 または "
                        "経度,緯度,高度 の組を空白で"
                        "区切ります。緯度は -90 〜 90、経度は -180 〜 180 の数です）")},
        {"a bad kml named in UTF-8 without the flag",
         {{"地図.kml", kmlNamed("x", "1,2 3,y"), -1, false, {}, test::ZipNames::Utf8}},
         QStringLiteral("KMZ の中の 地図.kml: 1 行目: 座標「3,y」が読めません（経度,緯度 または "
                        "経度,緯度,高度 の組を空白で"
                        "区切ります。緯度は -90 〜 90、経度は -180 〜 180 の数です）")},
        {"too many entries", crowded, QStringLiteral("KMZ の中のファイルが多すぎます（10000 個まで）")},
    };
    for (const auto& c : cases)
        expectRefused(zip(c.entries), c.detail, c.what);
    // The bytes begin with zip's own signature, so it is the KMZ reader that answers, with the zip
    // error, and not a message about an unknown format.
    expectRefused("PK\x03\x04 not a zip at all",
                  QStringLiteral("KMZ（zip）として読めません（zip の読み込みエラー -103）"), "not a zip");
}

// A stream that cannot go back (a pipe): the archive's directory is at its end.
class OneWayDevice final : public QIODevice {
public:
    explicit OneWayDevice(QByteArray bytes) : bytes_(std::move(bytes)) { open(ReadOnly); }
    // This is what makes QIODevice refuse to seek; the bytes themselves are a whole archive.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // Never more than what is left, so at_ stops at the size of bytes_ and a read at the end
        // copies nothing.
        const qint64 n = std::min(maxSize, qint64(bytes_.size()) - at_);
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    // Pure virtual in QIODevice, so it has to be there; -1 reports an error for a write.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 at_ = 0;
};

TEST_F(KmzReader, AStreamThatCannotSeekIsRefused) {
    // The same archive is read without trouble from a file above, so the refusal can only come
    // from the device.
    OneWayDevice device(zip({{"doc.kml", kmlNamed("doc")}}));
    std::vector<GpsTrack> tracks;
    TrackReading reading;
    // Calls the KMZ reader itself, not the dispatch that tells formats by content.
    const Result read = readKmzTracks(device, QStringLiteral("f"), tracks, reading);
    EXPECT_EQ(read.detail().toStdString(), "KMZ はファイルからだけ読めます（先頭に戻れない入力です）\n");
    EXPECT_TRUE(tracks.empty());
}

TEST_F(KmzReader, TheBudgetOfPointsAndACancelStopTheReadingAndAddNothing) {
    {
        TrackReading reading;
        // One point is allowed and the KML has two, so the second breaks the budget. The message
        // still names the full limit of 2000000, not the 1 set here.
        reading.pointsLeft = 1;
        std::vector<GpsTrack> tracks;
        const Result read = readTrackBytes(zip({{"doc.kml", kmlNamed("doc")}}), tracks, reading);
        EXPECT_EQ(
            read.detail().toStdString(),
            "KMZ の中の doc.kml: 1 行目: 地点が多すぎます（すべてのファイルを合わせて 2000000 地点まで）\n");
        // The point that did fit is not charged either: a refused file leaves the budget as it
        // was.
        EXPECT_EQ(reading.pointsLeft, 1);
        EXPECT_TRUE(tracks.empty());
    }
    QByteArray many = "<kml>";
    // Enough placemarks for the reader to ask goOn several times before the end.
    for (int i = 0; i < 3000; ++i)
        many += "<Placemark><LineString><coordinates>1,2</coordinates></LineString></Placemark>";
    int asked = 0;
    TrackReading reading;
    // Answers yes twice and no the third time; asked staying at 3 shows that the reader does not
    // ask again after a no.
    reading.goOn = [&asked] { return ++asked < 3; };
    std::vector<GpsTrack> tracks;
    const Result read = readTrackBytes(zip({{"doc.kml", many + "</kml>"}}), tracks, reading);
    EXPECT_FALSE(read.ok());
    // A cancel is a failure without a message, which tells it from a refused file.
    EXPECT_EQ(read.messageId(), 0);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(tracks.empty());
    // Points read before the cancel are given back to the budget.
    EXPECT_EQ(reading.pointsLeft, kMaxTrackPoints);
}

} // namespace
} // namespace wl
