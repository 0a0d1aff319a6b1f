/*
 * Checks how large a text slip is made for its text and where it lands when it is attached to a
 * node. The fixture fills one ReplayState with two nodes and one unattached slip. Each test sets
 * the text first, since the size that SlipTextSize measures also gives the rectangle that
 * AttachSlipToNode writes.
 */
#include "imaging/picture_draw.h"
#include "model/replay_state.h"
#include "model/slip_attachment.h"
#include "text/cp932.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace wl {
namespace {

class SlipAttachment : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(allocateStore(state));
        state.layerCount = 1;
        state.nodeCount = 2;
        state.slipCount = 1;
        state.nodes[0] = NodeRecord{};
        state.nodes[0].x = 1000;
        state.nodes[0].y = 1000;
        state.nodes[1] = NodeRecord{};
        state.nodes[1].x = 10;
        state.nodes[1].y = 900;
        state.slips[0] = SlipRecord{};
        state.slips[0].style.fontPointSize = 12;
        state.slips[0].style.margin = 4;
        state.slips[0].node = -1;
    }
    void setText(const QString& text) { storeCp932Field(state.slips[0].text, 1002, *toCp932(text)); }
    ReplayState state;
};

TEST_F(SlipAttachment, TextSlipSizeFollowsWidestLineAndLineCount) {
    const QFontMetrics metrics(makeFont(QString(), 12, false, kDefaultSlipDpi));
    setText(QStringLiteral("短い\n少し長めの行です\r\n三行目"));
    const int widest = metrics.horizontalAdvance(QStringLiteral("少し長めの行です"));
    // The width is half the widest line plus the margin of 4 and 10 more, doubled. The \r\n counts
    // as one break, so the height is that of three lines.
    EXPECT_EQ(SlipTextSize(state, 0), QSize(2 * (4 + 10 + widest / 2), 2 * (4 + 3 * metrics.height() / 2)));
    setText(QString());
    // An empty text has no width of its own but still takes the height of one line.
    EXPECT_EQ(SlipTextSize(state, 0), QSize(2 * (4 + 10), 2 * (4 + metrics.height() / 2)));
}

TEST_F(SlipAttachment, OffsetMirrorsNearTheMapEdges) {
    setText(QStringLiteral("付箋"));
    const QSize size = SlipTextSize(state, 0);
    ASSERT_TRUE(AttachSlipToNode(state, 0, 0));
    EXPECT_EQ(state.slips[0].node, 0);
    EXPECT_EQ(state.slips[0].rect[0], -100);
    EXPECT_EQ(state.slips[0].rect[1], -100);
    EXPECT_EQ(state.slips[0].rect[2], -100 + size.width());
    EXPECT_EQ(state.slips[0].rect[3], -100 + size.height());

    // Node 1 has y 900, so only the horizontal offset changes sign; each axis is decided by
    // itself.
    ASSERT_TRUE(AttachSlipToNode(state, 0, 1)); // x 10: no room on the left
    EXPECT_EQ(state.slips[0].node, 1);
    EXPECT_EQ(state.slips[0].rect[0], 100);
    EXPECT_EQ(state.slips[0].rect[1], -100);

    // Node 2 and slip 1 are one past the counts from SetUp; a refused call leaves the slip on node
    // 1.
    EXPECT_FALSE(AttachSlipToNode(state, 0, 2));
    EXPECT_FALSE(AttachSlipToNode(state, 1, 0));
    EXPECT_EQ(state.slips[0].node, 1);
}

} // namespace
} // namespace wl
