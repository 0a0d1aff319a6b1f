#pragma once
// Attaching a slip to a node: the slip's rectangle becomes an offset from its node's position.
#include <QSize>

namespace wl {

struct ReplayState;

// Screen resolution slips are measured at when no surface is given (the platform's standard 96).
constexpr int kDefaultSlipDpi = 96;

// Size of a text slip: with the slip's font, the widest line W and the summed line heights H of its
// text split at line feeds give (2 x (margin + 10 + W / 2), 2 x (margin + H / 2)), halves truncated.
QSize SlipTextSize(const ReplayState& state, int slip, int dpiY = kDefaultSlipDpi);

// Sets the slip's node to node and its rectangle to an offset from that node: 100 pixels up and
// left when the slip fits between the node and the map's left (top) edge, else 100 pixels right
// (down). A picture slip keeps its stored size; a text slip takes SlipTextSize. Indices outside the
// counts change nothing and give false.
bool AttachSlipToNode(ReplayState& state, int slip, int node, int dpiY = kDefaultSlipDpi);

// Attaches every slip to the first node (lowest index) whose slip names it; a slip that no node
// names becomes free (node -1), whatever its stored node said.
void attachSlipsToFirstNamingNodes(ReplayState& state, int dpiY = kDefaultSlipDpi);

} // namespace wl
