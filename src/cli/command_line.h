#pragma once
// The arguments of one wayloom-cli command, read with QCommandLineParser: every command answers
// --help, refuses options it does not know and reports usage errors with exit status 2. A command
// declares what it takes, the options several commands share among them, and after parse() reads
// the values typed.
#include "list/list_fill.h"

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace wl::cli {

// Exit status of a command line that cannot be run as written.
constexpr int kUsageErrorStatus = 2;

// What every --help and the man pages say of the exit statuses.
extern const char* const kExitStatusHelp;

class CommandLine {
public:
    // Reads the value given to an option; an error text when it is not usable.
    using ValueReader = std::function<QString(const QString& value)>;

    // name: the command; usage: what follows it in the synopsis; description: what --help says.
    CommandLine(const char* name, const char* usage, const char* description);
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // An option that takes a value: names such as {"o"} or {"frame"}. When it is given, parse hands
    // its (last) value to read; the options are read in the order they were declared.
    void addValueOption(const QStringList& names, const QString& valueName, const QString& description,
                        ValueReader read = {});
    // An option that stands alone: names such as {"document"}.
    void addFlagOption(const QStringList& names, const QString& description);

    // The shared options. The replay file, the one argument: verb says what is done with it in the
    // error about a second one ("read", "listed" ...).
    void takeInputFile(const char* verb);
    // --minutes M: the reproduction time to choose after loading (5, 10, ..., 30).
    void takeMinutes(const QString& description = QStringLiteral(
                         "rebuild with a reproduction time of M minutes (5, 10, ..., 30) first"));
    // --date-style, --distance-style, --duration-style, --speed-style and --article-length N: the
    // display styles of the list. A style number outside its table is a usage error.
    void takeListStyles();
    // --date-style N alone: the date style of a time stamp (1 to 8, default 1), read into
    // listStyles().dateStyle.
    void takeDateStyle(const QString& description);
    // `-o -` writes to standard output. Without this call a command that takes -o refuses it as a
    // usage error naming the command.
    void allowStandardOutput() { standardOutputAllowed_ = true; }

    // Reads arguments (what follows the command name): the options, in the order declared, then the
    // input file. nullopt: the command goes on; otherwise the exit status to return at once, after
    // the help or the error was printed.
    std::optional<int> parse(const QStringList& arguments);

    // The values after parse.
    const QString& inputFile() const { return inputFile_; }
    std::optional<int> minutes() const { return minutes_; }
    const ListStyles& listStyles() const { return listStyles_; }
    bool isSet(const QString& name) const { return parser_.isSet(name); }
    QStringList positionalArguments() const { return parser_.positionalArguments(); }

    // Prints why and the synopsis on stderr; returns kUsageErrorStatus.
    int usageError(const QString& why) const;
    QString helpText() const;

private:
    struct StyleOption {
        const char* name;
        int ListStyles::*style;
        int minimum;
        int maximum;
    };
    void addStyleOption(const StyleOption& option, const QString& description);

    struct Reader {
        QString name;
        ValueReader read;
    };

    QString name_;
    QString usage_;
    QCommandLineParser parser_;
    QList<Reader> readers_;
    const char* inputVerb_ = nullptr; // set when the command takes the input file
    bool takesOutput_ = false;        // an option -o was declared
    bool standardOutputAllowed_ = false;
    QString inputFile_;
    std::optional<int> minutes_;
    ListStyles listStyles_;
};

} // namespace wl::cli
