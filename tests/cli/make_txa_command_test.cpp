// wayloom-cli make-txa: GPS tracks to a container the program reads, its usage errors, and a
// malformed track refused with the file named and nothing written.
#include "support/cli_runner.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

namespace wl {
namespace {

using test::CliRun;

// The tests work in a temporary folder of their own, so "nothing was written" can be checked by
// looking for the output path.
class CliMakeTxa : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
    }
    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }
    // Returns the full path. The file is closed when the local QFile is destroyed on return, so
    // the command started afterwards reads the complete contents.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QTemporaryDir temp_;
};

// A recorded walk goes through the whole chain: make-txa builds the container, then info and list
// must be able to import it.
TEST_F(CliMakeTxa, RealTracksOverAGivenMapBecomeAContainerTheProgramReads) {
    WL_REQUIRE_FIXTURE(walk, "gpxpy/cerknicko-jezero.gpx");
    QImage map(1200, 1000, QImage::Format_RGB32);
    map.fill(Qt::white);
    const QString mapPath = temp_.filePath("lake.png");
    ASSERT_TRUE(map.save(mapPath));
    const QString out = temp_.filePath("walk.txa");
    // The bounds are given as left, top, right, bottom in degrees: longitude 14.30 to 14.42,
    // latitude 45.80 down to 45.70.
    const CliRun made =
        run({"make-txa", walk, "--map", mapPath, "--bounds", "14.30,45.80,14.42,45.70", "-o", out});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("7 layers")) << made.out.toStdString();

    const CliRun info = run({"info", out});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    // Output that is no valid JSON parses to an empty object, and the expectations below then fail
    // on 0 and on an empty list.
    const QJsonObject model = QJsonDocument::fromJson(info.out).object();
    EXPECT_EQ(model["map"].toObject()["mapWidth"].toInt(), 1200);
    // The tolerance of 1e-5 degrees is about a metre on the ground, which leaves room for rounding
    // when the bounds are stored and read back.
    EXPECT_NEAR(model["map"].toObject()["lonLeft"].toDouble(), 14.30, 1e-5);
    // The imported model must hold as many layers as make-txa announced.
    EXPECT_EQ(model["layers"].toArray().size(), 7);
    const CliRun list = run({"list", out});
    ASSERT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains("2010.08.05")) << "times of the walk's day";
}

// Status 2 stands for a command line that cannot be run as written, status 1 for an input that
// fails once it is looked at. A track passed as the map is therefore 1, while bounds with the left
// edge right of the right edge are 2.
TEST_F(CliMakeTxa, UsageErrorsAndRefusedTracksWriteNothing) {
    const QString track =
        write("t.csv", "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n2024-07-20 04:25:00,35.51,139.7\n");
    const QString out = temp_.filePath("out.txa");
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"make-txa", "-o", out}, 2},                                             // no track
        {{"make-txa", track}, 2},                                                 // no output
        {{"make-txa", track, "-o", temp_.filePath("out.wlm")}, 2},                // not a container name
        {{"make-txa", track, "--map", track, "-o", out}, 1},                      // a map that is no picture
        {{"make-txa", track, "--bounds", "139.8,35.6,139.6,35.4", "-o", out}, 2}, // left of right
        {{"make-txa", track, "--stay", "-1", "-o", out}, 2},
        {{"make-txa", write("bad.gpx", "<gpx><trk><trkseg><trkpt lat=\"1\""), "-o", out}, 1},
        {{"make-txa", temp_.filePath("missing.gpx"), "-o", out}, 1},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << "\n"
                                          << r.err.toStdString();
        // The check is repeated after each run, so a file at the shared output path is reported
        // together with the arguments that left it.
        EXPECT_FALSE(QFile::exists(out)) << c.arguments.join(' ').toStdString();
    }
    // bad.gpx was written while the table above was being built. Its run is repeated here to check
    // that the message names the file.
    const CliRun bad = run({"make-txa", temp_.filePath("bad.gpx"), "-o", out});
    EXPECT_TRUE(bad.err.contains("bad.gpx")) << bad.err.toStdString();

    // Without a map: a plain one is drawn over the track's extent.
    const CliRun plain = run({"make-txa", track, "-o", out});
    // This run comes last because it creates out.txa; placed before the loop, it would make the
    // checks for a missing output fail.
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains("map 2000 x")) << plain.out.toStdString();
}

