#include "gps/gpsbabel_conversion.h"

#include "gps/input_file.h"
#include "process/child_program.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace wl {
namespace {

// Listing the formats takes a fraction of a second; a program that takes longer is not gpsbabel.
constexpr std::chrono::milliseconds kListingLimit{30000};
// The listing is about a hundred kilobytes.
constexpr qsizetype kLargestListing = 4 << 20;

int sliceMs() {
    return int(kProgramWaitSlice.count());
}

Result missing() {
    return Result::failure(msg::kOpenFailed, stringText(strings::kGpsbabelMissing) + QLatin1Char('\n'));
}

Result unknownFormat(const QString& name) {
    return Result::failure(msg::kUnsupportedFileType,
                           stringText(strings::kGpsbabelUnknownFormat).arg(name) + QLatin1Char('\n'));
}

// The file formats a listing says the program reads. Its lines read
// "file<TAB>rwrw--<TAB>name<TAB>..." where the flags are read and write of waypoints, tracks, routes.
QStringList readableFormats(const QByteArray& listing) {
    QStringList names;
    for (const QByteArray& line : listing.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() < 3 || fields[0] != "file" || fields[1].size() < 6)
            continue;
        const QByteArray& flags = fields[1];
        if (flags[0] == 'r' || flags[2] == 'r' || flags[4] == 'r')
            names << QString::fromLatin1(fields[2]);
    }
    return names;
}

// The formats each program read reads, asked once per process.
QMutex listsGuard;
QHash<QString, QStringList>& lists() {
    static QHash<QString, QStringList> known;
    return known;
}

// Reads the program's standard output as the GPX reader asks for it, waiting in slices while it
// has nothing: asking goOn between them and giving up when the program neither writes nor works for the
// stall limit. The end of the stream is the end of the program's output.
class ProgramOutput final : public QIODevice {
public:
    ProgramOutput(QProcess& process, std::function<bool()> goOn, std::chrono::milliseconds stallLimit)
        : process_(process), goOn_(std::move(goOn)), stallLimit_(stallLimit) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool cancelled() const { return cancelled_; }
    bool stalled() const { return stalled_; }
    std::chrono::milliseconds stallLimit() const { return stallLimit_; }

    // Waits for the program to end, its output past what was read dropped.
    void waitForEnd() {
        char drop[4096];
        while (!cancelled_ && !stalled_ && readData(drop, sizeof drop) > 0) {
        }
        stopProgram(process_);
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 pid = process_.processId();
        auto works = changeOf([pid] { return processorTicks(pid); });
        QElapsedTimer sinceProgress;
        sinceProgress.start();
        for (;;) {
            const qint64 read = process_.read(data, maxSize);
            if (read > 0)
                return read;
            if (process_.state() == QProcess::NotRunning) {
                process_.waitForFinished(0);
                const qint64 last = process_.read(data, maxSize);
                return last > 0 ? last : -1;
            }
            if (goOn_ && !goOn_()) {
                cancelled_ = true;
                stopProgram(process_);
                return -1;
            }
            waitForOutput(process_, sliceMs());
            if (process_.bytesAvailable() > 0 || works())
                sinceProgress.restart();
            else if (sinceProgress.hasExpired(stallLimit_.count())) {
                stalled_ = true;
                stopProgram(process_);
                return -1;
            }
        }
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QProcess& process_;
    std::function<bool()> goOn_;
    std::chrono::milliseconds stallLimit_;
    bool cancelled_ = false;
    bool stalled_ = false;
};

// Why a conversion that ran to its end did not give tracks: gpsbabel's failure first (the GPX it
// wrote is then cut short), then the GPX reader's refusal, then no tracks at all.
Result conversionFailure(const QProcess& process, const ErrorTail& errors, const Result& read,
                         bool anyTrack) {
    const bool failed = process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0;
    if (failed || (read.ok() && !anyTrack)) {
        QString detail;
        if (failed) {
            const QString ended = process.exitStatus() == QProcess::CrashExit
                                      ? stringText(strings::kDetailEncoderSignal).arg(process.exitCode())
                                      : stringText(strings::kDetailEncoderExitCode).arg(process.exitCode());
            detail = stringText(strings::kGpsbabelFailed).arg(ended);
        } else {
            detail = stringText(strings::kGpsbabelNoTracks);
        }
        if (const QString why = errors.lastLines(); !why.isEmpty())
            detail += QLatin1Char('\n') + why;
        return Result::failure(msg::kWrongFileFormat, detail + QLatin1Char('\n'));
    }
    return read;
}

} // namespace

