// "GPS から作成" on its own, as a person fills it: the tracks through the chooser, the format, the
// map source (a plain map, a picture with its bounds, tiles with their zoom and attribution), the
// zone typed or chosen, the starts aligned and the stay distance, by mouse, keyboard and a screen
// reader's actions; every field of the request it gives; each entry it refuses before asking for
// the output, with what it said, the focus on the field at fault and everything entered kept.
#include "support/georeferenced_maps.h"
#include "support/message_recorder.h"
#include "support/scripted_choices.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/tools/gps_import_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

// What a request holds, to compare every field at once.
struct Expected {
    QStringList trackFiles;
    QString format;
    QString mapFile;
    std::optional<GeoBounds> bounds;
    QString tiles;
    std::optional<int> tileZoom;
    QString attribution;
    double stayMetres = 10.0;
    QByteArray timeZone = QTimeZone::systemTimeZoneId();
    bool alignStarts = false;
    QString output;
};

void expectRequest(const TrackContainerRequest& r, const Expected& e) {
    EXPECT_EQ(r.trackFiles, e.trackFiles);
    EXPECT_EQ(r.format, e.format);
    EXPECT_EQ(r.mapFile, e.mapFile);
    ASSERT_EQ(r.bounds.has_value(), e.bounds.has_value());
    if (e.bounds) {
        EXPECT_EQ(r.bounds->lonLeft, e.bounds->lonLeft);
        EXPECT_EQ(r.bounds->latTop, e.bounds->latTop);
        EXPECT_EQ(r.bounds->lonRight, e.bounds->lonRight);
        EXPECT_EQ(r.bounds->latBottom, e.bounds->latBottom);
    }
    EXPECT_EQ(r.tiles, e.tiles);
    EXPECT_EQ(r.tileZoom, e.tileZoom);
    EXPECT_EQ(r.attribution, e.attribution);
    EXPECT_EQ(r.stayMetres, e.stayMetres);
    EXPECT_EQ(r.timeZone.id(), e.timeZone);
    EXPECT_EQ(r.alignStarts, e.alignStarts);
    EXPECT_EQ(r.output, e.output);
}

// Text typed as a person types it (Japanese included: keyClicks takes Latin-1 only).
void type(QWidget* widget, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text, Qt::NoModifier);
}

void accessibleAction(QWidget* widget, const QString& action) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_TRUE(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(action);
    // A push button's action clicks once the action has returned.
    QApplication::processEvents();
}