// Builds one PNG chunk: length, four-letter type, data and checksum. Besides the data that is 12
// bytes.
QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray chunk;
    // Appends the highest byte first, as PNG requires: 60000 is 0xEA60 and becomes 00 00 EA 60.
    const auto bigEndian = [&chunk](quint32 v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            chunk.append(static_cast<char>((v >> shift) & 0xFF));
    };
    // The length counts the data alone, without type and checksum, so the 13 bytes of an IHDR give
    // 00 00 00 0D.
    bigEndian(static_cast<quint32>(data.size()));
    // Type and data are joined first because the checksum covers both.
    const QByteArray body = QByteArray(type) + data;
    chunk += body;
    bigEndian(static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()))));
    return chunk;
}

// A PNG of a few hundred bytes that declares width x height pixels.
QByteArray pngDeclaring(quint32 width, quint32 height) {
    QByteArray header;
    for (quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(static_cast<char>((v >> shift) & 0xFF));
    // The explicit length is needed because a QByteArray made from a plain C string would stop at
    // the first zero byte. With the two sizes of 4 bytes, these 5 complete the 13 bytes of an
    // IHDR.
    header += QByteArray("\x08\x00\x00\x00\x00", 5); // 8-bit grey
    // Filler in place of real pixel data: 60000 x 60000 grey pixels would take 3.6 billion bytes,
    // so the size exists only in the header.
    QByteArray idat(64, '\0');
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The parts add up to 8 + 25 + 76 + 12 = 121 bytes, whatever size is declared.
    return png + pngChunk("IHDR", header) + pngChunk("IDAT", idat) + pngChunk("IEND", {});
}

// Containers the program could not open: each refused with what is wrong, and nothing written.
TEST_F(CliMakeTxa, TracksTheProgramCouldNotReplayAreRefused) {
    const QString out = temp_.filePath("out.txa");
    // A valid track for the cases where something else is at fault, the map or the output path.
    const QString good =
        write("good.csv", "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n2024-07-20 04:25:00,35.51,139.7\n");
    const QString hugeMap = write("huge.png", pngDeclaring(60000, 60000));
    // The arguments hold just the inputs; the loop adds the command name and the output. The track
    // cases cover fewer than two timed points, equal times, a single place and a span of 69 years,
    // over the limit of 68.
    const struct {
        const char* what;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"one CSV row",
         {write("one.csv", "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n")},
         "時刻のある地点が 2 つ以上必要です"},
        {"no times",
         {write("untimed.csv", "time,lat,lon\n,35.5,139.7\n,35.6,139.7\n")},
         "時刻のある地点が 2 つ以上必要です"},
        {"one time",
         {write("same.csv",
                "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n2024-07-20 04:15:00,35.6,139.7\n")},
         "すべての地点の時刻が同じです"},
        {"one spot",
         {write("spot.csv",
                "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n2024-07-20 05:15:00,35.5,139.7\n")},
         "すべての地点が 10 m 以内の 1 か所にあり"},
        {"69 years",
         {write("far.csv", "time,lat,lon\n1950-07-20 04:15:00,35.5,139.7\n2019-07-21 04:15:00,35.6,139.7\n")},
         "68 年以上離れています"},
        {"a map of 60000 x 60000 pixels",
         {good, "--map", hugeMap, "--bounds", "139.6,35.6,139.8,35.4"},
         "huge.png"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(QStringList{"make-txa"} + c.arguments + QStringList{"-o", out});
        EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8(c.message))) << c.what << "\n"
                                                                                     << r.err.toStdString();
        // The text speaks of a point earlier than the one before it. None of these inputs has one,
        // so its appearance would mean a refusal for the wrong reason.
        EXPECT_FALSE(QString::fromUtf8(r.err).contains(QString::fromUtf8("前の地点より前"))) << c.what;
        EXPECT_FALSE(QFile::exists(out)) << c.what;
    }
    // The refused map is an input and must keep its 121 bytes.
    EXPECT_EQ(QFile(hugeMap).size(), pngDeclaring(60000, 60000).size());

    // A container whose path the import cannot keep (not CP932).
    const QString unkept = temp_.filePath(QString::fromUtf8("散歩😀.txa"));
    // The track is good, so the emoji in the output name is the one thing left to refuse. The
    // message must give that path in full.
    const CliRun r = run({"make-txa", good, "-o", unkept});
    EXPECT_EQ(r.exitCode, 1) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(unkept.toUtf8())) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(unkept));
}

