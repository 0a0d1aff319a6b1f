// What a library prints to stderr while it is caught stays off stderr (unless WAYLOOM_DEBUG asks for
// it), and stderr works as before afterwards.
#include "text/library_stderr.h"

#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(CaughtLibraryStderr, KeepsTheLibrarysLinesOffStderrAndPutsStderrBack) {
    const QByteArray debug = qgetenv("WAYLOOM_DEBUG");
    qunsetenv("WAYLOOM_DEBUG");
    {
        const CaughtLibraryStderr stderrSeen; // stands for the terminal
        {
            const CaughtLibraryStderr library;
            std::fprintf(stderr, "[ERROR] workbook_close(): %s\n", "No space left on device");
            EXPECT_EQ(library.caught(), QByteArray("[ERROR] workbook_close(): No space left on device\n"));
            errno = ENOSPC;
        }
        EXPECT_EQ(errno, ENOSPC) << "the cause of the library's failure survives";
        EXPECT_EQ(stderrSeen.caught(), QByteArray());
        std::fprintf(stderr, "the program's own message\n");
        EXPECT_EQ(stderrSeen.caught(), QByteArray("the program's own message\n"));
    }
    {
        qputenv("WAYLOOM_DEBUG", "1");
        const CaughtLibraryStderr stderrSeen;
        {
            const CaughtLibraryStderr library;
            std::fprintf(stderr, "[WARNING]: for developers\n");
        }
        EXPECT_EQ(stderrSeen.caught(), QByteArray("[WARNING]: for developers\n"));
    }
    if (debug.isNull())
        qunsetenv("WAYLOOM_DEBUG");
    else
        qputenv("WAYLOOM_DEBUG", debug);
}

} // namespace
} // namespace wl
