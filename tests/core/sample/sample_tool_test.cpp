// The sample generator: a description becomes a container the program imports as described, and a
// description it cannot honour is refused with a sentence saying where.
#include "model/container_import.h"
#include "model/replay_state.h"
#include "model/working_folder.h"
#include "support/fixtures.h"
#include "support/message_recorder.h"
#include "text/cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace wl;

namespace {

// Longitude comes first, then latitude, in every position of the description.
QJsonArray at(double lon, double lat) {
    return QJsonArray{lon, lat};
}

// An empty time or slip leaves its key out altogether instead of writing an empty string, which is
// how a pass-through node is described.
QJsonObject node(double lon, double lat, const QString& time = {}, const QString& slip = {}) {
    QJsonObject n{{"at", at(lon, lat)}};
    if (!time.isEmpty())
        n["time"] = time;
    if (!slip.isEmpty())
        n["slip"] = slip;
    return n;
}

// A small but complete description: one layer with a pass-through node, a stay and a node slip,
// a text slip and a picture slip on the map.
QJsonObject minimalDescription() {
    // The map spans 0.2 degrees each way and only its width in pixels is given. The height is left
    // to the tool, and the test of the import checks it through a node's y.
    QJsonObject map{{"title", "試験"},
                    {"widthPixels", 400},
                    {"lonLeft", 139.0},
                    {"lonRight", 139.2},
                    {"latTop", 35.2},
                    {"latBottom", 35.0},
                    {"land", QJsonArray{at(139.0, 35.2), at(139.1, 35.2), at(139.0, 35.1)}}};
    QJsonObject style{{"textColor", "#000000"},
                      {"backColor", "#FFFFCC"},
                      {"frameColor", "#804000"},
                      {"pointSize", 9},
                      {"bold", false},
                      {"face", "Meiryo UI"},
                      {"align", 0},
                      {"margin", 5},
                      {"wordWrap", true},
                      {"squareFrame", false},
                      {"frameWidth", 1}};
    // Hours run on past 24 for the following day, so 24:10 is ten past midnight and the times of a
    // layer keep increasing. A range is a stay with arrival and departure. The refusal cases edit
    // these nodes by index, so their order matters.
    QJsonObject layer{
        {"name", "船"},
        {"icon", "gull"},
        {"frames", 4},
        {"nodes", QJsonArray{node(139.05, 35.05, "23:30"), node(139.1, 35.1),
                             node(139.15, 35.15, "24:10-25:00", "停泊中"), node(139.18, 35.18, "26:00")}}};
    QJsonArray freeSlips{QJsonObject{{"at", at(139.01, 35.19)}, {"text", "説明"}},
                         QJsonObject{{"at", at(139.1, 35.19)},
                                     {"text", "灯台"},
                                     {"picture", "lighthouse"},
                                     {"width", 80},
                                     {"height", 60},
                                     {"captionPlace", 2}}};
    return {{"date", "2024-07-20"},
            {"map", map},
            {"slipStyle", style},
            {"layers", QJsonArray{layer}},
            {"freeSlips", freeSlips}};
}

class SampleTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The tool is a separate program, so it is looked up beside the test executables and the
        // tests are skipped if it is not there.
        tool = QDir(test::binaryDir()).filePath(QStringLiteral("wayloom_make_sample"));
        if (test::binaryDir().isEmpty() || !QFileInfo::exists(tool))
            GTEST_SKIP() << "wayloom_make_sample was not built beside the executables";
        ASSERT_TRUE(dir.isValid());
    }

    // Runs the tool on description; returns its exit code and keeps its error output.
    int run(const QJsonObject& description, const QString& output) {
        QFile file(dir.filePath(QStringLiteral("description.json")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(description).toJson());
        // Closing writes out what is still buffered, so the tool started next reads the whole
        // description.
        file.close();
        QProcess process;
        process.start(tool, {file.fileName(), output});
        // Waits up to two minutes. The exit code and the full error output can be relied on only
        // once the process has finished.
        EXPECT_TRUE(process.waitForFinished(120000));
        errors = QString::fromUtf8(process.readAllStandardError());
        return process.exitCode();
    }

    QString tool;
    QTemporaryDir dir;
    QString errors;
};

