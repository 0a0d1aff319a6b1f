#include "cli/command_line.h"

#include <cstdio>

namespace wl::cli {

CommandLine::CommandLine(const char* name, const char* usage, const char* description)
    : name_(QString::fromLatin1(name)), usage_(QString::fromLatin1(usage)) {
    parser_.setApplicationDescription(QString::fromLatin1(description));
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser_.addHelpOption();
}

void CommandLine::addValueOption(const QStringList& names, const QString& valueName,
                                 const QString& description) {
    parser_.addOption(QCommandLineOption(names, description, valueName));
}

void CommandLine::addFlagOption(const QStringList& names, const QString& description) {
    parser_.addOption(QCommandLineOption(names, description));
}

std::optional<int> CommandLine::parse(const QStringList& arguments) {
    // The parser reads a whole command line: the command stands where the program name would.
    if (!parser_.parse(QStringList{name_} + arguments)) {
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& option = unknown.first();
            return usageError(
                QStringLiteral("unknown option: %1%2")
                    .arg(option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), option));
        }
        return usageError(parser_.errorText());
    }
    if (parser_.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(helpText()), stdout);
        std::fflush(stdout);
        return 0;
    }
    return std::nullopt;
}

int CommandLine::usageError(const QString& why) const {
    std::fprintf(stderr, "%s\nusage: wayloom-cli %s %s\n", qPrintable(why), qPrintable(name_),
                 qPrintable(usage_));
    return kUsageErrorStatus;
}

QString CommandLine::helpText() const {
    // The parser's own first line names the executable only: the synopsis replaces it.
    const QString text = parser_.helpText();
    return QStringLiteral("usage: wayloom-cli %1 %2\n").arg(name_, usage_) +
           text.mid(text.indexOf(QLatin1Char('\n')) + 1);
}

} // namespace wl::cli
