#include "text/terminal_progress.h"

#include "text/string_table.h"

#include <QElapsedTimer>
#include <unistd.h>

namespace wl {
namespace {

constexpr qint64 kRedrawIntervalMs = 200;

// h:mm:ss past an hour, else m:ss.
QString clockText(qint64 seconds) {
    const qint64 h = seconds / 3600;
    const qint64 m = seconds / 60 % 60;
    const qint64 s = seconds % 60;
    const QString minSec =
        QStringLiteral("%1:%2").arg(m, h > 0 ? 2 : 1, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QStringLiteral("%1:%2").arg(h).arg(minSec) : minSec;
}

qint64 monotonicMs() {
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

TerminalProgress TerminalProgress::onStderr(const QString& label) {
    // A stream of its own on the terminal: work that catches what libraries print on stderr (the
    // workbook's writing) moves descriptor 2 away while the progress goes on.
    if (isatty(STDERR_FILENO) != 1)
        return TerminalProgress(nullptr, false, label, &monotonicMs);
    const int terminal = dup(STDERR_FILENO);
    std::FILE* stream = terminal >= 0 ? fdopen(terminal, "w") : nullptr;
    if (!stream && terminal >= 0)
        close(terminal);
    return TerminalProgress(stream, stream != nullptr, stream != nullptr, label, &monotonicMs);
}

TerminalProgress::TerminalProgress(std::FILE* stream, bool shown, QString label, Clock clock)
    : TerminalProgress(stream, shown, false, std::move(label), std::move(clock)) {}

TerminalProgress::TerminalProgress(std::FILE* stream, bool shown, bool ownsStream, QString label, Clock clock)
    : stream_(stream), ownsStream_(ownsStream), shown_(shown), label_(std::move(label)),
      clock_(std::move(clock)), startedAt_(clock_()) {}

TerminalProgress::~TerminalProgress() {
    finish();
    if (ownsStream_)
        std::fclose(stream_);
}

QString TerminalProgress::lineText(const QString& label, qint64 done, qint64 total, qint64 elapsedMs) {
    const qint64 percent = total > 0 ? done * 100 / total : 100;
    const QString counts = stringText(strings::kProgressCounts).arg(label).arg(done).arg(total).arg(percent);
    if (done <= 0 || done >= total)
        return counts;
    // The rate so far, rounded up to the next second.
    const qint64 leftMs = (total - done) * elapsedMs / done;
    return counts + stringText(strings::kProgressTimeLeft).arg(clockText((leftMs + 999) / 1000));
}

void TerminalProgress::update(qint64 done, qint64 total) {
    if (!shown_)
        return;
    const qint64 now = clock_();
    if (done < total && drawnAt_ >= 0 && now - drawnAt_ < kRedrawIntervalMs)
        return;
    draw(done, total, now);
}

void TerminalProgress::draw(qint64 done, qint64 total, qint64 now) {
    // Back to the line's start, the line, and the rest of a longer earlier line erased.
    const QString text = lineText(label_, done, total, now - startedAt_);
    std::fprintf(stream_, "\r%s\033[K", text.toUtf8().constData());
    std::fflush(stream_);
    drawnAt_ = now;
}

void TerminalProgress::finish() {
    if (!shown_ || drawnAt_ < 0)
        return;
    std::fputc('\n', stream_);
    std::fflush(stream_);
    drawnAt_ = -1;
}

} // namespace wl
