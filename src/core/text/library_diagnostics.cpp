/*
 * Puts a filter in front of Qt's message handler: non-fatal messages are dropped while
 * WAYLOOM_DEBUG is unset or empty, the rest go to the earlier handler or stderr.
 */
#include "text/library_diagnostics.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace wl {
namespace {

QtMessageHandler& previousHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void filterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg && qEnvironmentVariableIsEmpty("WAYLOOM_DEBUG"))
        return;
    if (QtMessageHandler previous = previousHandler())
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

void installLibraryDiagnosticsFilter() {
    QtMessageHandler previous = qInstallMessageHandler(filterMessage);
    // On a repeated call Qt returns filterMessage itself; storing that would make the filter call
    // itself endlessly.
    if (previous != filterMessage)
        previousHandler() = previous;
}

} // namespace wl
