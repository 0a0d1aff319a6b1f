// The replay settings of a document: arbitrary bytes over the settings block of a sound document
// body, then the document opened as the program opens it (map image, rebuild of the frames).
#include "document/document_body.h"
#include "document/replay_document.h"
#include "fuzz_support.h"
#include "model/replay_state.h"
#include "support/document_access.h"

#include <QBuffer>

#include <algorithm>
#include <cstring>

namespace {

// A small sound body: two layers with two timed nodes each.
QByteArray soundBody() {
    wl::ReplayState state;
    if (!wl::allocateStore(state))
        return {};
    state.settings = wl::defaultReplaySettings();
    state.settings.loaded = 1;
    state.map.mapWidth = 320;
    state.map.mapHeight = 240;
    state.layerCount = 2;
    state.nodeCount = 4;
    for (int n = 0; n < 4; ++n) {
        state.nodes[n] = wl::NodeRecord{};
        state.nodes[n].layer = uint16_t(n / 2);
        state.nodes[n].slip = -1;
        state.nodes[n].x = 10 + 50 * n;
        state.nodes[n].y = 20 + 30 * n;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return wl::writeDocumentBody(buffer, state) ? bytes : QByteArray();
}

constexpr qsizetype kHeaderSize = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QByteArray sound = soundBody();
    static wl::ReplayDocument document;
    static const bool allocated = bool(document.allocate());
    if (sound.isEmpty() || !allocated)
        return 0;
    QByteArray bytes = sound;
    const qsizetype count = std::min(qsizetype(size), bytes.size() - kHeaderSize);
    std::memcpy(bytes.data() + kHeaderSize, data, size_t(count));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Straight into the document's model through the test seam: no fresh store per input.
    if (wl::readDocumentBody(buffer, wl::test::writableState(document)))
        static_cast<void>(document.finishOpening());
    else
        static_cast<void>(document.allocate());
    return 0;
}
