#pragma once
// wayloom-cli sub-commands. Each command lives in its own file and registers itself by name.
#include <QStringList>

namespace wl::cli {

// arguments: what follows the command name. Returns the exit status (0 success, 1 failure, 2 a
// command line that cannot be run; on failure the message text has already gone to stderr).
using CommandHandler = int (*)(const QStringList& arguments);

// Used at static-initialisation time by each command file:
//   static const bool registered = registerCommand("info", &runInfo, "FILE");
bool registerCommand(const char* name, CommandHandler handler, const char* usage);

// Runs one command line (arguments[0] is the program); returns the exit status.
int run(const QStringList& arguments);

} // namespace wl::cli
