// The container made from track files as the dialog and the command line make it, on the side of
// its inputs: the progress told as the files are read, a cancel at any point leaving nothing
// written, one budget of points for all the files, and a map file without bytes refused.
#include "gps/track_container.h"
#include "gps/track_file_reader.h"
#include "text/message_ids.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace wl {
namespace {

class TrackContainer : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // points lines of "time,lat,lon", each a few metres and a second from the last (a replay needs
    // timed points that move).
    QString csv(const QString& name, int points) {
        QByteArray bytes = "time,lat,lon\n";
        bytes.reserve(points * 45);
        const QDateTime start(QDate(2024, 7, 20), QTime(4, 0), QTimeZone::utc());
        for (int i = 0; i < points; ++i)
            bytes += start.addSecs(i).toString(Qt::ISODate).toLatin1() + ',' +
                     QByteArray::number(35.5 + (i % 1000) * 1e-4, 'f', 5) + ",139.7\n";
        return write(name, bytes);
    }
    QString output() const { return temp_.filePath(QStringLiteral("out.txa")); }
    QTemporaryDir temp_;
};

struct Report {
    qint64 done, total;
};

TEST_F(TrackContainer, ProgressCountsTheBytesOfEveryInputAndEndsWhole) {
    TrackContainerRequest request;
    request.trackFiles = {csv(QStringLiteral("a.csv"), 3000), csv(QStringLiteral("b.csv"), 2000)};
    QImage map(300, 200, QImage::Format_RGB32);
    map.fill(Qt::white);
    request.mapFile = temp_.filePath(QStringLiteral("map.png"));
    ASSERT_TRUE(map.save(request.mapFile));
    request.bounds = GeoBounds{139.6, 35.7, 139.8, 35.4};
    request.output = output();
    const qint64 total = QFileInfo(request.trackFiles[0]).size() + QFileInfo(request.trackFiles[1]).size() +
                         QFileInfo(request.mapFile).size();
    std::vector<Report> reports;
    TrackContainerMade made;
    const Result result = makeTrackContainer(request, made, [&reports](qint64 done, qint64 all) {
        reports.push_back({done, all});
        return true;
    });
    ASSERT_TRUE(result.ok()) << result.fullText().toStdString();
    EXPECT_EQ(made.layers, 2);
    ASSERT_GT(reports.size(), 10u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].total, total);
        if (i > 0) {
            EXPECT_GE(reports[i].done, reports[i - 1].done) << i;
        }
    }
    EXPECT_EQ(reports.front().done, 0);
    EXPECT_EQ(reports.back().done, total);
    EXPECT_TRUE(QFile::exists(output()));
}

// A cancel before the first file, in the middle of a file, before the map or at the last moment
// before the cabinet is written: a quiet failure and no file.
TEST_F(TrackContainer, ACancelAtAnyPointLeavesNothingWritten) {
    TrackContainerRequest request;
    request.trackFiles = {csv(QStringLiteral("a.csv"), 3000), csv(QStringLiteral("b.csv"), 2000)};
    request.output = output();
    TrackContainerMade made;
    int calls = 0;
    ASSERT_TRUE(makeTrackContainer(request, made, [&calls](qint64, qint64) { return ++calls > 0; }).ok());
    ASSERT_TRUE(QFile::remove(output()));
    for (const int stopAt : {1, 2, calls / 2, calls - 1, calls}) {
        int call = 0;
        const Result result =
            makeTrackContainer(request, made, [&call, stopAt](qint64, qint64) { return ++call < stopAt; });
        EXPECT_FALSE(result.ok()) << stopAt;
        EXPECT_EQ(result.messageId(), 0) << stopAt;
        EXPECT_EQ(call, stopAt);
        EXPECT_FALSE(QFile::exists(output())) << stopAt;
    }
}

TEST_F(TrackContainer, AllTheFilesShareOneBudgetOfPoints) {
    TrackContainerRequest request;
    request.trackFiles = {csv(QStringLiteral("first.csv"), int(kMaxTrackPoints / 2)),
                          csv(QStringLiteral("second.csv"), int(kMaxTrackPoints / 2) + 1)};
    request.output = output();
    TrackContainerMade made;
    const Result result = makeTrackContainer(request, made);
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(result.detail().toStdString(),
              (request.trackFiles[1] +
               QStringLiteral("\n1000002 行目: 地点が多すぎます（すべてのファイルを合わせて "
                              "2000000 地点まで）\n"))
                  .toStdString());
    EXPECT_FALSE(QFile::exists(output()));
}

TEST_F(TrackContainer, AMapFileWithoutBytesIsRefusedNotReplacedByAPlainMap) {
    TrackContainerRequest request;
    request.trackFiles = {csv(QStringLiteral("a.csv"), 10)};
    request.mapFile = write(QStringLiteral("map.png"), {});
    request.bounds = GeoBounds{139.6, 35.7, 139.8, 35.4};
    request.output = output();
    TrackContainerMade made;
    const Result result = makeTrackContainer(request, made);
    EXPECT_EQ(result.messageId(), msg::kWrongFileFormat);
    EXPECT_EQ(result.detail().toStdString(),
              (request.mapFile + QStringLiteral("\n地図の画像ファイルが空です\n")).toStdString());
    EXPECT_FALSE(QFile::exists(output()));
}

} // namespace
} // namespace wl
