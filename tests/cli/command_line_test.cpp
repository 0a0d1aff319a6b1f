// wayloom-cli's command line: every command answers --help, options it does not know are refused
// and usage errors end with status 2, before any file is read.
#include "support/cli_runner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

// Starts the built program for each check. Every test gets its own fixture object and with it a
// fresh temporary directory, which is removed when the test ends.
class CliCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp() also keeps the test body from running, so a build without the program
        // reports skipped tests rather than failures.
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
    }
    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }

    QTemporaryDir temp_;
};

TEST_F(CliCommandLine, EveryCommandAnswersHelpAndRefusesUnknownOptions) {
    // The file named does not exist: a command that read it would end with 1 instead.
    const QString missing = temp_.filePath("missing.txa");
    // A command added to the program has to be added here and to the table of the next test.
    for (const char* command : {"info", "list", "frames", "render", "save", "sample"}) {
        SCOPED_TRACE(command);
        const CliRun help = run({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        // Help asked for goes to standard output and has to begin with the command's own usage
        // line; standard error stays empty.
        EXPECT_TRUE(help.out.startsWith(QByteArray("usage: wayloom-cli ") + command)) << help.out.constData();
        EXPECT_TRUE(help.err.isEmpty()) << help.err.constData();

        // The option follows a file name, so the refusal must come although a FILE was already
        // given.
        const CliRun unknown = run({command, missing, "--no-such-option"});
        EXPECT_EQ(unknown.exitCode, 2);
        EXPECT_TRUE(unknown.out.isEmpty());
        EXPECT_TRUE(unknown.err.contains("unknown option: --no-such-option")) << unknown.err.constData();
        EXPECT_TRUE(unknown.err.contains(QByteArray("usage: wayloom-cli ") + command))
            << unknown.err.constData();

        // The option is last and has no value. Only the status is compared, since the reason
        // differs: info and sample do not know --minutes at all, the others lack its value.
        const CliRun missingValue = run({command, missing, "--minutes"});
        EXPECT_EQ(missingValue.exitCode, 2) << missingValue.err.constData();
    }
}

// The options several commands share are read the same way by each of them, before any file is read.
TEST_F(CliCommandLine, SharedOptionsReadAlikeInEveryCommandThatTakesThem) {
    struct Case {
        const char* command;
        QStringList required; // what the command needs besides its files
        const char* verb;     // in "only one FILE can be ..."; nullptr: the command takes no FILE
        QStringList takes;    // shared options its --help lists
        QStringList refuses;  // shared options it does not take
    };
    const QString out = temp_.filePath("out.png");
    const QStringList styles{"--date-style", "--distance-style", "--duration-style", "--speed-style",
                             "--article-length"};
    const Case cases[] = {
        {"info", {}, "read", {}, QStringList{"--minutes"} + styles},
        {"list", {}, "listed", QStringList{"--minutes"} + styles, {}},
        {"frames", {}, "read", {"--minutes"}, styles},
        // render takes the date style alone, for its stamp.
        {"render", {"-o", out}, "rendered", {"--minutes", "--date-style"}, styles.mid(1)},
        {"save", {}, nullptr, {"--minutes"}, styles},
        {"sample", {}, nullptr, {}, QStringList{"--minutes"} + styles},
    };
    const QString first = temp_.filePath("first.txa");
    const QString second = temp_.filePath("second.txa");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const QByteArray help = run({c.command, "--help"}).out;
        for (const QString& option : c.takes)
            EXPECT_TRUE(help.contains(option.toLatin1())) << option.toStdString();
        for (const QString& option : c.refuses) {
            EXPECT_FALSE(help.contains(option.toLatin1())) << option.toStdString();
            const CliRun refused = run(QStringList{c.command, option, "5"});
            EXPECT_EQ(refused.exitCode, 2);
            EXPECT_TRUE(refused.err.contains("unknown option: " + option.toLatin1()))
                << refused.err.constData();
        }
        if (c.takes.contains("--minutes")) {
            const CliRun seven = run(QStringList{c.command, first, second, "--minutes", "7"} + c.required);
            EXPECT_EQ(seven.exitCode, 2);
            EXPECT_TRUE(seven.err.contains("--minutes must be 5, 10, 15, 20, 25 or 30: 7"))
                << seven.err.constData();
        }
        if (!c.verb)
            continue;
        const CliRun none = run(QStringList{c.command} + c.required);
        EXPECT_EQ(none.exitCode, 2);
        EXPECT_TRUE(none.out.isEmpty());
        EXPECT_TRUE(none.err.contains("FILE is missing")) << none.err.constData();
        const CliRun two = run(QStringList{c.command, first, second} + c.required);
        EXPECT_EQ(two.exitCode, 2);
        EXPECT_TRUE(
            two.err.contains(QStringLiteral("only one FILE can be %1: %2").arg(c.verb, second).toUtf8()))
            << two.err.constData();
    }
}

// Covers calls that name no valid command: the two program-wide options end with 0, while an empty
// command line, an unknown command and an unknown option end with 2.
TEST_F(CliCommandLine, TheProgramLevelAnswers) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* out;
        const char* err;
    };
    // The version row joins the WAYLOOM_VERSION macro to the literal at compile time, so it
    // expects the version this test was built with.
    const Case cases[] = {
        {{"--help"}, 0, "wayloom-cli render", ""},
        {{"--version"}, 0, "wayloom-cli " WAYLOOM_VERSION, ""},
        {{}, 2, "", "usage:"},
        {{"convert"}, 2, "", "unknown command: convert"},
        {{"--bogus"}, 2, "", "unknown option: --bogus"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        // The rows have no trace of their own, so the joined arguments printed here tell which one
        // failed.
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        // Both streams are searched for a part of the text, so wording around it can change
        // without breaking the row.
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.constData();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.constData();
    }
}

} // namespace
} // namespace wl
