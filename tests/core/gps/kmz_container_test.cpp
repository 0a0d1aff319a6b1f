// A KMZ taken the whole way a user takes it: a file given to make-txa or the dialog, read through
// its path, made into a replay and written as a container that then opens with the track's layer.
#include "gps/track_container.h"
#include "model/container_import.h"
#include "model/replay_state.h"
#include "support/zip_builder.h"
#include "text/cp932.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(KmzContainer, AKmzFileBecomesAContainerWithItsTrackAsALayer) {
    QTemporaryDir temp;
    // Two hundred fixes a second apart, walking north-east a few metres each.
    QByteArray whens, coords;
    const QDateTime start(QDate(2024, 7, 20), QTime(4, 15), QTimeZone::utc());
    for (int i = 0; i < 200; ++i) {
        whens += "<when>" + start.addSecs(i).toString(Qt::ISODate).toLatin1() + "</when>\n";
        coords += "<gx:coord>" + QByteArray::number(139.7 + i * 4e-5, 'f', 6) + ' ' +
                  QByteArray::number(35.5 + i * 3e-5, 'f', 6) + " 10</gx:coord>\n";
    }
    const QByteArray kml =
        "<kml xmlns=\"http://www.opengis.net/kml/2.2\" xmlns:gx=\"http://www.google.com/kml/ext/2.2\">"
        "<Document><Placemark><name>散歩</name><gx:Track>\n" +
        whens + coords + "</gx:Track></Placemark></Document></kml>";
    TrackContainerRequest request;
    request.trackFiles = {temp.filePath(QStringLiteral("walk.kmz"))};
    ASSERT_TRUE(test::writeZip(request.trackFiles[0], {{"files/icon.png", "png"}, {"doc.kml", kml}}));
    request.output = temp.filePath(QStringLiteral("walk.txa"));
    TrackContainerMade made;
    const Result result = makeTrackContainer(request, made);
    ASSERT_TRUE(result.ok()) << result.fullText().toStdString();
    EXPECT_EQ(made.layers, 1);
    EXPECT_GT(made.nodes, 1);
    EXPECT_TRUE(made.warnings.isEmpty()) << made.warnings.join('\n').toStdString();

    ReplayState state;
    ASSERT_TRUE(allocateStore(state).ok());
    const Result loaded = loadContainer(request.output, state);
    ASSERT_TRUE(loaded.ok()) << loaded.fullText().toStdString();
    ASSERT_EQ(state.layerCount, 1);
    EXPECT_EQ(fromCp932Field(state.layers[0].name, sizeof state.layers[0].name).toStdString(), "散歩");
    EXPECT_EQ(state.nodeCount, made.nodes);
    EXPECT_EQ(state.nodes[0].arrivalSeconds, 0);
    EXPECT_EQ(state.nodes[std::size_t(state.nodeCount - 1)].departureSeconds, 199);
}

} // namespace
} // namespace wl
