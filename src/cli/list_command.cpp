// wayloom-cli list FILE [--minutes M] [--date-style N] [--distance-style N] [--duration-style N]
// [--speed-style N] [--article-length N]: the time-series list as tab-separated text.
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

int usageError(const QString& why) {
    std::fprintf(stderr, "%s\nusage: wayloom-cli list %s\n", qPrintable(why), kUsage);
    return 1;
}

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
    QString input;
    std::optional<int> minutes;
    ListStyles styles;
    struct StyleOption {
        const char* name;
        int* target;
        int minimum;
    };
    const StyleOption styleOptions[] = {
        {"--date-style", &styles.dateStyle, INT_MIN},
        {"--distance-style", &styles.distanceStyle, INT_MIN},
        {"--duration-style", &styles.durationStyle, INT_MIN},
        {"--speed-style", &styles.speedStyle, INT_MIN},
        {"--article-length", &styles.articleLength, 1},
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--minutes")) {
            if (const QString error = parseMinutes(arguments, i, minutes); !error.isEmpty())
                return usageError(error);
            continue;
        }
        const StyleOption* option = nullptr;
        for (const auto& o : styleOptions) {
            if (a == QLatin1String(o.name))
                option = &o;
        }
        if (option) {
            bool ok = false;
            const int value = i + 1 < arguments.size() ? arguments[++i].toInt(&ok) : 0;
            if (!ok || value < option->minimum)
                return usageError(
                    QStringLiteral("%1 needs a number%2")
                        .arg(a, option->minimum > 0 ? QStringLiteral(" of 1 or more") : QString()));
            *option->target = value;
        } else if (a.startsWith(QLatin1Char('-')) && a.size() > 1) {
            return usageError(QStringLiteral("unknown option: %1").arg(a));
        } else if (input.isEmpty()) {
            input = a;
        } else {
            return usageError(QStringLiteral("only one FILE can be listed: %1").arg(a));
        }
    }
    if (input.isEmpty())
        return usageError(QStringLiteral("FILE is missing"));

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
