// Encoders that misbehave: one that stops reading, one that stops at the end, one that floods its
// error channel, ones that fail at the end or end early, and the export cancelled or sent a
// termination signal while it waits. Every export ends, says why, and leaves the folder as it was.
#include "video/video_export.h"

#include "core/video/video_export_fixture.h"
#include "support/process_probe.h"
#include "support/video_probe.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QFile>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>

namespace wl {
namespace {

using namespace std::chrono_literals;

// The frames are 1.2 MB each: more than the pipe holds, so that an encoder that stops reading is
// waited for from the second frame on.
const QSize kLargeFrames(640, 480);

class VideoEncoderFaults : public test::VideoExportFixture {
protected:
    // A fake encoder that writes its process id beside itself and then runs body, with $last the
    // file it was told to write.
    QString fakeEncoder(const QByteArray& body) {
        const QString path = tool(QStringLiteral("ffmpeg"));
        const QByteArray script = "echo $$ > '" + QFile::encodeName(tool(QStringLiteral("encoder.pid"))) +
                                  "'\nfor a; do last=$a; done\n" + body;
        EXPECT_TRUE(test::writeFakeEncoder(path, {QStringLiteral("libx264")}, script));
        return path;
    }
    qint64 encoderProcess() const { return test::processIdInFile(tool(QStringLiteral("encoder.pid"))); }
    VideoRequest request(const QString& encoder) const {
        VideoRequest r;
        r.output = out(QStringLiteral("replay.mp4"));
        r.size = kLargeFrames;
        r.encoder = encoder;
        return r;
    }
    QString text(int id) const { return stringText(id).arg(tool(QStringLiteral("ffmpeg"))); }
};

TEST_F(VideoEncoderFaults, AnEncoderThatStopsReadingIsGivenUpAtTheStallLimit) {
    VideoRequest r = request(fakeEncoder("head -c 1000 > /dev/null\nexec sleep 30"));
    r.encoderStallLimit = 300ms;
    const Result result = exportVideo(f.document, r);
    EXPECT_EQ(result.messageId(), msg::kVideoWriteFailed);
    EXPECT_EQ(result.detail(),
              stringText(strings::kDetailEncoderTookNoFrame).arg(tool(QStringLiteral("ffmpeg")), "0.3") +
                  '\n');
    EXPECT_TRUE(test::processEnded(encoderProcess()));
    EXPECT_EQ(leftInFolder(), QStringList());
    EXPECT_EQ(f.state.settings.shownFrame, 2);
}

TEST_F(VideoEncoderFaults, AnEncoderThatStopsAfterTheLastFrameIsGivenUpAtTheStallLimit) {
    // It takes every frame, then neither works nor writes.
    VideoRequest r = request(fakeEncoder("cat > /dev/null\nexec sleep 30"));
    r.encoderStallLimit = 300ms;
    const Result result = exportVideo(f.document, r);
    EXPECT_EQ(result.messageId(), msg::kVideoWriteFailed);
    EXPECT_EQ(result.detail(),
              stringText(strings::kDetailEncoderStoppedAtEnd).arg(tool(QStringLiteral("ffmpeg")), "0.3") +
                  '\n');
    EXPECT_TRUE(test::processEnded(encoderProcess()));
    EXPECT_EQ(leftInFolder(), QStringList());
}

// The largest resident size since the last reset, and the reset (Linux: /proc/self/clear_refs).
qint64 peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}
bool resetPeakResident() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

TEST_F(VideoEncoderFaults, AnEncoderThatFloodsItsErrorChannelCostsNoMemoryAndItsLastLinesAreTold) {
    // 350 MB of complaints before it reads a frame, then it reads them all and fails.
    const QString encoder = fakeEncoder("yes 'the encoder complains again' | head -n 10000000 >&2\n"
                                        "cat > /dev/null\necho 'the last word' >&2\nexit 1");
    const bool peakKnown = resetPeakResident();
    const qint64 before = peakResidentKb();
    const Result result = exportVideo(f.document, request(encoder));
    const qint64 grown = peakResidentKb() - before;
    EXPECT_EQ(result.messageId(), msg::kVideoWriteFailed);
    EXPECT_EQ(result.detail(), text(strings::kDetailEncoderFailedAtEnd) +
                                   stringText(strings::kDetailEncoderExitCode).arg(1) +
                                   "\nthe encoder complains again\nthe encoder complains again\n"
                                   "the encoder complains again\nthe last word\n");
    EXPECT_EQ(leftInFolder(), QStringList());
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer keeps freed memory for a while
    if (peakKnown) {
        EXPECT_LT(grown, 64 * 1024) << "kB grown while 350 MB went through the error channel";
    }
#endif
    Q_UNUSED(peakKnown);
    Q_UNUSED(grown);
}

struct EndingCase {
    const char* name;
    QByteArray body; // after the fake encoder found $last
    int text;        // the detail's first line
    int codeText;    // exit code or signal
    int code;
    QString lastWords;
};

class VideoEncoderEndings : public VideoEncoderFaults, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(VideoEncoderEndings, FailTheVideoAndKeepTheOldFile) {
    const EndingCase& c = GetParam();
    const QString video = out(QStringLiteral("replay.mp4"));
    {
        QFile old(video);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }
    const Result result = exportVideo(f.document, request(fakeEncoder(c.body)));
    EXPECT_EQ(result.messageId(), msg::kVideoWriteFailed);
    QString expected = text(c.text) + stringText(c.codeText).arg(c.code);
    if (!c.lastWords.isEmpty())
        expected += '\n' + c.lastWords;
    EXPECT_EQ(result.detail(), expected + '\n');
    EXPECT_EQ(leftInFolder(), QStringList{QStringLiteral("replay.mp4")});
    QFile kept(video);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "an older file");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VideoEncoderEndings,
    ::testing::Values(
        // It wrote a whole file, but said it failed.
        EndingCase{"ReadsEverythingAndExitsOne",
                   "cat > /dev/null\necho video > \"$last\"\necho 'muxing failed: no space left' >&2\nexit 1",
                   strings::kDetailEncoderFailedAtEnd, strings::kDetailEncoderExitCode, 1,
                   QStringLiteral("muxing failed: no space left")},
        EndingCase{"KilledAfterTheLastFrame", "cat > /dev/null\nkill -9 $$",
                   strings::kDetailEncoderFailedAtEnd, strings::kDetailEncoderSignal, 9, QString()},
        EndingCase{"EndsEarlySayingNothingWrong", "head -c 1000 > /dev/null\nexit 0",
                   strings::kDetailEncoderFailed, strings::kDetailEncoderExitCode, 0, QString()},
        EndingCase{"KilledEarly", "head -c 1000 > /dev/null\nkill -9 $$", strings::kDetailEncoderFailed,
                   strings::kDetailEncoderSignal, 9, QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoEncoderFaults, ACancelWhileTheEncoderHangsStopsItAtOnce) {
    // It reads nothing: the second frame waits.
    const QString encoder = fakeEncoder("exec sleep 30");
    int toldWhileWaiting = 0;
    const Result result = exportVideo(f.document, request(encoder), [&](int done, int total) {
        EXPECT_EQ(total, 6);
        EXPECT_LE(done, 1);
        // Told again and again with the frame that waits; the third time, the user cancels.
        return done < 1 || ++toldWhileWaiting < 3;
    });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), 0);
    EXPECT_EQ(toldWhileWaiting, 3);
    EXPECT_TRUE(test::processEnded(encoderProcess()));
    EXPECT_EQ(leftInFolder(), QStringList());
    EXPECT_EQ(f.state.settings.shownFrame, 2);
}

