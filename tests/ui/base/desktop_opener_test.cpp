// Handing a file to the desktop's opener: what the opener program's end says is what the caller hears,
// and an opener that stays (the application it started) counts as having opened the file.
#include "ui/base/desktop_opener.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace wl::ui {
namespace {

class DesktopOpenerTest : public ::testing::Test {
protected:
    // A stand-in opener: a shell script with the given body.
    QString opener(const char* body) {
        const QString path = dir.filePath(QStringLiteral("opener%1").arg(++made));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\n") + body + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    std::optional<bool> openWith(const QString& program, int settleMs) {
        const DesktopOpenerSettings previous = setDesktopOpenerSettings({program, settleMs});
        std::optional<bool> heard;
        int calls = 0;
        QObject context;
        openWithDesktopProgram(dir.path(), &context, [&](bool opened) {
            heard = opened;
            ++calls;
        });
        EXPECT_FALSE(heard.has_value()) << "told from the event loop, not at once";
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard.has_value(); }, 20000));
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1);
        setDesktopOpenerSettings(previous);
        return heard;
    }

    QTemporaryDir dir;
    int made = 0;
};

TEST_F(DesktopOpenerTest, TellsWhatTheOpenersEndSays) {
    EXPECT_EQ(openWith(opener("exit 0"), 60000), true);
    EXPECT_EQ(openWith(opener("exit 4"), 60000), false) << "xdg-open: the action failed";
    EXPECT_EQ(openWith(opener("exit 3"), 60000), false) << "xdg-open: a tool is missing";
    EXPECT_EQ(openWith(dir.filePath(QStringLiteral("no-such-opener")), 60000), false);
}

TEST_F(DesktopOpenerTest, AnOpenerThatStaysHasOpenedTheFile) {
    EXPECT_EQ(openWith(opener("exec sleep 30"), 0), true);
}

} // namespace
} // namespace wl::ui
