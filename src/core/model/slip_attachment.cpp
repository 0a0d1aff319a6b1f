/*
 * Places slips relative to their nodes. One pass over the nodes picks a node for each slip, then
 * attaching rewrites the slip's rectangle as an offset, measuring the text when there is no
 * picture. Records are changed in place, so the tables and counts must be filled first.
 */
#include "model/slip_attachment.h"

#include "imaging/picture_draw.h"
#include "model/replay_state.h"
#include "text/cp932.h"

#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace wl {

QSize SlipTextSize(const ReplayState& state, int slip, int dpiY) {
    if (slip < 0 || slip >= state.slipCount)
        return QSize();
    const SlipRecord& record = state.slips[slip];
    const TextStyle& style = record.style;
    const QFont font = makeFont(fromCp932Field(style.fontFace, sizeof style.fontFace), style.fontPointSize,
                                style.fontBold != 0, dpiY);
    const QFontMetrics metrics = mapFontMetrics(font);
    const QStringList lines = fromCp932Field(record.text, sizeof record.text).split(QLatin1Char('\n'));
    int widest = 0;
    int height = 0;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        widest = qMax(widest, metrics.horizontalAdvance(line));
        height += metrics.height();
    }
    // Halving before doubling keeps both sides even: margin 5 and widest 101 give 2 x (5 + 10 +
    // 50) = 130.
    return QSize(2 * (style.margin + 10 + widest / 2), 2 * (style.margin + height / 2));
}

bool AttachSlipToNode(ReplayState& state, int slip, int node, int dpiY) {
    if (slip < 0 || slip >= state.slipCount || node < 0 || node >= state.nodeCount)
        return false;
    SlipRecord& record = state.slips[slip];
    const NodeRecord& target = state.nodes[node];
    // The cast loses nothing while nodeCount stays within kMaxNodes, since 10000 is below the
    // int16_t limit of 32767.
    record.node = static_cast<int16_t>(node);
    int w = 0;
    int h = 0;
    if (record.hasPicture != 0) {
        // Sizes come from the file: kept in a range where the arithmetic below cannot overflow.
        constexpr qint64 kLimit = 1 << 24;
        // Only the differences between stored corners matter, so attaching a picture slip again
        // keeps its size.
        w = int(qBound(-kLimit, qint64(record.rect[2]) - record.rect[0], kLimit));
        h = int(qBound(-kLimit, qint64(record.rect[3]) - record.rect[1], kLimit));
    } else {
        const QSize size = SlipTextSize(state, slip, dpiY);
        w = size.width();
        h = size.height();
    }
    // With w 80 the threshold is 140: a node at x 141 gets -100, one at 140 gets 100.
    const int x = w / 2 + 100 < target.x ? -100 : 100;
    const int y = h / 2 + 100 < target.y ? -100 : 100;
    record.rect[0] = x;
    record.rect[1] = y;
    record.rect[2] = x + w;
    record.rect[3] = y + h;
    return true;
}

void attachSlipsToFirstNamingNodes(ReplayState& state, int dpiY) {
    std::vector<int> firstNodeOfSlip(size_t(std::max(state.slipCount, 0)), -1);
    // Running from the last node down lets the lowest index overwrite the others: when nodes 7 and
    // 2 name one slip, 2 remains.
    for (int k = state.nodeCount - 1; k >= 0; --k) {
        const int slip = state.nodes[k].slip;
        if (slip >= 0 && slip < state.slipCount)
            firstNodeOfSlip[size_t(slip)] = k;
    }
    for (int j = 0; j < state.slipCount; ++j) {
        if (firstNodeOfSlip[size_t(j)] >= 0)
            AttachSlipToNode(state, j, firstNodeOfSlip[size_t(j)], dpiY);
        else
            state.slips[j].node = -1;
    }
}

} // namespace wl
