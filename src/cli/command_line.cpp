/*
 * Reads the arguments of one wayloom-cli command on top of QCommandLineParser. The command first
 * declares its options and input file, then calls parse, which checks syntax, help, output target,
 * option values and the file, in that order, and stops at the first error. Option values pass
 * through reader callbacks; the built-in ones store the value in this object and return an error
 * text, empty on success. An exit status from parse means the command ends there; an empty
 * optional means it goes on.
 */
#include "cli/command_line.h"

#include "list/value_formats.h"

#include <climits>
#include <cstdio>

namespace wl::cli {

const char* const kExitStatusHelp = "Exit status:\n"
                                    "  0  done\n"
                                    "  1  failed: the message on stderr says why\n"
                                    "  2  usage error: the command line cannot be run as written\n";

CommandLine::CommandLine(const char* name, const char* usage, const char* description)
    : name_(QString::fromLatin1(name)), usage_(QString::fromLatin1(usage)) {
    parser_.setApplicationDescription(QString::fromLatin1(description));
    parser_.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser_.addHelpOption();
}

// The first name is the key under which parse looks the value up again, so names must not be empty
// when a reader is given. Without a reader the value just stays in the parser.
void CommandLine::addValueOption(const QStringList& names, const QString& valueName,
                                 const QString& description, ValueReader read) {
    // Remembered so that parse asks for the value of "o" only where that option exists.
    if (names.contains(QLatin1String("o")))
        takesOutput_ = true;
    parser_.addOption(QCommandLineOption(names, description, valueName));
    if (read)
        readers_.append(Reader{names.first(), std::move(read)});
}

void CommandLine::addFlagOption(const QStringList& names, const QString& description) {
    parser_.addOption(QCommandLineOption(names, description));
}

// Keeps the pointer, not a copy, so the text must outlive this object. Until this is called, parse
// ignores positional arguments.
void CommandLine::takeInputFile(const char* verb) {
    inputVerb_ = verb;
}

void CommandLine::takeMinutes(const QString& description) {
    // The reader captures this, so the object must stay at its address until parse has run.
    addValueOption({QStringLiteral("minutes")}, QStringLiteral("M"), description,
                   [this](const QString& value) {
                       bool ok = false;
                       const int m = value.toInt(&ok);
                       // 0 passes the remainder test but fails the lower bound; 12 is in range but
                       // leaves a remainder of 2.
                       if (!ok || m < 5 || m > 30 || m % 5 != 0)
                           return QStringLiteral("--minutes must be 5, 10, 15, 20, 25 or 30: %1").arg(value);
                       minutes_ = m;
                       return QString();
                   });
}

void CommandLine::addStyleOption(const StyleOption& o, const QString& description) {
    const QString name = QString::fromLatin1(o.name);
    // The option is captured by value: the reader runs later, in parse, when the caller's
    // StyleOption may be gone, as the temporary from takeDateStyle is.
    addValueOption({name}, QStringLiteral("N"), description, [this, name, o](const QString& value) {
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok || n < o.minimum || n > o.maximum) {
            // INT_MAX stands for no upper limit, so the message then reads "of 1 or more".
            const QString range = o.maximum == INT_MAX
                                      ? QStringLiteral("of %1 or more").arg(o.minimum)
                                      : QStringLiteral("from %1 to %2").arg(o.minimum).arg(o.maximum);
            return QStringLiteral("--%1 needs a number %2: %3").arg(name, range, value);
        }
        listStyles_.*o.style = n;
        return QString();
    });
}

void CommandLine::takeListStyles() {
    static constexpr StyleOption kStyleOptions[] = {
        {"date-style", &ListStyles::dateStyle, 1, kDateStyleCount},
        {"distance-style", &ListStyles::distanceStyle, 1, kDistanceStyleCount},
        {"duration-style", &ListStyles::durationStyle, 1, kDurationStyleCount},
        {"speed-style", &ListStyles::speedStyle, 1, kDistanceStyleCount},
        {"article-length", &ListStyles::articleLength, 1, INT_MAX},
    };
    for (const StyleOption& o : kStyleOptions) {
        const QString words = QString::fromLatin1(o.name).replace(QLatin1Char('-'), QLatin1Char(' '));
        const QString range =
            o.maximum == INT_MAX ? QString() : QStringLiteral(", %1 to %2").arg(o.minimum).arg(o.maximum);
        addStyleOption(o, QStringLiteral("the %1 of the list%2").arg(words, range));
    }
}

// Registers the same option name as takeListStyles, so a command calls one or the other.
void CommandLine::takeDateStyle(const QString& description) {
    addStyleOption({"date-style", &ListStyles::dateStyle, 1, kDateStyleCount}, description);
}

std::optional<int> CommandLine::parse(const QStringList& arguments) {
    // The parser reads a whole command line: the command stands where the program name would.
    if (!parser_.parse(QStringList{name_} + arguments)) {
        // Unknown names come without their dashes, so these are put back by length: "x" becomes
        // -x, "colour" becomes --colour.
        const QStringList unknown = parser_.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString& option = unknown.first();
            return usageError(
                QStringLiteral("unknown option: %1%2")
                    .arg(option.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), option));
        }
        return usageError(parser_.errorText());
    }
    // Comes before the value checks, so --help with --minutes 7 still prints the help and returns
    // 0.
    if (parser_.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(helpText()), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (takesOutput_ && !standardOutputAllowed_ && parser_.value(QStringLiteral("o")) == QLatin1String("-"))
        return usageError(
            QStringLiteral("%1 cannot write to standard output (-o -): name the file to write").arg(name_));
    // Readers run in the order of declaration, not of the command line. Options not given keep
    // their defaults, and a repeated option is read once, with its last value.
    for (const Reader& reader : std::as_const(readers_)) {
        if (!parser_.isSet(reader.name))
            continue;
        if (const QString error = reader.read(parser_.value(reader.name)); !error.isEmpty())
            return usageError(error);
    }
    if (inputVerb_) {
        const QStringList files = parser_.positionalArguments();
        if (files.isEmpty())
            return usageError(QStringLiteral("FILE is missing"));
        if (files.size() > 1)
            return usageError(
                QStringLiteral("only one FILE can be %1: %2").arg(QString::fromLatin1(inputVerb_), files[1]));
        inputFile_ = files[0];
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
    // If the parser's text had no line break, indexOf would give -1 and mid(0) would keep it
    // whole.
    return QStringLiteral("usage: wayloom-cli %1 %2\n").arg(name_, usage_) +
           text.mid(text.indexOf(QLatin1Char('\n')) + 1) + QLatin1Char('\n') +
           QString::fromLatin1(kExitStatusHelp);
}

} // namespace wl::cli
