#pragma once
// The model side of the list's article command: a node without a slip gets a new slip holding the
// article; a node with one gets its text replaced. Placing a new slip beside its node is the replay
// document's part.
#include "model/replay_state.h"
#include "text/result.h"

#include <QByteArray>

namespace wl {

struct StoredArticle {
    int slip = -1;        // the slip that holds the article
    bool created = false; // the slip was appended for this article
};

// Stores text (CP932, cut at a character boundary to 1000 bytes) as the article of node nodeIndex. When the
// node has no slip yet a text slip is appended and tied to it (both directions): no picture, caption below,
// its style copied from the slip before it, or, for the very first slip of the document, the replay's label
// style (the look the document already uses for text on the map). With 1000 slips already the result is
// msg::kSlipLimitReached and nothing changes; a node index outside the nodes changes nothing either (a quiet
// failure).
Result storeArticle(ReplayState& state, int nodeIndex, const QByteArray& text,
                    StoredArticle* stored = nullptr);

} // namespace wl
