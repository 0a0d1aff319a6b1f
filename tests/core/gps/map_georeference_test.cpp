// A map picture's georeference as the picture gives it: a world file beside it with its projection
// from a .prj (ESRI's WKT too) or an .aux.xml, degrees taken for WGS 84, GeoTIFF tags written with
// libgeotiff (UTM by EPSG code or spelt out in keys, Web Mercator by a transformation matrix,
// PixelIsArea and PixelIsPoint); and what is missing or malformed refused with what it is.
#include "gps/geotiff_reference.h"
#include "gps/map_georeference.h"
#include "support/georeferenced_maps.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <geovalues.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace wl {
namespace {

// Most tests lay a picture and its side files into one temporary directory, read the georeference
// through the picture's path and compare the outcome in reference_, or the exact refusal text,
// with what the files say. The GeoTIFF cases use the same path with the tags inside the picture,
// written from a set of keys and a world file that must come back unchanged. The last tests skip
// the picture's path and give readGeoTiffTags a device directly, to tell three outcomes apart:
// tags read, no georeference, and a refused file.
class MapGeoreferenceReading : public ::testing::Test {
protected:
    // Opening for writing empties an existing file, so a test can replace a side file by writing
    // the same name again. The file is closed, and its bytes flushed, when this returns, before
    // any read.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The suffix of the name picks the format QImage saves. The colour does not matter, but the 40
    // by 30 pixels do: they are expected as reference_.size and set the bounds.
    QString picture(const QString& name = QStringLiteral("map.png")) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::gray);
        const QString path = temp_.filePath(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    Result read(const QString& path) { return readMapGeoreference(path, reference_); }
    // Result details end with a newline, which the string table's texts lack.
    static QString line(int id) { return stringText(id) + QLatin1Char('\n'); }

    QTemporaryDir temp_;
    // Filled by read(); a second read in the same test uses the same object.
    MapGeoreference reference_;
};

// In the order of a world file's lines: x and y per column, x and y per row, then the centre of
// the top-left pixel. The last two numbers are far beyond 180 and 90, so they cannot pass for
// degrees.
const std::array<double, 6> kMercator{4.8, 0, 0, -4.8, 15556800.0, 4253500.0};

// With the default tolerance of 0 the six numbers must be equal; only values that went through
// GeoTIFF tags are given some slack.
void expectWorldFile(const MapGeoreference& r, const std::array<double, 6>& w, double tolerance = 0) {
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(r.worldFile[i], w[i], tolerance) << i;
}

TEST_F(MapGeoreferenceReading, TakesTheProjectionOfAnEsriPrj) {
    const QString path = picture();
    const QString world = write(QStringLiteral("map.pgw"), test::worldFileText(kMercator));
    // The true asks for ESRI's form of the WKT. Whatever names that form uses, the code and name
    // expected below are those of EPSG.
    write(QStringLiteral("map.prj"), test::crsWkt(QStringLiteral("EPSG:3857"), true).toUtf8());
    ASSERT_TRUE(read(path).ok()) << read(path).detail().toStdString();
    EXPECT_EQ(reference_.crs, QStringLiteral("EPSG:3857"));
    EXPECT_EQ(reference_.crsName, QStringLiteral("WGS 84 / Pseudo-Mercator"));
    expectWorldFile(reference_, kMercator);
    EXPECT_EQ(reference_.size, QSize(40, 30));
    // The source is the file the six numbers came from, here the world file and not the picture or
    // the .prj.
    EXPECT_EQ(reference_.source, world);
    EXPECT_FALSE(isLinearLonLat(reference_));
}

TEST_F(MapGeoreferenceReading, FindsSideFilesInUpperCase) {
    const QString path = picture(QStringLiteral("map.png"));
    const QString world = write(QStringLiteral("map.WLD"), test::worldFileText(kMercator));
    // A .prj may also hold a bare code instead of WKT, and the newline after it does no harm.
    write(QStringLiteral("map.PRJ"), "EPSG:3857\n");
    ASSERT_TRUE(read(path).ok());
    EXPECT_EQ(reference_.source, world);
    EXPECT_EQ(reference_.crs, QStringLiteral("EPSG:3857"));
}

TEST_F(MapGeoreferenceReading, TakesTheSrsOfAnAuxXml) {
    const QString path = picture();
    const std::array<double, 6> utm{2, 0, 0, -2, 386000, 3946000};
    write(QStringLiteral("map.pgw"), test::worldFileText(utm));
    // WKT is full of quotation marks, which become &quot; here, so the reader has to undo the XML
    // escapes before PROJ can read the text.
    QString wkt = test::crsWkt(QStringLiteral("EPSG:32654"), false).toHtmlEscaped();
    // This name is added to the whole picture name, map.png.aux.xml, while a .prj or world file
    // replaces the suffix. The attribute on SRS checks that the element is found with more than
    // its bare name in the tag.
    write(QStringLiteral("map.png.aux.xml"), "<PAMDataset>\n  <SRS dataAxisToSRSAxisMapping=\"1,2\">" +
                                                 wkt.toUtf8() + "</SRS>\n</PAMDataset>\n");
    ASSERT_TRUE(read(path).ok()) << read(path).detail().toStdString();
    EXPECT_EQ(reference_.crs, QStringLiteral("EPSG:32654"));
    EXPECT_EQ(reference_.crsName, QStringLiteral("WGS 84 / UTM zone 54N"));
    expectWorldFile(reference_, utm);
}

TEST_F(MapGeoreferenceReading, TakesDegreesForWgs84WhenNothingSaysOtherwise) {
    const QString path = picture(QStringLiteral("map.jpg"));
    const std::array<double, 6> degrees{0.001, 0, 0, -0.001, 139.7005, 35.7005};
    // Neither a .prj nor an .aux.xml is written, so the numbers alone must lead to WGS 84.
    write(QStringLiteral("map.jgw"), test::worldFileText(degrees));
    ASSERT_TRUE(read(path).ok());
    EXPECT_EQ(reference_.crs, QStringLiteral("EPSG:4326"));
    EXPECT_EQ(reference_.crsName, QStringLiteral("WGS 84"));
    EXPECT_TRUE(isLinearLonLat(reference_));
    // The world file gives pixel centres and the bounds are outer edges, half a pixel further out.
    // Left is 139.7005 - 0.0005 = 139.7 and right 139.7 + 40 * 0.001 = 139.74; top is 35.7005 +
    // 0.0005 = 35.701 and bottom 35.701 - 30 * 0.001 = 35.671.
    const GeoBounds b = linearLonLatBounds(reference_);
    EXPECT_NEAR(b.lonLeft, 139.7, 1e-12);
    EXPECT_NEAR(b.lonRight, 139.74, 1e-12);
    EXPECT_NEAR(b.latTop, 35.701, 1e-12);
    EXPECT_NEAR(b.latBottom, 35.671, 1e-12);
}

TEST_F(MapGeoreferenceReading, RotatedDegreesAreNotLinear) {
    const QString path = picture();
    // The two 0.0001 terms make longitude change with the row too: over 30 rows it moves 0.003
    // degrees, three columns' worth. Left, right, top and bottom alone can no longer describe such
    // a map, though its degrees are still WGS 84.
    write(QStringLiteral("map.pgw"), test::worldFileText({0.001, 0.0001, 0.0001, -0.001, 139.7, 35.7}));
    ASSERT_TRUE(read(path).ok());
    EXPECT_EQ(reference_.crs, QStringLiteral("EPSG:4326"));
    EXPECT_FALSE(isLinearLonLat(reference_));
}

TEST_F(MapGeoreferenceReading, RefusesAPictureWithoutWorldFileNamingWhatWasLookedFor) {
    const QString path = picture();
    const Result r = read(path);
    EXPECT_EQ(r.messageId(), msg::kWrongFileFormat);
    // The text lists the names in the order they are expected: the short suffix, the whole suffix
    // with a w, then wld, each in lower and in upper case.
    EXPECT_EQ(r.detail(),
              stringText(strings::kGeorefMissing)
                      .arg(QStringLiteral("map.pgw, map.PGW, map.pngw, map.PNGW, map.wld, map.WLD")) +
                  QLatin1Char('\n'));
}

TEST_F(MapGeoreferenceReading, RefusesProjectedNumbersWithoutProjection) {
    const QString path = picture();
    write(QStringLiteral("map.pgw"), test::worldFileText(kMercator));
    const Result r = read(path);
    EXPECT_EQ(r.messageId(), msg::kWrongFileFormat);
    // Degrees are assumed only for numbers that can be degrees. An x of 15556800 cannot, so the
    // refusal names the world file and each projection file that was looked for.
    EXPECT_EQ(r.detail(), stringText(strings::kGeorefNoProjection)
                                  .arg(QStringLiteral("map.pgw"),
                                       QStringLiteral("map.prj, map.PRJ, map.png.aux.xml, map.png.AUX.XML")) +
                              QLatin1Char('\n'));
}

TEST_F(MapGeoreferenceReading, RefusesAPrjPROJCannotRead) {
    const QString path = picture();
    write(QStringLiteral("map.pgw"), test::worldFileText(kMercator));
    // Two brackets are left open. A .prj that is there but unreadable is refused with PROJ's own
    // reason, and is not passed over as if it were absent.
    write(QStringLiteral("map.prj"), "PROJCS[\"broken\",GEOGCS[");
    const Result r = read(path);
    EXPECT_EQ(r.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(r.detail(), stringText(strings::kGeorefBadProjection)
                                  .arg(QStringLiteral("map.prj"), QStringLiteral("missing ]")) +
                              QLatin1Char('\n'));
}

TEST_F(MapGeoreferenceReading, RefusesAMalformedWorldFileWithItsLine) {
    const QString path = picture();
    // The fifth line has a decimal comma. The message must carry the line number, counted from 1,
    // and the text as it was written.
    write(QStringLiteral("map.pgw"), "4.8\n0\n0\n-4.8\n15556800,0\n4253500\n");
    const Result r = read(path);
    EXPECT_EQ(r.detail(), stringText(strings::kGeorefWorldFileNotNumber)
                                  .arg(QStringLiteral("map.pgw"))
                                  .arg(5)
                                  .arg(QStringLiteral("15556800,0")) +
                              QLatin1Char('\n'));
}

TEST_F(MapGeoreferenceReading, RefusesSideFilesPastTheirLimit) {
    const QString path = picture();
    // One byte past the limit of 4096. The newlines hold no number at all, yet it is the size that
    // is reported, not a missing number.
    write(QStringLiteral("map.pgw"), QByteArray(4097, '\n'));
    EXPECT_EQ(read(path).detail(),
              stringText(strings::kGeorefSideFileTooLarge).arg(QStringLiteral("map.pgw")).arg(4096) +
                  QLatin1Char('\n'));
    // The world file has to be good again first, or its refusal would hide that of the .prj.
    write(QStringLiteral("map.pgw"), test::worldFileText(kMercator));
    write(QStringLiteral("map.prj"), QByteArray(1024 * 1024 + 1, ' '));
    EXPECT_EQ(read(path).detail(),
              stringText(strings::kGeorefSideFileTooLarge).arg(QStringLiteral("map.prj")).arg(1024 * 1024) +
                  QLatin1Char('\n'));
}

TEST_F(MapGeoreferenceReading, RefusesAWorldFileThatIsNoRegularFile) {
    const QString path = picture();
    const QString fifo = temp_.filePath(QStringLiteral("map.pgw"));
    // The owner may read and write it, so it is the kind of file and not its permissions that gets
    // it refused.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const Result r = read(path); // a FIFO would block an open for good
    // Told as a file that could not be opened, with its path on the first line of the detail, and
    // not as a wrong format like the malformed side files.
    EXPECT_EQ(r.messageId(), msg::kOpenFailed);
    EXPECT_TRUE(r.detail().startsWith(fifo + QLatin1Char('\n'))) << r.detail().toStdString();
}

TEST_F(MapGeoreferenceReading, RefusesAPictureItCannotSize) {
    const QString path = write(QStringLiteral("map.png"), "not a picture at all");
    // A good world file without a projection would be refused too; the detail expected below shows
    // that the unreadable picture is what gets reported.
    write(QStringLiteral("map.pgw"), test::worldFileText(kMercator));
    EXPECT_EQ(read(path).detail(), line(strings::kDetailMapPictureUnreadable));
}

// GeoTIFFs of a UTM zone 54N sheet near Tokyo, 2 m a pixel, its top-left pixel centred at (386001, 3945999).
const std::array<double, 6> kUtm{2, 0, 0, -2, 386001, 3945999};

struct GeoTiffCase {
    const char* name;
    // In the lists below the order is projected EPSG code, geographic EPSG code, PixelIsPoint, a
    // matrix in place of scale and tie point, and the central meridian of a projection spelt out
    // in keys. A code of 0 stands for none.
    test::GeoTiffKeys keys;
    // Both what the file is written from and what must be read back.
    std::array<double, 6> worldFile;
    // An EPSG code, or "WKT" where the test looks for pieces of a WKT instead of comparing the
    // whole text.
    const char* crs;
    const char* crsName;
};

// WithParamInterface and not TestWithParam: the latter would bring in ::testing::Test a second
// time next to the fixture.
class GeoTiffReading : public MapGeoreferenceReading, public ::testing::WithParamInterface<GeoTiffCase> {};

TEST_P(GeoTiffReading, GivesPixelCentresAndTheCrs) {
    const GeoTiffCase c = GetParam();
    const QString path = temp_.filePath(QStringLiteral("sheet.tif"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(test::writeGeoTiff(path, image, c.worldFile, c.keys));
    const Result r = read(path);
    ASSERT_TRUE(r.ok()) << r.detail().toStdString();
    // The same centres are expected whichever way the tags count. With PixelIsArea they refer to
    // the pixel's corner, so for the UTM sheet half a pixel is added to reach the centre: 386000 +
    // 1 = 386001 and 3946000 - 1 = 3945999. With PixelIsPoint they give the centre already. The
    // slack covers the rounding of that step.
    expectWorldFile(reference_, c.worldFile, 1e-6);
    EXPECT_EQ(reference_.size, QSize(40, 30));
    // No side file is involved, so the picture is its own source.
    EXPECT_EQ(reference_.source, path);
    // A projection spelt out in keys has no code: PROJ's WKT of it is kept.
    if (QByteArray(c.crs) == "WKT") {
        EXPECT_TRUE(reference_.crs.startsWith(QLatin1String("PROJCRS[\"unknown\"")))
            << reference_.crs.toStdString();
        EXPECT_TRUE(reference_.crs.contains(QLatin1String("METHOD[\"Transverse Mercator\"")))
            << reference_.crs.toStdString();
    } else {
        EXPECT_EQ(reference_.crs, QString::fromLatin1(c.crs));
    }
    // Compared for the spelt-out projection too: its WKT is called "unknown", while the name shown
    // comes out with the method and the ellipsoid.
    EXPECT_EQ(reference_.crsName.toStdString(), c.crsName);
}

// The last argument names each test after its case. gtest wants these names unique and made of
// letters, digits and underscores, which a new case has to keep to.
INSTANTIATE_TEST_SUITE_P(
    Keys, GeoTiffReading,
    ::testing::Values(
        GeoTiffCase{"UtmArea", {32654}, kUtm, "EPSG:32654", "WGS 84 / UTM zone 54N"},
        GeoTiffCase{"UtmPoint", {32654, 0, true}, kUtm, "EPSG:32654", "WGS 84 / UTM zone 54N"},
        GeoTiffCase{
            "MercatorMatrix", {3857, 0, false, true}, kMercator, "EPSG:3857", "WGS 84 / Pseudo-Mercator"},
        GeoTiffCase{"RotatedMatrixPoint",
                    {3857, 0, true, true},
                    {4, 1.5, -1, -4, 15556800.0, 4253500.0},
                    "EPSG:3857",
                    "WGS 84 / Pseudo-Mercator"},
        GeoTiffCase{"Geographic", {0, 4326}, {0.001, 0, 0, -0.001, 139.7005, 35.7005}, "EPSG:4326", "WGS 84"},
        GeoTiffCase{"UserDefinedTransverseMercator",
                    {0, 0, false, false, 141},
                    kUtm,
                    "WKT",
                    "Transverse Mercator, Unknown based on WGS84 ellipsoid"}),
    [](const auto& info) { return std::string(info.param.name); });

// A projection spelt out with an enormous false easting and scale: libgeotiff would print them past
// the end of its buffer (the program aborted); refused instead as a projection that cannot be told.
TEST_F(MapGeoreferenceReading, RefusesKeysTooLargeToSpellOut) {
    const QString path = temp_.filePath(QStringLiteral("hostile.tif"));
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    test::GeoTiffKeys keys;
    keys.userTransverseMercatorMeridian = 141;
    // Written out in full, 1e300 takes 301 digits before the decimal point, for the false easting
    // as for the scale.
    keys.userFalseEasting = 1e300;
    keys.userScale = 1e300;
    ASSERT_TRUE(test::writeGeoTiff(path, image, kUtm, keys));
    const Result r = read(path);
    EXPECT_EQ(r.messageId(), msg::kWrongFileFormat);
    // The detail repeats the keys that were found: a projected model, a user-defined projection
    // and the geographic system 4326. That last one is legible but is not taken instead, as the
    // numbers are the projection's and not degrees.
    EXPECT_EQ(r.detail(), stringText(strings::kGeorefTiffNoProjection)
                                  .arg(stringText(strings::kGeorefTiffKeys)
                                           .arg(ModelTypeProjected)
                                           .arg(KvUserDefined)
                                           .arg(4326)) +
                              QLatin1Char('\n'));
}

TEST_F(MapGeoreferenceReading, TiffWithoutGeoTagsFallsBackToItsWorldFile) {
    const QString path = temp_.filePath(QStringLiteral("plain.tif"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // Qt's writer puts no georeference into the TIFF, so the tags are read without an error and
    // without a result, and the side files are tried next.
    ASSERT_TRUE(image.save(path));
    const QString world = write(QStringLiteral("plain.tfw"), test::worldFileText(kUtm));
    write(QStringLiteral("plain.prj"), "EPSG:32654");
    ASSERT_TRUE(read(path).ok());
    // The world file and not the TIFF, which tells this way apart from a reading of tags.
    EXPECT_EQ(reference_.source, world);
    EXPECT_EQ(reference_.crs, QStringLiteral("EPSG:32654"));
    expectWorldFile(reference_, kUtm);
}

} // namespace
} // namespace wl

namespace wl {
namespace {

// TIFFs from outside, some hostile (a directory asking libtiff for 171 GB, one for more memory than
// there is): none has a georeference, and each is either read as such or refused, within libtiff's
// memory limit.
TEST(GeoTiffTags, OfThirdPartyTiffsAreReadOrRefusedWithinBounds) {
    const QString folder = QStringLiteral(WAYLOOM_FIXTURES_DIR "/pillow/tiff");
    if (!QFileInfo::exists(folder))
        GTEST_SKIP() << "third-party fixtures absent: " << folder.toStdString();
    struct Expected {
        const char* name;
        bool refused;
    };
    for (const Expected& e : {Expected{"copyleft.tiff", false}, Expected{"hopper.tif", false},
                              Expected{"hopper_bigtiff.tif", false}, Expected{"hopper_g4.tif", false},
                              Expected{"hopper_jpg.tif", false}, Expected{"hopper_lzw.tif", false},
                              Expected{"libtiff_segfault.tif", true}, Expected{"multipage.tiff", false},
                              Expected{"oom-225817ca0f8c663be7ab4b9e717b02c661e66834.tif", true},
                              Expected{"pil136.tiff", false}, Expected{"tiff_16bit_RGBa.tiff", false}}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(e.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << e.name;
        GeoTiffTags tags;
        const Result r = readGeoTiffTags(file, tags);
        // A TIFF without georeference is a success with empty tags; only one that cannot be read
        // within bounds is a failure.
        EXPECT_EQ(r.ok(), !e.refused) << e.name << ": " << r.detail().toStdString();
        if (!r.ok()) {
            // Refused as the picture decoder refuses them, before libtiff reads a directory.
            EXPECT_EQ(r.messageId(), msg::kWrongFileFormat) << e.name;
            // Both refused files are expected to fail over the same two tags, so a new refused
            // entry with another reason would need its own detail here.
            EXPECT_EQ(r.detail(), stringText(strings::kGeorefTiffUnreadable)
                                          .arg(QStringLiteral("SamplesPerPixel, BitsPerSample")) +
                                      QLatin1Char('\n'));
        }
        // Checked for refused files as well: a failure must not leave half a transform behind.
        EXPECT_FALSE(tags.hasTransform) << e.name;
    }
}

} // namespace
} // namespace wl

namespace wl {
namespace {

// Cut and broken TIFFs made here: libtiff's reason in the detail, nothing read.
TEST(GeoTiffTags, OfBrokenTiffsAreRefusedWithLibtiffsReason) {
    // The lengths are given because the bytes contain NULs, at which a QByteArray made from the
    // bare pointer would end. Both byte orders, II and MM, are among them.
    for (const QByteArray& bytes :
         {QByteArray("II*\0\xff\xff\xff\x00", 8), QByteArray("MM\0*\0\0\0\x08\0", 9),
          QByteArray("II*\0\x08\0\0\0\x01\0\x00\x01\x03\0\x01\0\0\0", 18)}) {
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        GeoTiffTags tags;
        const Result r = readGeoTiffTags(device, tags);
        EXPECT_EQ(r.messageId(), msg::kWrongFileFormat) << bytes.toHex().toStdString();
        // The part of the message before its placeholder, so that the test does not depend on
        // libtiff's exact wording.
        const QString prefix = stringText(strings::kGeorefTiffUnreadable).section(QStringLiteral("%1"), 0, 0);
        EXPECT_TRUE(r.detail().startsWith(prefix)) << r.detail().toStdString();
        // The message must be more than two characters longer than its prefix, so closing
        // punctuation and the final newline do not count as a reason.
        EXPECT_GT(r.detail().size(), prefix.size() + 2) << "no reason given";
        EXPECT_FALSE(tags.hasTransform);
    }
}

TEST(GeoTiffTags, OfOtherPicturesAreNone) {
    // A PNG signature, no bytes at all, and three bytes that stop short of TIFF's four-byte
    // signature. None is a TIFF, so the answer is success without a transform, where a broken TIFF
    // would be a refusal.
    for (const QByteArray& bytes : {QByteArray("\x89PNG\r\n\x1a\n"), QByteArray(), QByteArray("II*")}) {
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        GeoTiffTags tags;
        const Result r = readGeoTiffTags(device, tags);
        EXPECT_TRUE(r.ok()) << bytes.size() << " " << r.detail().toStdString();
        EXPECT_FALSE(tags.hasTransform);
    }
}

} // namespace
} // namespace wl