bool isPlainFormatName(const QString& name) {
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9_]+")));
    return plain.match(name).hasMatch();
}

Result checkGpsbabelFormat(const QString& name, const GpsbabelRun& run, const std::function<bool()>& goOn) {
    if (!isPlainFormatName(name))
        return Result::failure(msg::kUnsupportedFileType,
                               stringText(strings::kGpsbabelBadFormatName).arg(name) + QLatin1Char('\n'));
    const QString program = findProgram(run.program);
    if (program.isEmpty())
        return missing();
    {
        const QMutexLocker locked(&listsGuard);
        if (const auto known = lists().constFind(program); known != lists().constEnd())
            return known->contains(name) ? Result::success() : unknownFormat(name);
    }
    QByteArray listing;
    const ProgramAnswer answer =
        askProgram(program, {QStringLiteral("-^3")}, kLargestListing, kListingLimit, goOn, listing);
    if (answer == ProgramAnswer::Cancelled)
        return Result::quietFailure();
    if (answer != ProgramAnswer::Answered)
        return missing();
    const QStringList formats = readableFormats(listing);
    const QMutexLocker locked(&listsGuard);
    lists().insert(program, formats);
    return formats.contains(name) ? Result::success() : unknownFormat(name);
}

Result readTracksThroughGpsbabel(const QString& path, const QString& format, const QString& fallbackName,
                                 std::vector<GpsTrack>& tracks, TrackReading& reading,
                                 const GpsbabelRun& run) {
    if (Result known = checkGpsbabelFormat(format, run, reading.goOn); !known.ok())
        return known;
    {
        // What gpsbabel is given is a regular file (not a FIFO that would block it for good).
        QFile file;
        if (Result opened = openInputFile(path, file); !opened.ok())
            return opened;
    }
    QProcess process;
    ErrorTail errors;
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [&] { errors.add(process.readAllStandardError()); });
    endWithThisProcess(process);
    // An absolute path: a name starting with '-' would be taken for the standard input.
    process.start(findProgram(run.program),
                  {QStringLiteral("-i"), format, QStringLiteral("-f"), QFileInfo(path).absoluteFilePath(),
                   QStringLiteral("-o"), QStringLiteral("gpx"), QStringLiteral("-F"), QStringLiteral("-")},
                  QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return missing();
    std::vector<GpsTrack> found;
    const qint64 pointsLeft = reading.pointsLeft;
    ProgramOutput output(process, reading.goOn, run.stallLimit);
    const Result read = readGpxTracks(output, fallbackName, found, reading);
    output.waitForEnd();
    errors.add(process.readAllStandardError());
    Result converted = read;
    if (output.cancelled())
        converted = Result::quietFailure();
    else if (output.stalled())
        converted = Result::failure(
            msg::kOpenFailed,
            stringText(strings::kGpsbabelStalled).arg(double(output.stallLimit().count()) / 1000.0) +
                QLatin1Char('\n'));
    else
        converted = conversionFailure(process, errors, read, !found.empty());
    if (!converted.ok()) {
        reading.pointsLeft = pointsLeft;
        return converted;
    }
    // What it said while converting (a part of the file it could not read ...) reaches the user.
    if (const QString said = errors.lastLines(); !said.isEmpty())
        reading.warnings << stringText(strings::kGpsbabelWarned)
                                .arg(QDir::toNativeSeparators(path),
                                     QString(said).replace(QLatin1Char('\n'), QLatin1String(" / ")));
    tracks.insert(tracks.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    return converted;
}

} // namespace wl