std::atomic<int> signalsSeen{0};
extern "C" void countSignal(int) {
    ++signalsSeen;
}

// The disposition of a signal for the length of a test.
class SignalDisposition {
public:
    SignalDisposition(int signal, void (*handler)(int)) : signal_(signal) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &previous_);
    }
    ~SignalDisposition() { ::sigaction(signal_, &previous_, nullptr); }
    SignalDisposition(const SignalDisposition&) = delete;
    SignalDisposition& operator=(const SignalDisposition&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
};

class VideoTerminationSignals : public VideoEncoderFaults, public ::testing::WithParamInterface<int> {};

TEST_P(VideoTerminationSignals, CancelTheExportAndAreDeliveredAgainOnceItIsCleanedUp) {
    const int signal = GetParam();
    const SignalDisposition counting(signal, countSignal);
    signalsSeen = 0;
    const QString encoder = fakeEncoder("cat > /dev/null\necho video > \"$last\"");
    QList<int> told;
    int seenDuringTheExport = -1;
    const Result result = exportVideo(f.document, request(encoder), [&](int done, int) {
        if (!told.isEmpty() && told.last() == done)
            return true;
        told << done;
        if (done == 2)
            ::raise(signal);
        if (done > 2)
            seenDuringTheExport = signalsSeen;
        return true;
    });
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.messageId(), 0);
    EXPECT_EQ(told, (QList<int>{0, 1, 2})); // no frame after the signal
    EXPECT_EQ(seenDuringTheExport, -1);
    EXPECT_EQ(signalsSeen, 1) << "delivered once, after the export";
    EXPECT_TRUE(test::processEnded(encoderProcess()));
    EXPECT_EQ(leftInFolder(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Signals, VideoTerminationSignals, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(VideoEncoderFaults, AnIgnoredHangupStaysIgnored) {
    const SignalDisposition ignored(SIGHUP, SIG_IGN);
    const QString encoder = fakeEncoder("cat > /dev/null\necho video > \"$last\"");
    bool raised = false;
    const Result result = exportVideo(f.document, request(encoder), [&](int done, int) {
        if (done == 2 && !raised) {
            raised = true;
            ::raise(SIGHUP);
        }
        return true;
    });
    EXPECT_TRUE(result.ok()) << result.fullText().toStdString();
    EXPECT_EQ(leftInFolder(), QStringList{QStringLiteral("replay.mp4")});
    struct sigaction now {};
    ::sigaction(SIGHUP, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
}

} // namespace
} // namespace wl
