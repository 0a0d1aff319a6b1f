// The replay document's slip operations.
#include "document/replay_document.h"

#include "model/slip_attachment.h"
#include "model/slip_edits.h"
#include "replay/slip_layout.h"
#include "text/cp932.h"

namespace wl {
namespace {

// Checks the index against slipCount and against the vector's real length, so a count larger than
// the vector cannot lead to an access past its end.
bool isSlip(const ReplayState& state, int slip) {
    return slip >= 0 && slip < state.slipCount && static_cast<std::size_t>(slip) < state.slips.size();
}

} // namespace

Result ReplayDocument::deleteSelectedSlips() {
    // The wl:: qualifier is needed: unqualified, the name would find this member function instead
    // of the free one. A result of 0 leaves the modified flag alone and skips the rebuild.
    if (wl::deleteSelectedSlips(state_) == 0)
        return Result::success();
    setModified(true);
    return rebuild(false);
}

bool ReplayDocument::exchangeSelectedSlips(int* first, int* second) {
    const std::vector<int> selected = selectedSlips(state_);
    // An exchange is defined for exactly two slips. Any other selection returns false with the
    // state and both out parameters untouched.
    if (selected.size() != 2)
        return false;
    exchangeSlips(state_, selected[0], selected[1]);
    if (first)
        *first = selected[0];
    if (second)
        *second = selected[1];
    setModified(true);
    return true;
}

Result ReplayDocument::setSelectedSlipsText(const QByteArray& text, int dpiY) {
    const QByteArray clipped = clipCp932(text, kSlipTextBytes);
    const std::vector<int> selected = selectedSlips(state_);
    if (selected.empty())
        return Result::success();
    for (int s : selected) {
        SlipRecord& record = state_.slips[static_cast<std::size_t>(s)];
        storeCp932Field(record.text, sizeof record.text, clipped);
        // A slip without a picture takes its size from its text. The left top corner stays and the
        // right and bottom edges are set anew, after the new text is in state_, which the
        // measurement is given. A slip with a picture keeps its rectangle.
        if (record.hasPicture == 0) {
            const QSize size = SlipTextSize(state_, s, dpiY);
            record.rect[2] = record.rect[0] + size.width();
            record.rect[3] = record.rect[1] + size.height();
        }
    }
    setModified(true);
    return state_.settings.loaded ? refillList() : Result::success();
}

void ReplayDocument::setSlipStyle(int slip, const TextStyle& style, int captionPlace) {
    if (!isSlip(state_, slip))
        return;
    SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
    record.style = style;
    record.captionPlace = static_cast<int16_t>(captionPlace);
    setModified(true);
}

void ReplayDocument::moveNodeSlip(int slip, int left, int top) {
    if (!isSlip(state_, slip))
        return;
    SlipRecord& record = state_.slips[static_cast<std::size_t>(slip)];
    const DocRect stored = storedSlipRect(record);
    // The size is taken before the edges are overwritten, so the slip moves without being resized.
    const int w = stored.width();
    const int h = stored.height();
    record.rect[0] = left;
    record.rect[1] = top;
    record.rect[2] = left + w;
    record.rect[3] = top + h;
    setModified(true);
}

} // namespace wl
