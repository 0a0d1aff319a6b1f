#pragma once
// Progress of a long command on a terminal: "描画: 1200 / 3000（40%）残り約 0:03" redrawn in place on one
// line, at most a few times a second, and ended with a newline. Where the stream is not a terminal
// (a pipe, a file, a log) nothing is written, so scripts read only the command's own messages.
#include <QString>
#include <cstdio>
#include <functional>

namespace wl {

class TerminalProgress {
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    // Shows progress on stderr when it is a terminal (isatty(2)); label names the work.
    static TerminalProgress onStderr(const QString& label);

    // The seam: shown says whether to write at all, clock is when now is.
    TerminalProgress(std::FILE* stream, bool shown, QString label, Clock clock);
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;
    ~TerminalProgress();

    // done of total units (frames, rows) are finished. Redrawn when a fifth of a second has passed
    // since the last line, and always once all are done.
    void update(qint64 done, qint64 total);
    // Ends the line when one was drawn; later updates draw a new line.
    void finish();

    // The text of one line: label, counts, percentage and, once something is done, the time left
    // estimated from the rate so far.
    static QString lineText(const QString& label, qint64 done, qint64 total, qint64 elapsedMs);

private:
    TerminalProgress(std::FILE* stream, bool shown, bool ownsStream, QString label, Clock clock);
    void draw(qint64 done, qint64 total, qint64 now);

    std::FILE* stream_;
    bool ownsStream_; // a stream of the terminal opened by onStderr
    bool shown_;
    QString label_;
    Clock clock_;
    qint64 startedAt_;
    qint64 drawnAt_ = -1; // -1: nothing drawn on the current line
};

} // namespace wl