// One way to make the minimal description invalid. spoil changes a description that is otherwise
// accepted, and expected is a part of the error text that points to that change. The name becomes
// part of the test's name.
struct RefusalCase {
    const char* name;
    std::function<void(QJsonObject&)> spoil;
    const char* expected;
};

// Takes the tool lookup and run() from SampleTool and adds the parameter, so the plain tests of
// SampleTool stay free of it.
class SampleToolRefusal : public SampleTool, public ::testing::WithParamInterface<RefusalCase> {};

// Qt's JSON containers hand out copies, so the layer is taken out, edited, and put back into the
// array and the array into the description. Without the last two steps the edit would be lost.
void editFirstLayer(QJsonObject& d, const std::function<void(QJsonObject&)>& edit) {
    QJsonArray layers = d["layers"].toArray();
    QJsonObject layer = layers[0].toObject();
    edit(layer);
    layers[0] = layer;
    d["layers"] = layers;
}

// The same copy, edit and write back one level deeper, for the nodes of the first layer.
void editNodes(QJsonObject& d, const std::function<void(QJsonArray&)>& edit) {
    editFirstLayer(d, [&](QJsonObject& layer) {
        QJsonArray nodes = layer["nodes"].toArray();
        edit(nodes);
        layer["nodes"] = nodes;
    });
}

} // namespace

TEST_F(SampleTool, DescriptionBecomesAContainerTheProgramImports) {
    // Nothing here creates the folder out, so the tool has to do it for the import below to find
    // the file.
    const QString output = dir.filePath(QStringLiteral("out/mini.txa"));
    ASSERT_EQ(run(minimalDescription(), output), 0) << errors.toStdString();

    test::MessageRecorder recorder;
    ReplayState state;
    ASSERT_TRUE(allocateStore(state));
    const QString previousRoot = setWorkingFolderRoot(dir.path());
    const Result imported = importTimeSeriesFile(output, state);
    // Restored before the result is asserted, because a failed assertion leaves the test at once.
    setWorkingFolderRoot(previousRoot);
    ASSERT_TRUE(imported) << imported.fullText().toStdString();
    EXPECT_TRUE(recorder.empty());

    ASSERT_EQ(state.layerCount, 1);
    EXPECT_EQ(fromCp932Field(state.layers[0].name, sizeof state.layers[0].name), QStringLiteral("船"));
    // The layer starts at its first node's time: 2024-07-20 23:30.
    EXPECT_DOUBLE_EQ(state.layers[0].baseTime.date, 45493.0 + 23.5 / 24);
    // Four frames of 64 pixels side by side make a picture of 256 x 64.
    EXPECT_EQ(state.layerPictures[0].image().size(), QSize(4 * 64, 64));
    EXPECT_EQ(state.map.mapWidth, 400);
    EXPECT_NEAR(state.map.mapRealWidth, 18240, 100); // 0.2 degrees of longitude at 35.1 N
    // Also 0.2 degrees, yet longer than the width, since a degree of longitude shrinks away from
    // the equator and a degree of latitude hardly changes.
    EXPECT_NEAR(state.map.mapRealHeight, 22190, 100);

    ASSERT_EQ(state.nodeCount, 4);
    const NodeRecord* n = state.nodes.data();
    // Offsets count from the layer's base time, which is this node's own time, so both are zero
    // although the node has a time.
    EXPECT_EQ(n[0].arrivalSeconds, 0);
    EXPECT_EQ(n[0].departureSeconds, 0);
    EXPECT_EQ(n[1].arrivalSeconds, 0); // pass-through point without a time
    EXPECT_EQ(n[1].departureSeconds, 0);
    // From 23:30 to 24:10 is 40 minutes and to 25:00 is 90. The last node at 26:00 lies 150
    // minutes after the start.
    EXPECT_EQ(n[2].arrivalSeconds, 40 * 60);
    EXPECT_EQ(n[2].departureSeconds, 90 * 60);
    EXPECT_EQ(n[3].arrivalSeconds, 150 * 60);
    // 139.05 is a quarter of the way from 139.0 to 139.2, and a quarter of 400 pixels is 100.
    EXPECT_EQ(n[0].x, 100);
    // 35.05 is three quarters of the way down. At the same scale as across, the map is about 400 *
    // 22190 / 18240 = 487 pixels high, which gives 365.
    EXPECT_EQ(n[0].y, 365);

    ASSERT_EQ(state.slipCount, 3);
    // The node's slip comes first and the free slips follow in the order of the description, which
    // the indexes below rely on.
    EXPECT_EQ(n[2].slip, 0);
    EXPECT_EQ(state.slips[0].node, 2);
    EXPECT_EQ(fromCp932Field(state.slips[0].text, sizeof state.slips[0].text), QStringLiteral("停泊中"));
    // Free slips belong to no node, which is stored as -1.
    EXPECT_EQ(state.slips[1].node, -1);
    EXPECT_EQ(state.slips[2].node, -1);
    EXPECT_EQ(state.slips[2].hasPicture, 1);
    EXPECT_EQ(state.slips[2].captionPlace, 2);
    EXPECT_EQ(state.slipPictures[2].image().size(), QSize(80, 60));
}

