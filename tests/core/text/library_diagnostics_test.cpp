// Qt's and the image libraries' own output stays off the user's stderr unless asked for.
#include "text/library_diagnostics.h"

#include <QStringList>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace wl {
namespace {

QStringList& received() {
    static QStringList messages;
    return messages;
}

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    received().append(message);
}

TEST(LibraryDiagnostics, AreDroppedUnlessTheDebugSwitchIsSet) {
    // The recorder goes in before the filter, so it receives what the filter passes on.
    const QtMessageHandler original = qInstallMessageHandler(recordMessage);
    installLibraryDiagnosticsFilter();
    received().clear();
    qunsetenv("WAYLOOM_DEBUG");
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set");
    qCritical("libpng error: IDAT: CRC error");
    EXPECT_TRUE(received().isEmpty());

    // The switch is turned on after the filter was installed and must still take effect, without a
    // second install.
    qputenv("WAYLOOM_DEBUG", "1");
    qWarning("shown for developers");
    qunsetenv("WAYLOOM_DEBUG");
    EXPECT_EQ(received(), QStringList({"shown for developers"}));
    // The message handler is shared by the whole process, so later tests need the earlier one
    // back.
    qInstallMessageHandler(original);
}

} // namespace
} // namespace wl
