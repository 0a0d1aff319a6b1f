// wayloom-cli make-txa --format NAME: tracks converted through gpsbabel, FIT files read by the
// program itself, names that are no format refused as usage errors, and without gpsbabel a refusal
// that names the file and the package to install; nothing written on failure.
#include "process/child_program.h"
#include "support/cli_runner.h"
#include "support/fit_writer.h"
#include "support/fixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

// Each test writes its input into its own temporary folder, runs the program's make-txa on it,
// then judges the exit status, the text on its output streams and whether the file at out_ exists.
// The folder is new for each test, so out_ is absent until a run creates it. Status 0 means a
// container was made, 2 a format name refused as a usage error, and 1 a track that could not be
// converted. Checks that need a real gpsbabel are skipped where none is found.
class CliMakeTxaFormat : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so no test goes on with out_
        // still empty.
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
        out_ = temp_.filePath("out.txa");
    }
    CliRun run(const QStringList& arguments, const QStringList& environment = {}) {
        return test::runCli(arguments, temp_.filePath("tmp"), environment);
    }
    // EXPECT is used because ASSERT needs a function returning void. The file closes when this
    // function returns, so the bytes are on disk before the program is given the path.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(temp_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // Ten minutes of a walk, a record a minute.
    QString walkFit() {
        test::FitWriter fit;
        fit.defineRecords(0);
        const quint32 start = test::fitSeconds(QDateTime(QDate(2024, 7, 20), QTime(4, 15), Qt::UTC));
        // Both ends count: eleven records, from start to start + 600 s, with the latitude going
        // from 35.5 to 35.51.
        for (int i = 0; i <= 10; ++i)
            fit.record(start + 60 * i, test::semicircles(35.5 + 0.001 * i), test::semicircles(139.7));
        return write("walk.fit", fit.bytes());
    }
    QTemporaryDir temp_;
    QString out_;
};

TEST_F(CliMakeTxaFormat, AFitFileIsReadByTheProgramItselfAndAnyFormatThroughGpsbabel) {
    const CliRun own = run({"make-txa", walkFit(), "-o", out_});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_TRUE(own.out.contains("1 layers")) << own.out.toStdString();
    // The skip stands after the first run, so the program's own FIT reading is checked even
    // without gpsbabel.
    if (findProgram(QStringLiteral("gpsbabel")).isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed (Debian package gpsbabel): --format not run";
    // Without this the first run's container would satisfy the existence check below.
    QFile::remove(out_);
    const CliRun converted = run({"make-txa", walkFit(), "--format", "garmin_fit", "-o", out_});
    ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    EXPECT_TRUE(converted.out.contains("1 layers")) << converted.out.toStdString();
    EXPECT_TRUE(QFile::exists(out_));
}

TEST_F(CliMakeTxaFormat, NamesThatAreNoFormatAreUsageErrors) {
    const QString track = walkFit();
    const struct {
        const char* name;
        bool needsGpsbabel; // whether gpsbabel's list decides
        const char* says;
    } cases[] = {
        {"garmin_fit,recoverymode", false, "--format must be a gpsbabel format name of a-z, 0-9 and _"},
        {"GPX", false, "--format must be a gpsbabel format name"},
        {"", false, "--format must be a gpsbabel format name"},
        {"no_such_format", true, "--format no_such_format is not a file format gpsbabel reads"},
    };
    const bool haveGpsbabel = !findProgram(QStringLiteral("gpsbabel")).isEmpty();
    for (const auto& c : cases) {
        // Passing over the row, not skipping the test, keeps the other names checked on machines
        // without gpsbabel.
        if (c.needsGpsbabel && !haveGpsbabel)
            continue;
        const CliRun r = run({"make-txa", track, "--format", c.name, "-o", out_});
        EXPECT_EQ(r.exitCode, 2) << c.name << "\n" << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(c.says)) << c.name << "\n" << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out_)) << c.name;
    }
}

TEST_F(CliMakeTxaFormat, WithoutGpsbabelTheRefusalNamesTheFileAndThePackage) {
    // The folder is made but left empty: with PATH naming it alone, gpsbabel is not found even
    // where it is installed.
    const QString empty = temp_.filePath("bin");
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString track = walkFit();
    const CliRun r = run({"make-txa", track, "--format", "garmin_fit", "-o", out_}, {"PATH=" + empty});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(track.toUtf8())) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("パッケージ「gpsbabel」をインストールしてください")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out_));
}

TEST_F(CliMakeTxaFormat, AFileGpsbabelCannotConvertIsRefusedWithItsWords) {
    if (findProgram(QStringLiteral("gpsbabel")).isEmpty())
        GTEST_SKIP() << "gpsbabel is not installed (Debian package gpsbabel)";
    // CSV text under a FIT name: the format name is valid, so the refusal has to come from the
    // conversion.
    const QString notFit = write("not.fit", "time,lat,lon\n2024-07-20 04:15:00,35.5,139.7\n");
    const CliRun r = run({"make-txa", notFit, "--format", "garmin_fit", "-o", out_});
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(notFit.toUtf8())) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("gpsbabel が変換に失敗しました（終了コード 1）")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out_));
}

} // namespace
} // namespace wl
