// Deleting and exchanging slips keeps the nodes' references to the slip table consistent.
#include "model/slip_edits.h"

#include <QImage>
#include <cstring>
#include <gtest/gtest.h>

using namespace wl;

namespace {

// A store in which slip s and node s refer to each other, so a reference that was not renumbered
// shows up as a wrong number. The record carries s in rect[0] and the picture carries it in its
// red value, which lets a test see whether the two moved together.
struct SlipTable {
    ReplayState state;
    explicit SlipTable(int slips) {
        EXPECT_TRUE(allocateStore(state).ok());
        state.slipCount = slips;
        for (int s = 0; s < slips; ++s) {
            state.slips[s] = SlipRecord{};
            state.slips[s].rect[0] = s; // tells the records apart
            state.slips[s].node = static_cast<int16_t>(s);
            QImage picture(1, 1, QImage::Format_RGB32);
            picture.fill(qRgb(s, 0, 0));
            state.slipPictures[s] = Picture::fromImage(picture);
        }
        // Node k refers to slip k; one more node refers to none.
        state.nodeCount = slips + 1;
        for (int k = 0; k < state.nodeCount; ++k) {
            state.nodes[k] = NodeRecord{};
            state.nodes[k].slip = k < slips ? k : -1;
        }
    }
    void select(std::initializer_list<int> slips) {
        for (int s : slips)
            state.slips[s].selected = 1;
    }
};

TEST(SlipEditsTest, DeletingSlipsTwoAndFiveCompactsTheTableAndRenumbersTheNodes) {
    SlipTable t(7);
    t.select({2, 5});
    EXPECT_EQ(deleteSelectedSlips(t.state), 2);
    EXPECT_EQ(t.state.slipCount, 5);
    // Records and pictures moved down together, in their order.
    const int expectedOrigin[] = {0, 1, 3, 4, 6};
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(t.state.slips[s].rect[0], expectedOrigin[s]) << s;
        EXPECT_EQ(qRed(t.state.slipPictures[s].image().pixel(0, 0)), expectedOrigin[s]) << s;
    }
    // Slot 5 is the first past the new count; its picture is released instead of staying behind as
    // a copy.
    EXPECT_TRUE(t.state.slipPictures[5].isNull());
    // A node's new reference is its old one less the number of deleted slips before it: node 3
    // goes from 3 to 2, node 6 from 6 to 4. Nodes 2 and 5 lose theirs with the deleted slips, and
    // node 7 had none.
    const int expectedRef[] = {0, 1, -1, 2, 3, -1, 4, -1};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(t.state.nodes[k].slip, expectedRef[k]) << "node " << k;
}

TEST(SlipEditsTest, NothingSelectedDeletesNothing) {
    SlipTable t(3);
    EXPECT_EQ(deleteSelectedSlips(t.state), 0);
    EXPECT_EQ(t.state.slipCount, 3);
    EXPECT_EQ(t.state.nodes[2].slip, 2);
}

TEST(SlipEditsTest, ExchangeSwapsRecordsAndPicturesButEachKeepsItsNode) {
    SlipTable t(4);
    std::strcpy(t.state.slips[1].text, "one");
    std::strcpy(t.state.slips[3].text, "three");
    ASSERT_TRUE(exchangeSlips(t.state, 1, 3));
    EXPECT_STREQ(t.state.slips[1].text, "three");
    EXPECT_STREQ(t.state.slips[3].text, "one");
    // The node field stays with the slot while the rest of the record moves, so it still agrees
    // with nodes[1].slip, which the exchange leaves alone.
    EXPECT_EQ(t.state.slips[1].node, 1);
    EXPECT_EQ(t.state.slips[3].node, 3);
    EXPECT_EQ(qRed(t.state.slipPictures[1].image().pixel(0, 0)), 3);
    EXPECT_EQ(t.state.nodes[1].slip, 1);
    // Index 4 equals slipCount, so it is out of range.
    EXPECT_FALSE(exchangeSlips(t.state, 1, 4));
}

} // namespace
