// The whole import of a sound cabinet around arbitrary route data: the bytes reach the reader
// through the cabinet layer instead of stopping at its checks.
#include "fuzz_support.h"
#include "model/cabinet_worker.h"
#include "model/container_import.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    wl::ReplayState* state = wl::fuzz::sharedState();
    if (!state)
        return 0;
    const QString folder = wl::fuzz::scratchFolder() + QLatin1Char('/');
    const QString name = QStringLiteral("input.txa");
    if (!wl::createCabinet(wl::fuzz::inputBytes(data, size), QDateTime::currentDateTime(), folder, name))
        return 0;
    static_cast<void>(wl::importTimeSeriesFile(folder + name, *state));
    return 0;
}
