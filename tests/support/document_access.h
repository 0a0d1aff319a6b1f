#pragma once
// The replay document's test seam. The document hands its model and frames out read-only; fixture
// builders and tests reach past its operations here to set up what no operation makes: a model
// built in memory, a literal frame table, a stored field as a file would carry it.
#include "document/replay_document.h"

namespace wl::test {

class DocumentAccess {
public:
    static ReplayState& state(ReplayDocument& document) { return document.state_; }
    static ReplayFrames& frames(ReplayDocument& document) { return document.frames_; }
};

inline ReplayState& writableState(ReplayDocument& document) {
    return DocumentAccess::state(document);
}

inline ReplayFrames& writableFrames(ReplayDocument& document) {
    return DocumentAccess::frames(document);
}

} // namespace wl::test
