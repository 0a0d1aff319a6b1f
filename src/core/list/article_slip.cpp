#include "list/article_slip.h"

#include "text/cp932.h"
#include "text/message.h"

namespace wl {

int storeArticle(ReplayState& state, int nodeIndex, const QByteArray& text) {
    if (nodeIndex < 0 || nodeIndex >= state.nodeCount)
        return -1;
    NodeRecord& node = state.nodes[static_cast<std::size_t>(nodeIndex)];
    int slip = node.slip;
    if (slip < 0 || slip >= state.slipCount) {
        if (state.slipCount >= kMaxSlips) {
            showMessage(30062, nullptr, QString(), MessageIcon::Error);
            return -1;
        }
        slip = state.slipCount;
        SlipRecord record{};
        record.hasPicture = 0;
        record.node = static_cast<int16_t>(nodeIndex);
        record.pictureTransparentColor = kNoColour;
        // The slip before it lends its style; the first slip of a document has none to copy.
        record.style =
            slip > 0 ? state.slips[static_cast<std::size_t>(slip - 1)].style : state.settings.labelStyle;
        state.slips[static_cast<std::size_t>(slip)] = record;
        state.slipPictures[static_cast<std::size_t>(slip)] = Picture();
        ++state.slipCount;
        node.slip = slip;
    }
    SlipRecord& record = state.slips[static_cast<std::size_t>(slip)];
    storeCp932Field(record.text, sizeof record.text, clipCp932(text, 1000));
    return slip;
}

} // namespace wl
