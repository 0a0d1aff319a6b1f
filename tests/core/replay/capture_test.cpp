// Where captured pictures go and under which name, and the whole area drawn at zoom 1.
#include "document/replay_document.h"
#include "replay/capture.h"
#include "support/document_access.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace wl {
namespace {

// Checks how a capture gets its file name and folder, and how the document's zoom sets the size of
// the rendered area. captureFolder takes the stored folder and the program's folder; with nothing
// stored it tries the program's folder, then Pictures, then home, and returns an empty string when
// none can be written. Two tests swap the writability check through setFolderWritableCheck, which
// hands back the previous one. They must put it back at the end, or later tests would get their
// answers from it.
TEST(Capture, TheFileIsNamedAfterTheLocalTimeToTheSecond) {
    // Milliseconds are cut, not rounded: rounding 23:59:59.999 up would move the name to
    // 20240201000000.
    const QDateTime at(QDate(2024, 1, 31), QTime(23, 59, 59, 999));
    EXPECT_EQ(captureFileName(at), QStringLiteral("20240131235959.jpeg"));
    EXPECT_EQ(captureFileName(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))),
              QStringLiteral("20010203040506.jpeg"));
}

TEST(Capture, TheFolderIsTheStoredOneOrAWritableDefault) {
    QTemporaryDir temp;
    const QString pictures = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                                 .filePath(QStringLiteral("Wayloom"));
    EXPECT_EQ(captureFolder(QStringLiteral("/data/pics"), temp.path()), QStringLiteral("/data/pics"));
    EXPECT_EQ(captureFolder(QString(), temp.path()), temp.path()); // beside a program the user may write to
    // The folder "gone" was never made, so it cannot be written and the choice moves on to
    // Pictures.
    EXPECT_EQ(captureFolder(QString(), temp.filePath("gone")), pictures);
    if (::geteuid() != 0) { // the superuser writes everywhere
        QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(captureFolder(QString(), temp.path()), pictures); // an installed program's folder
        QFile::setPermissions(temp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Whoever runs the tests (the superuser writes everywhere), the folders this user may not write are
// told through the seam.
TEST(Capture, TheProgramsFolderIsNeverTakenWhenItCannotBeWritten) {
    QTemporaryDir program;
    const QString pictures = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                                 .filePath(QStringLiteral("Wayloom"));
    const QString home = QDir::home().filePath(QStringLiteral("Wayloom"));
    // The fallback steps below tell Pictures and home apart by path, so they would prove nothing
    // if both were the same folder.
    ASSERT_NE(pictures, home);
    QStringList unwritable;
    // The list is captured by reference: assigning to it changes the answers without installing
    // the check again. The check must therefore be replaced before the list goes out of scope.
    const FolderWritableCheck previous =
        setFolderWritableCheck([&unwritable](const QString& folder) { return !unwritable.contains(folder); });

    unwritable = {program.path()};
    EXPECT_EQ(captureFolder(QString(), program.path()), pictures);
    // Stored by a copy of the program that could write beside itself; other stored folders are the user's.
    EXPECT_EQ(captureFolder(program.path(), program.path()), pictures);
    // The trailing slash must not hide that this is the program's folder; taken for a folder of
    // the user's, it would be returned as it stands.
    EXPECT_EQ(captureFolder(program.path() + QStringLiteral("/"), program.path()), pictures);
    EXPECT_EQ(captureFolder(QStringLiteral("/data/pics"), program.path()), QStringLiteral("/data/pics"));
    unwritable = {program.path(), pictures};
    EXPECT_EQ(captureFolder(QString(), program.path()), home);
    unwritable = {program.path(), pictures, home};
    EXPECT_EQ(captureFolder(QString(), program.path()), QString()); // the capture asks
    unwritable.clear();
    // With everything writable, a stored folder equal to the program's is kept, so the refusals
    // above hang on writability alone.
    EXPECT_EQ(captureFolder(program.path(), program.path()), program.path());
    setFolderWritableCheck(previous);
}

TEST(Capture, AnInstalledProgramsFolderIsNeverTakenEvenWhereItCouldBeWritten) {
    const QString pictures = QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation))
                                 .filePath(QStringLiteral("Wayloom"));
    // Every folder counts as writable here, so the system paths can only be passed over for where
    // they lie.
    const FolderWritableCheck previous = setFolderWritableCheck([](const QString&) { return true; });
    for (const char* system : {"/usr/bin", "/usr/local/bin", "/opt/wayloom/bin", "/bin", "/"})
        EXPECT_EQ(captureFolder(QString(), QLatin1String(system)), pictures) << system;
    QTemporaryDir program; // a copy the user keeps in a folder of their own
    EXPECT_EQ(captureFolder(QString(), program.path()), program.path());
    setFolderWritableCheck(previous);
}

TEST(Capture, AChosenFolderIsStoredWithoutItsTrailingSeparator) {
    EXPECT_EQ(storedCaptureFolder(QStringLiteral("D:\\Pics\\")), QStringLiteral("D:\\Pics"));
    // A drive root loses its separator too, unlike the lone "/" below, which would become empty
    // and so read as no stored folder.
    EXPECT_EQ(storedCaptureFolder(QStringLiteral("E:\\")), QStringLiteral("E:"));
    EXPECT_EQ(storedCaptureFolder(QStringLiteral("/home/u/pics/")), QStringLiteral("/home/u/pics"));
    EXPECT_EQ(storedCaptureFolder(QStringLiteral("/home/u/pics")), QStringLiteral("/home/u/pics"));
    EXPECT_EQ(storedCaptureFolder(QStringLiteral("/")), QStringLiteral("/"));
}

TEST(Capture, TheWholeAreaIsTheMapAtZoomOneAndTheZoomComesBack) {
    ReplayDocument document;
    ASSERT_TRUE(document.allocate());
    ReplayState& state = test::writableState(document);
    state.settings.loaded = 1;
    state.map.mapWidth = 300;
    state.map.mapHeight = 200;
    document.setZoom(2.5f);
    {
        // The guard sets the zoom to 1 when built and restores 2.5 when the block ends, so the
        // checks after the brace see the old zoom.
        const ZoomAtOne atOne(document);
        EXPECT_EQ(document.state().map.zoom, 1.0f);
        EXPECT_EQ(renderWholeArea(document, 96, RenderOptions()).size(), QSize(300, 200));
    }
    EXPECT_EQ(document.state().map.zoom, 2.5f);
    // The size follows the current zoom: 300 × 2.5 = 750 and 200 × 2.5 = 500. A caller that wants
    // the map's own size has to hold a ZoomAtOne while rendering.
    EXPECT_EQ(renderWholeArea(document, 96, RenderOptions()).size(), QSize(750, 500));
}

} // namespace
} // namespace wl
