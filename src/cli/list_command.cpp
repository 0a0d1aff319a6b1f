// wayloom-cli list FILE [--minutes M] [--date-style N] [--distance-style N] [--duration-style N]
// [--speed-style N] [--article-length N]: the time-series list as tab-separated text.
#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/load_file.h"
#include "list/list_row.h"

#include <climits>
#include <cstdio>

namespace wl::cli {

namespace {

constexpr const char* kUsage =
    "FILE [--minutes M] [--date-style N] [--distance-style N] [--duration-style N] "
    "[--speed-style N] [--article-length N]";

// One line per row: a tab, carriage return or line feed inside a cell would break the line or the
// columns, so it is printed as a space.
QByteArray lineOf(QStringList cells) {
    for (QString& cell : cells) {
        for (QChar& ch : cell) {
            if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                ch = QLatin1Char(' ');
        }
    }
    QByteArray bytes = cells.join(QLatin1Char('\t')).toUtf8();
    bytes.append('\n');
    return bytes;
}

int runList(const QStringList& arguments) {
    CommandLine line(
        "list", kUsage,
        "Prints the time-series list of FILE (.txa or .wlm) as tab-separated text, in the given\n"
        "display styles (not the user's settings).");
    line.addValueOption(
        {QStringLiteral("minutes")}, QStringLiteral("M"),
        QStringLiteral("rebuild with a reproduction time of M minutes (5, 10, ..., 30) first"));
    ListStyles styles;
    struct StyleOption {
        const char* name;
        int* target;
        int minimum;
    };
    const StyleOption styleOptions[] = {
        {"date-style", &styles.dateStyle, INT_MIN},
        {"distance-style", &styles.distanceStyle, INT_MIN},
        {"duration-style", &styles.durationStyle, INT_MIN},
        {"speed-style", &styles.speedStyle, INT_MIN},
        {"article-length", &styles.articleLength, 1},
    };
    for (const auto& o : styleOptions)
        line.addValueOption(
            {QString::fromLatin1(o.name)}, QStringLiteral("N"),
            QStringLiteral("the %1 of the list")
                .arg(QString::fromLatin1(o.name).replace(QLatin1Char('-'), QLatin1Char(' '))));
    if (const auto status = line.parse(arguments))
        return *status;

    std::optional<int> minutes;
    if (line.isSet(QStringLiteral("minutes"))) {
        if (const QString error = parseMinutes(line.value(QStringLiteral("minutes")), minutes);
            !error.isEmpty())
            return line.usageError(error);
    }
    for (const auto& o : styleOptions) {
        const QString name = QString::fromLatin1(o.name);
        if (!line.isSet(name))
            continue;
        bool ok = false;
        const int value = line.value(name).toInt(&ok);
        if (!ok || value < o.minimum)
            return line.usageError(
                QStringLiteral("--%1 needs a number%2")
                    .arg(name, o.minimum > 0 ? QStringLiteral(" of 1 or more") : QString()));
        *o.target = value;
    }
    const QStringList files = line.positionalArguments();
    if (files.isEmpty())
        return line.usageError(QStringLiteral("FILE is missing"));
    if (files.size() > 1)
        return line.usageError(QStringLiteral("only one FILE can be listed: %1").arg(files[1]));
    const QString input = files[0];

    ReplayDocument document;
    if (!loadReplay(input, document, styles, minutes))
        return 1;

    const ListTable& list = document.frames().list();
    QStringList titles;
    for (int c = 0; c < kListColumnCount; ++c)
        titles.append(listColumnTitle(c));
    QByteArray out = lineOf(titles);
    for (int r = 0; r < list.rowCount(); ++r) {
        out += lineOf(list.rowTexts(r));
    }
    std::fwrite(out.constData(), 1, static_cast<std::size_t>(out.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const bool registered = registerCommand("list", &runList, kUsage);

} // namespace
} // namespace wl::cli
