/*
 * Puts an article into the replay's slip table. The limits are checked before the first write; a
 * node without a usable slip then gets a new one appended, and from there old and new slips share
 * the same text write.
 */
#include "list/article_slip.h"

#include "text/cp932.h"
#include "text/message_ids.h"

namespace wl {

Result storeArticle(ReplayState& state, int nodeIndex, const QByteArray& text, StoredArticle* stored) {
    if (nodeIndex < 0 || nodeIndex >= state.nodeCount || nodeIndex >= static_cast<int>(state.nodes.size()))
        return Result::quietFailure();
    NodeRecord& node = state.nodes[static_cast<std::size_t>(nodeIndex)];
    int slip = node.slip;
    // A reference at or past slipCount counts as no slip: with slipCount 5, a node that names slip
    // 7 is given the new slip 5.
    const bool create = slip < 0 || slip >= state.slipCount;
    if (create) {
        slip = state.slipCount;
        // A slip and its picture share one index, so both tables must have room before either is
        // written.
        if (slip >= kMaxSlips || slip >= static_cast<int>(state.slips.size()) ||
            slip >= static_cast<int>(state.slipPictures.size()))
            return Result::failure(msg::kSlipLimitReached, QString(), MessageIcon::Error);
        SlipRecord record{};
        record.hasPicture = 0;
        record.captionPlace = 1;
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
    storeCp932Field(record.text, sizeof record.text, clipCp932(text, kSlipTextBytes));
    if (stored)
        *stored = StoredArticle{slip, create};
    return Result::success();
}

} // namespace wl
