#pragma once
// The model side of the list's article command: a node without a slip gets a new slip holding the
// article; a node with one gets its text replaced. Sizing and placing the slip beside its node is
// the view's part.
#include "model/replay_state.h"

#include <QByteArray>

namespace wl {

// Stores text (CP932, cut at a character boundary to 1000 bytes) as the article of node nodeIndex.
// When the node has no slip yet a slip is appended and attached to it: no picture, its style copied
// from the slip before it, or, for the very first slip of the document, the replay's label style
// (the look the document already uses for text on the map). With 1000 slips already, message 30062
// is shown and nothing changes. Returns the slip index, or -1 when nothing was stored.
int storeArticle(ReplayState& state, int nodeIndex, const QByteArray& text);

} // namespace wl