class GpsImportEntries : public ::testing::Test {
protected:
    void SetUp() override {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    QString path(const char* name) const { return temp.filePath(QLatin1String(name)); }
    // Adds the tracks through the chooser, by a click on 追加.
    void addTracks(const QStringList& files) {
        for (const QString& file : files) {
            choices.files.enqueue(file);
            QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        }
    }
    QTemporaryDir temp;
    test::ScriptedChoices choices;
    test::MessageRecorder messages;
    CGpsImportDlg dialog{temp.path()};
};

TEST_F(GpsImportEntries, WhatIsLeftAsItOpensMakesAPlainMapInThisMachinesZone) {
    EXPECT_TRUE(dialog.plainMapButton()->isChecked());
    EXPECT_EQ(dialog.formatBox()->currentText(), QStringLiteral("自動（内容から判断）"));
    EXPECT_EQ(dialog.timeZoneBox()->itemText(0), QString::fromUtf8(QTimeZone::systemTimeZoneId()))
        << "this machine's zone first";
    EXPECT_EQ(dialog.timeZoneBox()->currentIndex(), 0);
    EXPECT_EQ(dialog.tileZoomBox()->text(), QStringLiteral("自動"));
    addTracks({path("ride-1.gpx"), path("ride-2.fit")});
    // The chooser lists every format the program reads, then all files.
    ASSERT_EQ(choices.fileFilters.size(), 2);
    EXPECT_EQ(
        choices.fileFilters[0],
        QStringLiteral("GPS トラック (*.gpx *.tcx *.kml *.kmz *.fit *.FIT *.igc *.IGC *.nmea *.nma *.geojson "
                       "*.json *.csv);;GPX (*.gpx);;TCX (*.tcx);;KML・KMZ (*.kml *.kmz);;FIT (*.fit *.FIT);;"
                       "IGC (*.igc *.IGC);;NMEA (*.nmea *.nma *.txt *.log);;GeoJSON (*.geojson *.json);;"
                       "CSV (*.csv);;すべてのファイル (*)"));
    choices.files.enqueue(path("rides.txa"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(choices.fileStarts.last(), path("ride-1.txa")) << "the output suggested beside the first track";
    Expected expected;
    expected.trackFiles = {path("ride-1.gpx"), path("ride-2.fit")};
    expected.output = path("rides.txa");
    expectRequest(dialog.request(), expected);
}

// A picture placed by typed bounds, a gpsbabel format chosen with the keyboard, a zone typed (in
// another case), the starts aligned with the space bar and a stay distance typed.
TEST_F(GpsImportEntries, APictureWithBoundsAFormatAndAZoneTyped) {
    addTracks({path("flight.dat")});
    dialog.formatBox()->setFocus();
    QTest::keyClick(dialog.formatBox(), Qt::Key_Down); // garmin_fit, the first after automatic
    QTest::mouseClick(dialog.mapPictureButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.mapField()->isEnabled());
    EXPECT_FALSE(dialog.tilesField()->isEnabled());
    choices.files.enqueue(path("bay.png"));
    QTest::mouseClick(dialog.mapBrowseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.mapField()->text(), path("bay.png"));
    QTest::keyClicks(dialog.boundsField(), QStringLiteral("139.6, 35.7, 139.95, 35.3"));
    dialog.timeZoneBox()->lineEdit()->selectAll();
    QTest::keyClicks(dialog.timeZoneBox()->lineEdit(), QStringLiteral("europe/paris")); // any case
    dialog.alignStartsBox()->setFocus();
    QTest::keyClick(dialog.alignStartsBox(), Qt::Key_Space);
    dialog.stayBox()->selectAll();
    QTest::keyClicks(dialog.stayBox(), QStringLiteral("25"));
    choices.files.enqueue(path("flight")); // the extension is added
    QTest::keyClick(dialog.stayBox(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty()) << messages.lastDetail().toStdString();
    Expected expected;
    expected.trackFiles = {path("flight.dat")};
    expected.format = QStringLiteral("garmin_fit");
    expected.mapFile = path("bay.png");
    expected.bounds = GeoBounds{139.6, 35.7, 139.95, 35.3};
    expected.stayMetres = 25;
    expected.timeZone = "Europe/Paris";
    expected.alignStarts = true;
    expected.output = path("flight.txa");
    expectRequest(dialog.request(), expected);
}

// Tiles from a server with a chosen zoom and a Japanese attribution; the source, the zone and the
// alignment chosen through a screen reader's actions.
TEST_F(GpsImportEntries, TilesFromAServerThroughAScreenReader) {
    addTracks({path("walk.kmz")});
    accessibleAction(dialog.tilesButton(), QAccessibleActionInterface::toggleAction());
    ASSERT_TRUE(dialog.tilesButton()->isChecked());
    EXPECT_TRUE(dialog.tilesField()->isEnabled());
    EXPECT_TRUE(dialog.tileZoomBox()->isEnabled());
    EXPECT_FALSE(dialog.mapField()->isEnabled());
    QTest::keyClicks(dialog.tilesField(), QStringLiteral("http://127.0.0.1:8080/{z}/{x}/{y}.png"));
    dialog.tileZoomBox()->selectAll();
    QTest::keyClicks(dialog.tileZoomBox(), QStringLiteral("14"));
    type(dialog.attributionField(), QStringLiteral("© 地図の会"));
    const int tokyo = dialog.timeZoneBox()->findText(QStringLiteral("Asia/Tokyo"));
    ASSERT_GE(tokyo, 0);
    dialog.timeZoneBox()->setCurrentIndex(tokyo);
    accessibleAction(dialog.alignStartsBox(), QAccessibleActionInterface::toggleAction());
    choices.files.enqueue(path("walk.txa"));
    accessibleAction(dialog.okButton(), QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty()) << messages.lastDetail().toStdString();
    Expected expected;
    expected.trackFiles = {path("walk.kmz")};
    expected.tiles = QStringLiteral("http://127.0.0.1:8080/{z}/{x}/{y}.png");
    expected.tileZoom = 14;
    expected.attribution = QStringLiteral("© 地図の会");
    expected.timeZone = "Asia/Tokyo";
    expected.alignStarts = true;
    expected.output = path("walk.txa");
    expectRequest(dialog.request(), expected);
}

TEST_F(GpsImportEntries, AnOfflineTileFileThroughItsChooser) {
    addTracks({path("walk.igc")});
    QTest::mouseClick(dialog.tilesButton(), Qt::LeftButton);
    choices.files.enqueue(path("japan.mbtiles"));
    QTest::mouseClick(dialog.tilesBrowseButton(), Qt::LeftButton);
    EXPECT_EQ(choices.fileFilters.last(), QStringLiteral("MBTiles (*.mbtiles);;すべてのファイル (*)"));
    EXPECT_EQ(dialog.tilesField()->text(), path("japan.mbtiles"));
    choices.files.enqueue(path("walk.txa"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    Expected expected;
    expected.trackFiles = {path("walk.igc")};
    expected.tiles = path("japan.mbtiles");
    expected.output = path("walk.txa");
    expectRequest(dialog.request(), expected);
}

// Every entry the dialog can refuse before asking for the output: what it says, where the focus goes,
// and that everything entered stays.
struct Refusal {
    const char* name;
    std::function<void(CGpsImportDlg&)> enter;
    QString detail;
    std::function<QWidget*(CGpsImportDlg&)> field;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class GpsImportRefusals : public GpsImportEntries, public ::testing::WithParamInterface<Refusal> {};

TEST_P(GpsImportRefusals, TheEntryIsRefusedBeforeTheOutputAndNothingEnteredIsLost) {
    const Refusal& c = GetParam();
    if (QString(c.name) != QStringLiteral("NoTracks"))
        addTracks({path("ride.gpx")});
    dialog.attributionField()->setText(QStringLiteral("kept"));
    dialog.stayBox()->setValue(30);
    c.enter(dialog);
    const int listed = dialog.trackList()->count();
    const QString map = dialog.mapField()->text(), bounds = dialog.boundsField()->text(),
                  tiles = dialog.tilesField()->text(), zone = dialog.timeZoneBox()->currentText(),
                  format = dialog.formatBox()->currentText();
    const int asked = choices.fileTitles.size();
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(choices.fileTitles.size(), asked) << "no output asked for";
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.lastId(), msg::kWrongFileFormat);
    EXPECT_EQ(messages.lastDetail(), c.detail + QLatin1Char('\n'));
    EXPECT_EQ(QApplication::focusWidget(), c.field(dialog));
    EXPECT_EQ(dialog.trackList()->count(), listed);
    EXPECT_EQ(dialog.mapField()->text(), map);
    EXPECT_EQ(dialog.boundsField()->text(), bounds);
    EXPECT_EQ(dialog.tilesField()->text(), tiles);
    EXPECT_EQ(dialog.timeZoneBox()->currentText(), zone);
    EXPECT_EQ(dialog.formatBox()->currentText(), format);
    EXPECT_EQ(dialog.attributionField()->text(), QStringLiteral("kept"));
    EXPECT_EQ(dialog.stayBox()->value(), 30);
    EXPECT_TRUE(dialog.isVisible());
}

QWidget* tilesField(CGpsImportDlg& d) {
    return d.tilesField();
}
QWidget* boundsField(CGpsImportDlg& d) {
    return d.boundsField();
}

const Refusal kRefusals[] = {
    {"NoTracks", [](CGpsImportDlg&) {}, QStringLiteral("トラックのファイルを追加してください"),
     [](CGpsImportDlg& d) -> QWidget* { return d.addButton(); }},
    {"APictureNotChosen", [](CGpsImportDlg& d) { d.mapPictureButton()->click(); },
     QStringLiteral("地図の画像を選んでください"), [](CGpsImportDlg& d) -> QWidget* { return d.mapField(); }},
    {"BoundsThatAreNoRectangle",
     [](CGpsImportDlg& d) {
         d.mapPictureButton()->click();
         QTest::keyClicks(d.mapField(), QStringLiteral("/maps/bay.png"));
         QTest::keyClicks(d.boundsField(), QStringLiteral("139.8, 35.6, 139.6, 35.4"));
     },
     QStringLiteral("地図の範囲を「経度, 緯度, 経度, 緯度」（左, 上, 右, 下）の形で入力してください"),
     boundsField},
    {"APictureWithoutGeoreferenceOrBounds",
     [](CGpsImportDlg& d) {
         d.mapPictureButton()->click();
         QTest::keyClicks(d.mapField(), QStringLiteral("/maps/bay.png"));
     },
     QStringLiteral("この画像には位置情報がありません。地図の範囲を入力してください"), boundsField},
    {"NoTileSource", [](CGpsImportDlg& d) { d.tilesButton()->click(); },
     QStringLiteral("タイルサーバーの URL か MBTiles ファイルを入力してください"), tilesField},
    {"ATemplateWithoutTheRow",
     [](CGpsImportDlg& d) {
         d.tilesButton()->click();
         QTest::keyClicks(d.tilesField(), QStringLiteral("https://tiles.test/{z}/{x}.png"));
     },
     QStringLiteral("タイルサーバーの URL に {z}、{x}、{y} がありません（https://tiles.test/{z}/{x}.png）"),
     tilesField},
    {"AZoneNobodyKeeps",
     [](CGpsImportDlg& d) {
         d.timeZoneBox()->lineEdit()->selectAll();
         QTest::keyClicks(d.timeZoneBox()->lineEdit(), QStringLiteral("Mars/Olympus_Mons"));
     },
     QStringLiteral(
         "タイムゾーン「Mars/Olympus_Mons」はありません。Asia/Tokyo のような名前で入力してください"),
     [](CGpsImportDlg& d) -> QWidget* { return d.timeZoneBox(); }},
    {"NoZoneAtAll", [](CGpsImportDlg& d) { d.timeZoneBox()->lineEdit()->clear(); },
     QStringLiteral("タイムゾーン「」はありません。Asia/Tokyo のような名前で入力してください"),
     [](CGpsImportDlg& d) -> QWidget* { return d.timeZoneBox(); }},
    {"AFormatNameThatIsAnOption",
     [](CGpsImportDlg& d) {
         d.formatBox()->lineEdit()->selectAll();
         QTest::keyClicks(d.formatBox()->lineEdit(), QStringLiteral("gpx -o"));
     },
     QStringLiteral("「gpx -o」は gpsbabel の形式名として使えません（英数字と _ の名前です）"),
     [](CGpsImportDlg& d) -> QWidget* { return d.formatBox(); }},
};

INSTANTIATE_TEST_SUITE_P(Cases, GpsImportRefusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The map source is one choice: its fields open with it, by click, arrow keys or a screen reader.
TEST_F(GpsImportEntries, TheMapSourceChosenOpensItsOwnFields) {
    const auto enabled = [this] {
        return std::vector<bool>{
            dialog.mapField()->isEnabled(),          dialog.mapBrowseButton()->isEnabled(),
            dialog.boundsField()->isEnabled(),       dialog.tilesField()->isEnabled(),
            dialog.tilesBrowseButton()->isEnabled(), dialog.tileZoomBox()->isEnabled(),
            dialog.attributionField()->isEnabled()};
    };
    const std::vector<bool> plain{false, false, false, false, false, false, false};
    const std::vector<bool> picture{true, true, true, false, false, false, false};
    const std::vector<bool> tiles{false, false, false, true, true, true, true};
    EXPECT_EQ(enabled(), plain);
    QTest::mouseClick(dialog.mapPictureButton(), Qt::LeftButton);
    EXPECT_EQ(enabled(), picture);
    QTest::keyClick(dialog.mapPictureButton(), Qt::Key_Down);
    EXPECT_TRUE(dialog.tilesButton()->isChecked());
    EXPECT_EQ(enabled(), tiles);
    accessibleAction(dialog.plainMapButton(), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(dialog.mapSource(), CGpsImportDlg::MapSource::Plain);
    EXPECT_EQ(enabled(), plain);
    // A label's mnemonic reaches its field.
    QTest::mouseClick(dialog.tilesButton(), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.attributionField());
}

// Tab visits the controls as they read, top to bottom and left to right, and each has a name a
// screen reader says.
TEST_F(GpsImportEntries, TabVisitsEveryControlInReadingOrderAndEachHasAName) {
    QTest::mouseClick(dialog.mapPictureButton(), Qt::LeftButton);
    dialog.trackList()->setFocus();
    QStringList visited;
    for (int i = 0; i < 30; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // A combo box's line edit stands for the combo.
        if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget()))
            focus = combo;
        const QString name = focus->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << focus->metaObject()->className();
        if (!visited.isEmpty() && name == visited.first())
            break;
        visited << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (QStringList{"トラック(T)", "追加(A)...", "削除(R)", "形式(F)", "地図の画像(M)",
                                    "地図の画像(M)", "参照(B)...", "地図の範囲(E)", "タイムゾーン(Z)",
                                    "開始をそろえる(L)", "滞在とみなす距離(S)", "作成(O)", "キャンセル"}));
}

} // namespace
} // namespace wl::ui

namespace wl::ui {
namespace {

// A picture with the world file (and projection) beside it, as a person keeps a scanned map.
QString writeWorldFileMap(const QString& folder, const char* name, QSize size, const char* worldFile,
                          const QString& prj) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const QString path = QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png"));
    EXPECT_TRUE(picture.save(path));
    QFile world(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".pgw")));
    EXPECT_TRUE(world.open(QIODevice::WriteOnly));
    world.write(worldFile);
    if (!prj.isEmpty()) {
        QFile projection(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".prj")));
        EXPECT_TRUE(projection.open(QIODevice::WriteOnly));
        projection.write(prj.toUtf8());
    }
    return path;
}

// The georeference of the picture chosen is shown (its projection and corners), and the bounds may
// then stay empty: the request leaves them to the picture.
TEST_F(GpsImportEntries, APicturesOwnGeoreferenceIsShownAndPlacesIt) {
    const struct {
        const char* name;
        QSize size;
        const char* worldFile;
        QString prj;
        QString shown;
    } cases[] = {
        {"degrees", QSize(200, 100), "0.001\n0\n0\n-0.001\n139.6005\n35.6995\n", QString(),
         QStringLiteral("位置情報: WGS 84\n左上 139.600000, 35.700000 / 右下 139.800000, 35.600000")},
        {"mercator", QSize(100, 50), "10\n0\n0\n-10\n15540005\n4250995\n", test::crsWkt("EPSG:3857", false),
         QStringLiteral(
             "位置情報: WGS 84 / Pseudo-Mercator\n左上 15540000.00, 4251000.00 / 右下 15541000.00, "
             "4250500.00")},
    };
    addTracks({path("ride.gpx")});
    QTest::mouseClick(dialog.mapPictureButton(), Qt::LeftButton);
    for (const auto& c : cases) {
        const QString picture = writeWorldFileMap(temp.path(), c.name, c.size, c.worldFile, c.prj);
        choices.files.enqueue(picture);
        QTest::mouseClick(dialog.mapBrowseButton(), Qt::LeftButton);
        EXPECT_EQ(dialog.georeferenceLabel()->text(), c.shown) << c.name;
        EXPECT_TRUE(dialog.georeferenceLabel()->isVisible());
        EXPECT_EQ(dialog.georeferenceLabel()->accessibleName(), c.shown);
    }
    // A picture typed without a georeference says so when the field is left.
    QImage bare(50, 50, QImage::Format_RGB32);
    bare.fill(Qt::white);
    ASSERT_TRUE(bare.save(path("bare.png")));
    dialog.mapField()->setFocus();
    dialog.mapField()->selectAll();
    QTest::keyClicks(dialog.mapField(), path("bare.png"));
    QTest::keyClick(dialog.mapField(), Qt::Key_Tab);
    EXPECT_EQ(dialog.georeferenceLabel()->text(),
              QStringLiteral("この画像の位置情報を読めません。地図の範囲を入力してください"));
    // Why, in full, for the pointer and a screen reader.
    EXPECT_FALSE(dialog.georeferenceLabel()->toolTip().isEmpty());
    EXPECT_EQ(dialog.georeferenceLabel()->accessibleDescription(), dialog.georeferenceLabel()->toolTip());
    // Back to the Mercator map, typed: made without bounds.
    dialog.mapField()->selectAll();
    QTest::keyClicks(dialog.mapField(), path("mercator.png"));
    choices.files.enqueue(path("ride.txa"));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(messages.empty()) << messages.lastDetail().toStdString();
    Expected expected;
    expected.trackFiles = {path("ride.gpx")};
    expected.mapFile = path("mercator.png");
    expected.output = path("ride.txa");
    expectRequest(dialog.request(), expected);
}

} // namespace
} // namespace wl::ui
