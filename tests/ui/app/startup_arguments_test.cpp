// The program's command line, read before any window exists.
#include "ui/app/startup_arguments.h"

#include <gtest/gtest.h>

using namespace wl::ui;
using Outcome = StartupArguments::Outcome;

namespace {

// The parser takes the whole argument list, so each row is parsed with a program name put in
// front. The files are compared only when the outcome is Run. The text is compared as a substring,
// so a row with "" there checks nothing about the text.
TEST(StartupArgumentsTest, AnswersRefusesOrNamesTheFiles) {
    struct Case {
        QStringList arguments; // after the program
        Outcome outcome;
        QStringList files;
        const char* text;
    };
    // An option's value must not be taken for a file: "-platform offscreen a.txa" leaves a.txa
    // alone, and -platform with nothing after it is a usage error. After "--" even -dash.wlm is a
    // file.
    const Case cases[] = {
        {{}, Outcome::Run, {}, ""},
        {{"sample.wlm"}, Outcome::Run, {"sample.wlm"}, ""},
        {{"-platform", "offscreen", "a.txa"}, Outcome::Run, {"a.txa"}, ""},
        {{"--style", "fusion", "-reverse", "a.wlm"}, Outcome::Run, {"a.wlm"}, ""},
        {{"--", "-dash.wlm"}, Outcome::Run, {"-dash.wlm"}, ""},
        {{"--help"}, Outcome::Help, {}, "usage: wayloom [FILE]"},
        {{"-h"}, Outcome::Help, {}, "--version"},
        {{"--version"}, Outcome::Version, {}, "wayloom " WAYLOOM_VERSION},
        {{"--bogus", "a.wlm"}, Outcome::UsageError, {}, "unknown option: --bogus"},
        {{"a.wlm", "-x"}, Outcome::UsageError, {}, "usage: wayloom [FILE]"},
        {{"-platform"}, Outcome::UsageError, {}, "platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const StartupArguments parsed =
            parseStartupArguments(QStringList{QStringLiteral("wayloom")} + c.arguments);
        EXPECT_EQ(parsed.outcome, c.outcome);
        if (c.outcome == Outcome::Run) {
            EXPECT_EQ(parsed.files, c.files);
        }
        EXPECT_TRUE(parsed.text.contains(QString::fromUtf8(c.text))) << parsed.text.toStdString();
    }
}

} // namespace
