// wayloom-cli: inspection and headless use of replay files.
#include "cli/commands.h"

#include <QGuiApplication>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return wl::cli::run(app.arguments());
}
