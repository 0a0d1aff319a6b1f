/*
 * Reruns the test binary for one test with a doubled scale; the marker variable put into the
 * child's environment makes that run take the test's real path instead of starting a further
 * child.
 */
#include "support/scaled_screen.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace wl::test {
namespace {

constexpr const char* kMarker = "WAYLOOM_TEST_AT_SCALE_TWO";

} // namespace

bool onScreenScaledByTwo() {
    return !qEnvironmentVariableIsEmpty(kMarker);
}

void expectPassesAtScaleTwo(const QString& testName) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QString::fromLatin1(kMarker), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << testName.toStdString() << " did not end at scale two";
        return;
    }
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // gtest also exits with 0 when the filter matches nothing or the test is skipped, so the count
    // of one passed test is required too.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

} // namespace wl::test
