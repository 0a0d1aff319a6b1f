// The progress line of long commands: its text, how often it is redrawn, and silence off a terminal.
#include "text/terminal_progress.h"

#include <QByteArray>
#include <cstdio>
#include <gtest/gtest.h>

namespace wl {
namespace {

// What a progress wrote into a memory stream.
class Written {
public:
    Written() : stream_(open_memstream(&data_, &size_)) {}
    ~Written() {
        std::fclose(stream_);
        std::free(data_);
    }
    std::FILE* stream() const { return stream_; }
    QByteArray text() {
        std::fflush(stream_);
        return QByteArray(data_, qsizetype(size_));
    }

private:
    char* data_ = nullptr;
    size_t size_ = 0;
    std::FILE* stream_;
};

TEST(TerminalProgress, TheLineCountsThePercentageAndTheTimeLeftAtTheRateSoFar) {
    struct Case {
        qint64 done, total, elapsedMs;
        const char* line;
    };
    const Case cases[] = {
        {0, 1000, 0, "行: 0 / 1000（0%）"},
        {250, 1000, 3000, "行: 250 / 1000（25%） 残り約 0:09"},
        {1, 3, 1, "行: 1 / 3（33%） 残り約 0:01"}, // 2 ms left: rounded up to a second
        {1, 3601, 1000, "行: 1 / 3601（0%） 残り約 1:00:00"},
        {600, 7200, 45000, "行: 600 / 7200（8%） 残り約 8:15"},
        {7200, 7200, 45000, "行: 7200 / 7200（100%）"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            TerminalProgress::lineText(QStringLiteral("行"), c.done, c.total, c.elapsedMs).toStdString(),
            c.line)
            << c.done << " of " << c.total;
}

TEST(TerminalProgress, RedrawsInPlaceAtMostFiveTimesASecondAndEndsTheLine) {
    Written out;
    qint64 now = 1000;
    {
        TerminalProgress progress(out.stream(), true, QStringLiteral("行"), [&now] { return now; });
        progress.update(0, 4);
        now += 100;
        progress.update(1, 4); // too soon after the first line
        now += 150;
        progress.update(2, 4);
        now += 10;
        progress.update(4, 4); // the last is always drawn
    }
    EXPECT_EQ(out.text().toStdString(), "\r行: 0 / 4（0%）\033[K"
                                        "\r行: 2 / 4（50%） 残り約 0:01\033[K"
                                        "\r行: 4 / 4（100%）\033[K\n");
}

TEST(TerminalProgress, WritesNothingWhereTheStreamIsNoTerminal) {
    Written out;
    {
        qint64 now = 0;
        TerminalProgress progress(out.stream(), false, QStringLiteral("行"), [&now] { return now; });
        progress.update(1, 2);
        now += 1000;
        progress.update(2, 2);
        progress.finish();
    }
    EXPECT_TRUE(out.text().isEmpty());
}

} // namespace
} // namespace wl
