#pragma once
// The record side of the list's article command: a node's article is the text of its slip, and a
// node without one gets a new text slip.
#include "model/replay_state.h"

#include <QByteArray>

class QObject;

namespace wl::listdlg {

constexpr int kMsgSlipTableFull = 30062;

// The style of a slip created at index: a copy of the slip before it; the first slip of a document
// takes the document's label style, the one text style every document carries.
TextStyle newSlipStyle(const ReplayState& state, int index);

// Appends a text slip holding text and ties it to node (both directions). The caller lets the view
// size and place it. When the table is full, shows 30062 owned by owner, changes nothing and
// returns -1.
int appendNodeSlip(ReplayState& state, int node, const QByteArray& text, QObject* owner);

// Stores CP932 text in the slip, cut at a character boundary to 1,000 bytes.
void storeSlipText(SlipRecord& slip, const QByteArray& text);

} // namespace wl::listdlg