// These recorded files hold positions without usable times, so they must be refused with the same
// message as the untimed CSV above.
TEST_F(CliMakeTxa, RealTracksWithoutTimesAreRefused) {
    const QString out = temp_.filePath("out.txa");
    for (const char* file : {"gpxpy/route.gpx", "gpsbabel/tpo-sample1.gpx"}) {
        const QString path = test::thirdPartyFixture(file);
        // A missing fixture skips that one file with a note and does not skip the test, so the
        // other file is still checked.
        if (path.isEmpty()) {
            std::printf("skipped %s: third-party fixture not available\n", file);
            continue;
        }
        const CliRun r = run({"make-txa", path, "-o", out});
        EXPECT_EQ(r.exitCode, 1) << file << "\n" << r.out.toStdString();
        EXPECT_TRUE(QString::fromUtf8(r.err).contains(QString::fromUtf8("時刻のある地点が 2 つ以上必要です")))
            << file << "\n"
            << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << file;
    }
}

// As save refuses to write over IN: a track or a map that is the output stays as it was.
TEST_F(CliMakeTxa, AnOutputThatIsAnInputIsRefusedAndLeftAsItWas) {
    const QByteArray trackBytes =
        "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n2024-07-20 04:25:00,35.51,139.7\n";
    // The track is stored under a .txa name so that it also passes as an output name. The refusal
    // then has to come from input and output being the same file.
    const QString in = write("in.txa", trackBytes);
    const QString track = write("t.csv", trackBytes);
    QImage map(100, 100, QImage::Format_RGB32);
    map.fill(Qt::white);
    const QString mapPath = temp_.filePath("map.txa");
    // The format is named because the suffix .txa would not tell QImage to write a PNG.
    ASSERT_TRUE(map.save(mapPath, "PNG"));
    QFile mapFile(mapPath);
    ASSERT_TRUE(mapFile.open(QIODevice::ReadOnly));
    // The bytes are taken before the command runs and serve as the reference for "unchanged".
    const QByteArray mapBytes = mapFile.readAll();
    mapFile.close();
    // A symbolic link to the track. Comparing the two paths as text would miss that both lead to
    // the same file.
    ASSERT_TRUE(QFile::link(in, temp_.filePath("link.txa")));
    const struct {
        QStringList arguments;
        QString file;
        QByteArray bytes;
    } cases[] = {
        {{"make-txa", in, "-o", in}, in, trackBytes},
        {{"make-txa", in, "-o", temp_.filePath("link.txa")}, in, trackBytes},
        {{"make-txa", track, "--map", mapPath, "--bounds", "139.6,35.6,139.8,35.4", "-o", mapPath},
         mapPath,
         mapBytes},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.arguments.join(' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains("which make-txa would replace")) << r.err.toStdString();
        // The file is read again after the run. For the link case that is the link's target, which
        // a write through the link would have changed.
        QFile file(c.file);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes) << c.arguments.join(' ').toStdString();
    }
}

// Devices that never end, a FIFO that would hold the open for ever and a folder, as a track or as
// the map: each is refused at once by name, and nothing is written. Every run has a bounded wait, so
// a FIFO that is opened fails the test instead of hanging it.
TEST_F(CliMakeTxa, SpecialFilesAndFoldersAreRefusedAtOnceByName) {
    // The track has no time column, so it would be refused for itself. When the map is the special
    // file, the exact message expected below shows that the map is reported first.
    const QString track = write("t.csv", "lat,lon\n35.5,139.7\n35.51,139.7\n");
    const QString fifo = temp_.filePath("pipe.gpx");
    // Nobody opens this FIFO for writing, so a plain open for reading would wait without end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = temp_.filePath("folder.gpx");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString out = temp_.filePath("out.txa");
    for (const QString& special :
         {QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), fifo, folder}) {
        // Each of the four paths is tried as the track and as the map, which makes eight runs.
        for (const bool asMap : {false, true}) {
            const QStringList arguments =
                asMap ? QStringList{"make-txa", track, "--map", special, "--bounds", "139.6,35.6,139.8,35.4",
                                    "-o",       out}
                      : QStringList{"make-txa", special, "-o", out};
            // The last argument limits the wait to 10000 ms, the 10 s named in the failure text
            // below, where a negative exit code stands for a command still running.
            const CliRun r = test::runCli(arguments, temp_.filePath("tmp"), {}, 10000);
            const std::string what = arguments.join(' ').toStdString();
            EXPECT_EQ(r.exitCode, 1) << what << (r.exitCode < 0 ? ": still running after 10 s" : "");
            // The whole of stderr is compared: the path, the reason and the closing line, with
            // nothing before or after them.
            EXPECT_EQ(
                r.err.toStdString(),
                (special + QStringLiteral("\n通常のファイルではありません（フォルダや特殊なファイルです）\n"
                                          "ファイルのオープンに失敗しました\n"))
                    .toStdString())
                << what;
            EXPECT_FALSE(QFile::exists(out)) << what;
        }
    }
}

} // namespace
} // namespace wl
