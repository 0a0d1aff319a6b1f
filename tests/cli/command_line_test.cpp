// wayloom-cli's command line: every command answers --help, options it does not know are refused
// and usage errors end with status 2, before any file is read.
#include "support/cli_runner.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl {
namespace {

using test::CliRun;

class CliCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::cliPath().isEmpty())
            GTEST_SKIP() << "wayloom-cli not built";
    }
    CliRun run(const QStringList& arguments) { return test::runCli(arguments, temp_.filePath("tmp")); }

    QTemporaryDir temp_;
};

TEST_F(CliCommandLine, EveryCommandAnswersHelpAndRefusesUnknownOptions) {
    // The file named does not exist: a command that read it would end with 1 instead.
    const QString missing = temp_.filePath("missing.txa");
    for (const char* command : {"info", "list", "frames", "render", "save", "sample"}) {
        SCOPED_TRACE(command);
        const CliRun help = run({command, "--help"});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_TRUE(help.out.startsWith(QByteArray("usage: wayloom-cli ") + command)) << help.out.constData();
        EXPECT_TRUE(help.err.isEmpty()) << help.err.constData();

        const CliRun unknown = run({command, missing, "--no-such-option"});
        EXPECT_EQ(unknown.exitCode, 2);
        EXPECT_TRUE(unknown.out.isEmpty());
        EXPECT_TRUE(unknown.err.contains("unknown option: --no-such-option")) << unknown.err.constData();
        EXPECT_TRUE(unknown.err.contains(QByteArray("usage: wayloom-cli ") + command))
            << unknown.err.constData();

        const CliRun missingValue = run({command, missing, "--minutes"});
        EXPECT_EQ(missingValue.exitCode, 2) << missingValue.err.constData();
    }
}

TEST_F(CliCommandLine, TheProgramLevelAnswers) {
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* out;
        const char* err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "wayloom-cli render", ""},
        {{"--version"}, 0, "wayloom-cli " WAYLOOM_VERSION, ""},
        {{}, 2, "", "usage:"},
        {{"convert"}, 2, "", "unknown command: convert"},
        {{"--bogus"}, 2, "", "unknown option: --bogus"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.arguments);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.constData();
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.constData();
    }
}

} // namespace
} // namespace wl
