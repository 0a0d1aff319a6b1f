#pragma once
#include <QStringList>

namespace wl::cli {

// Runs one command line (arguments()[0] is the program); returns the exit status.
int run(const QStringList& arguments);

} // namespace wl::cli
