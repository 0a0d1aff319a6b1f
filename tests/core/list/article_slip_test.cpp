/*
 * Checks how an article's text is stored in a slip and tied to its node. The fixture builds one
 * layer of three nodes, and storeArticle then either creates a slip or rewrites the one the node
 * has. The tests look at both sides of the link, the style a new slip inherits, and the state left
 * behind by a refusal.
 */
#include "list/article_slip.h"

#include "support/message_recorder.h"
#include "support/replay_builder.h"
#include "text/cp932.h"
#include "text/message_ids.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class ArticleSlip : public ::testing::Test {
protected:
    void SetUp() override {
        const int layer = builder.addLayer("a", test::ReplayBuilder::day());
        for (int n = 0; n < 3; ++n)
            builder.addNode(layer, n * 10, 0, n * 60, n * 60);
        state.settings.labelStyle.textColor = 0x123456;
    }
    // The state is declared before the builder because the builder is bound to it on construction.
    ReplayState state;
    test::ReplayBuilder builder{state};
    test::MessageRecorder messages;
};

// The slip index of a stored article, or -1 when nothing was stored.
int store(ReplayState& state, int node, const QByteArray& text, Result* result = nullptr) {
    StoredArticle stored;
    const Result r = storeArticle(state, node, text, &stored);
    if (result)
        *result = r;
    return r ? stored.slip : -1;
}

TEST_F(ArticleSlip, NewSlipsTakeTheirStyleFromTheSlipBeforeOrTheLabels) {
    StoredArticle stored;
    ASSERT_TRUE(storeArticle(state, 1, "first", &stored));
    EXPECT_EQ(stored.slip, 0);
    EXPECT_TRUE(stored.created);
    EXPECT_EQ(state.slipCount, 1);
    EXPECT_EQ(state.nodes[1].slip, 0);
    EXPECT_EQ(state.slips[0].node, 1);
    EXPECT_EQ(state.slips[0].hasPicture, 0);
    EXPECT_EQ(state.slips[0].captionPlace, 1);
    EXPECT_EQ(state.slips[0].pictureTransparentColor, kNoColour);
    EXPECT_EQ(state.slips[0].style.textColor, 0x123456);
    EXPECT_STREQ(state.slips[0].text, "first");

    // Slip 0 now differs from the label style, so the colour of the second slip shows which of the
    // two it was copied from.
    state.slips[0].style.textColor = 0x654321;
    EXPECT_EQ(store(state, 2, "second"), 1);
    EXPECT_EQ(state.slips[1].style.textColor, 0x654321);

    // A node with a slip keeps it and gets the new text.
    ASSERT_TRUE(storeArticle(state, 1, "changed", &stored));
    EXPECT_EQ(stored.slip, 0);
    EXPECT_FALSE(stored.created);
    EXPECT_EQ(state.slipCount, 2);
    EXPECT_STREQ(state.slips[0].text, "changed");
    EXPECT_TRUE(messages.empty());
}

TEST_F(ArticleSlip, TextIsCutAtACharacterAndAFullTableRefuses) {
    // These two bytes are one CP932 character. The text is 1 + 2 * 500 = 1001 bytes, and a cut at
    // 1000 would split the last character, so 999 bytes remain.
    const QByteArray a("\x82\xa0");
    store(state, 0, QByteArray("x") + a.repeated(500));
    EXPECT_EQ(cp932FieldBytes(state.slips[0].text, sizeof state.slips[0].text),
              QByteArray("x") + a.repeated(499));

    state.slipCount = kMaxSlips;
    Result result;
    EXPECT_EQ(store(state, 2, "no room", &result), -1);
    EXPECT_EQ(result.messageId(), msg::kSlipLimitReached);
    EXPECT_EQ(state.nodes[2].slip, -1);
    EXPECT_EQ(state.slipCount, kMaxSlips);

    // A node that does not exist changes nothing and has nothing to say.
    EXPECT_EQ(store(state, 3, "none", &result), -1);
    // The table is still full here, so the missing message also shows that the node is checked
    // before the room.
    EXPECT_EQ(result.messageId(), 0);
}

} // namespace
} // namespace wl
