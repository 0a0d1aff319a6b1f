/*
 * Adds text slips to the replay state: appendNodeSlip() fills the slot at slipCount, takes its
 * style from newSlipStyle() and its text through storeSlipText(), then links slip and node and
 * raises the count.
 */
#include "ui/list/article_edit.h"

#include "text/cp932.h"
#include "text/message.h"

#include <cstring>

namespace wl::listdlg {

TextStyle newSlipStyle(const ReplayState& state, int index) {
    if (index > 0 && index - 1 < static_cast<int>(state.slips.size()))
        return state.slips[static_cast<std::size_t>(index - 1)].style;
    return state.settings.labelStyle;
}

void storeSlipText(SlipRecord& slip, const QByteArray& text) {
    storeCp932Field(slip.text, sizeof slip.text, clipCp932(text, static_cast<int>(sizeof slip.text) - 2));
}

int appendNodeSlip(ReplayState& state, int node, const QByteArray& text, QObject* owner) {
    const int index = state.slipCount;
    // The slip and its picture share one index, so both arrays must reach it before anything is
    // written. node is used unchecked and must be a valid index.
    if (index >= kMaxSlips || index >= static_cast<int>(state.slips.size()) ||
        index >= static_cast<int>(state.slipPictures.size())) {
        showMessage(kMsgSlipTableFull, owner, QString(), MessageIcon::Error);
        return -1;
    }
    SlipRecord slip;
    // Fields not set below stay zero.
    std::memset(&slip, 0, sizeof slip);
    slip.hasPicture = 0;
    slip.captionPlace = 1;
    slip.pictureTransparentColor = kNoColour;
    slip.style = newSlipStyle(state, index);
    slip.node = static_cast<int16_t>(node);
    storeSlipText(slip, text);
    state.slips[static_cast<std::size_t>(index)] = slip;
    // Keeps the picture slot in step with hasPicture = 0.
    state.slipPictures[static_cast<std::size_t>(index)] = Picture{};
    state.nodes[static_cast<std::size_t>(node)].slip = index;
    state.slipCount = index + 1;
    return index;
}

} // namespace wl::listdlg