TEST_P(SampleToolRefusal, SaysWhatIsWrongAndWritesNothing) {
    // Each case starts from a fresh valid description, so its one change is the only reason for
    // the refusal.
    QJsonObject description = minimalDescription();
    GetParam().spoil(description);
    const QString output = dir.filePath(QStringLiteral("refused.txa"));
    EXPECT_EQ(run(description, output), 1);
    EXPECT_TRUE(errors.contains(QString::fromUtf8(GetParam().expected))) << errors.toStdString();
    // The output must not exist after a refusal, not even as a partly written container.
    EXPECT_FALSE(QFileInfo::exists(output));
}

// The names passed to the generator at the end must be unique and made of letters and digits,
// since GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    SampleTool, SampleToolRefusal,
    ::testing::Values(
        RefusalCase{
            "LastNodeWithoutTime",
            [](QJsonObject& d) { editNodes(d, [](QJsonArray& nodes) { nodes.append(node(139.1, 35.1)); }); },
            "the first and the last with a time"},
        RefusalCase{"TimeThatWouldReadAsNone",
                    [](QJsonObject& d) {
                        // 23:30 is the layer's base time, so this node's offsets would both be
                        // zero, the same as for a node without a time.
                        editNodes(d, [](QJsonArray& nodes) { nodes[2] = node(139.15, 35.15, "23:30"); });
                    },
                    "layers[0].nodes[2]: times must increase"},
        RefusalCase{"DepartureBeforeArrival",
                    [](QJsonObject& d) {
                        // 25:00 is one o'clock the next day, 50 minutes after the departure at
                        // 24:10.
                        editNodes(d,
                                  [](QJsonArray& nodes) { nodes[2] = node(139.15, 35.15, "25:00-24:10"); });
                    },
                    "departure before arrival"},
        RefusalCase{"NameCp932CannotHold",
                    [](QJsonObject& d) { editFirstLayer(d, [](QJsonObject& l) { l["name"] = "船😀"; }); },
                    "CP932"},
        RefusalCase{
            "NodeOutsideTheMap",
            [](QJsonObject& d) { editNodes(d, [](QJsonArray& nodes) { nodes[1] = node(140.5, 35.1); }); },
            "layers[0].nodes[1] lies outside the map"},
        RefusalCase{"UnknownIcon",
                    [](QJsonObject& d) { editFirstLayer(d, [](QJsonObject& l) { l["icon"] = "zeppelin"; }); },
                    "unknown icon \"zeppelin\""},
        RefusalCase{"StyleOutOfRange",
                    [](QJsonObject& d) {
                        // toObject() returns a copy, so the changed style has to be stored back
                        // into the description.
                        QJsonObject style = d["slipStyle"].toObject();
                        style["pointSize"] = 99;
                        d["slipStyle"] = style;
                    },
                    "\"pointSize\" must be a whole number from 7 to 36"},
        RefusalCase{"MissingMap", [](QJsonObject& d) { d.remove("map"); }, "missing \"map\""}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });
