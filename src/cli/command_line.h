#pragma once
// The arguments of one wayloom-cli command, read with QCommandLineParser: every command answers
// --help, refuses options it does not know and reports usage errors with exit status 2.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace wl::cli {

// Exit status of a command line that cannot be run as written.
constexpr int kUsageErrorStatus = 2;

class CommandLine {
public:
    // name: the command; usage: what follows it in the synopsis; description: what --help says.
    CommandLine(const char* name, const char* usage, const char* description);

    // An option that takes a value: names such as {"o"} or {"minutes"}.
    void addValueOption(const QStringList& names, const QString& valueName, const QString& description);
    // An option that stands alone: names such as {"document"}.
    void addFlagOption(const QStringList& names, const QString& description);

    // Reads arguments (what follows the command name). nullopt: the command goes on; otherwise the
    // exit status to return at once, after the help or the error was printed.
    std::optional<int> parse(const QStringList& arguments);

    bool isSet(const QString& name) const { return parser_.isSet(name); }
    // The last value given for an option.
    QString value(const QString& name) const { return parser_.value(name); }
    QStringList positionalArguments() const { return parser_.positionalArguments(); }

    // Prints why and the synopsis on stderr; returns kUsageErrorStatus.
    int usageError(const QString& why) const;
    QString helpText() const;

private:
    QString name_;
    QString usage_;
    QCommandLineParser parser_;
};

} // namespace wl::cli
