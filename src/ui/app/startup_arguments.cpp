/*
 * Turns the argument list into an outcome, a text to print and the files named. It prints nothing
 * and does not end the process, since parse, unlike QCommandLineParser::process, only reports;
 * acting on the outcome is left to the caller. The toolkit's options are registered only so that
 * the parser accepts them, and their values are not read here.
 */
#include "ui/app/startup_arguments.h"

#include <QCommandLineParser>

namespace wl::ui {
namespace {

constexpr const char* kSynopsis = "usage: wayloom [FILE]\n";
constexpr const char* kHelp =
    "Replays the movements of many objects over a background map.\n"
    "\n"
    "  FILE           a replay document (.wlm) to open or a time-series file (.txa) to import\n"
    "  -h, --help     show this help and end\n"
    "  -v, --version  show the version and end\n";

// The toolkit's own options, which the application object reads; those with a value first.
const char* const kToolkitValueOptions[] = {"platform",        "platformpluginpath",
                                            "platformtheme",   "plugin",
                                            "qwindowgeometry", "qwindowicon",
                                            "qwindowtitle",    "session",
                                            "display",         "name",
                                            "title",           "style",
                                            "stylesheet",      "geometry",
                                            "qmljsdebugger",   "visual"};
// These take no value: in "-reverse a.wlm" the second word remains a file.
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

StartupArguments parseStartupArguments(const QStringList& arguments) {
    QCommandLineParser parser;
    // The toolkit's options are single-dash words ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Each of these consumes the following word. With "-platform offscreen a.wlm", files holds
    // just a.wlm; registered as a plain flag, the option would leave "offscreen" as the first
    // file.
    for (const char* name : kToolkitValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : kToolkitFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    StartupArguments result;
    // QCommandLineParser expects the program name as first element, so an empty list is replaced
    // by one holding just a name.
    if (!parser.parse(arguments.isEmpty() ? QStringList{QStringLiteral("wayloom")} : arguments)) {
        result.outcome = StartupArguments::Outcome::UsageError;
        // An unknown option is reported before other errors, and only the first one is named. With
        // none unknown, as when "-platform" comes last without its value, the parser's own message
        // is used.
        const QStringList unknown = parser.unknownOptionNames();
        const QString why = unknown.isEmpty() ? parser.errorText()
                                              : QStringLiteral("wayloom: unknown option: %1%2")
                                                    .arg(unknown.first().size() == 1 ? QStringLiteral("-")
                                                                                     : QStringLiteral("--"),
                                                         unknown.first());
        // The synopsis brings its own line end, so the text can be printed as it is.
        result.text = why + QLatin1Char('\n') + QString::fromLatin1(kSynopsis);
        return result;
    }
    // Help wins when both help and version are given.
    if (parser.isSet(help)) {
        result.outcome = StartupArguments::Outcome::Help;
        result.text = QString::fromLatin1(kSynopsis) + QLatin1Char('\n') + QString::fromLatin1(kHelp);
    } else if (parser.isSet(version)) {
        result.outcome = StartupArguments::Outcome::Version;
        result.text = QStringLiteral("wayloom %1\n").arg(QString::fromLatin1(WAYLOOM_VERSION));
    }
    // Filled for help and version too, so check the outcome before using the files. A usage error
    // returns earlier and leaves the list empty.
    result.files = parser.positionalArguments();
    return result;
}

} // namespace wl::ui
