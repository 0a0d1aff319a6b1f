// The fast frame builder against the literal transcription of the rules, on seeded random replays.
#include "replay/rebuild.h"

#include "support/message_recorder.h"
#include "support/random_replay.h"
#include "support/reference_frames.h"

#include <gtest/gtest.h>

#include <tuple>

namespace wl {
namespace {

// Reproduction time in minutes, seed, narrowed range.
using Params = std::tuple<int, uint32_t, bool>;

class FastBuilderMatchesReference : public ::testing::TestWithParam<Params> {};

TEST_P(FastBuilderMatchesReference, FramesStatisticsAndClock) {
    const auto [minutes, seed, narrow] = GetParam();
    test::RandomReplayOptions options;
    options.seed = seed;
    options.layers = 5 + static_cast<int>(seed % 4);
    options.nodesPerLayer = 10 + static_cast<int>(seed % 7);
    options.totalFrames = minutes * 240;
    options.narrowRange = narrow;
    ReplayState state;
    test::makeRandomReplay(state, options);
    test::MessageRecorder messages;

    const test::ReferenceFrames reference = test::buildReferenceFrames(state);
    ReplayFrames frames;
    const bool ok = frames.RebuildFrames(state, ListStyles{}).ok();
    ASSERT_EQ(ok, reference.ok);
    ASSERT_TRUE(ok) << "the random replays are long enough for every reproduction time";

    EXPECT_EQ(double(state.settings.dataFirstTime.date), double(reference.settings.dataFirstTime.date));
    EXPECT_EQ(double(state.settings.dataLastTime.date), double(reference.settings.dataLastTime.date));
    EXPECT_EQ(double(state.settings.replayStart.date), double(reference.settings.replayStart.date));
    EXPECT_EQ(double(state.settings.replayEnd.date), double(reference.settings.replayEnd.date));
    EXPECT_EQ(state.settings.secondsPerFrame, reference.settings.secondsPerFrame);
    EXPECT_EQ(frames.maxIconCount(), reference.maxIconCount);
    EXPECT_EQ(frames.maxIconFrame(), reference.maxIconFrame);
    ASSERT_EQ(frames.table().totalFrames(), static_cast<int>(reference.frames.size()));
    int entries = 0;
    for (int f = 0; f < frames.table().totalFrames(); ++f) {
        ASSERT_EQ(frames.table().frameText(f).toStdString(), reference.frames[static_cast<std::size_t>(f)])
            << "frame " << f;
        entries += frames.table().entryCount(f);
        for (int layer = 0; layer < state.layerCount; ++layer)
            ASSERT_EQ(frames.LayerInFrame(f, layer),
                      test::referenceLayerInFrame(reference.frames[static_cast<std::size_t>(f)], layer));
    }
    EXPECT_GT(entries, 0);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(RandomReplays, FastBuilderMatchesReference,
                         ::testing::Combine(::testing::Values(5, 10, 15, 20, 25, 30),
                                            ::testing::Values(1u, 2u, 3u), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Params>& info) {
                             return std::to_string(std::get<0>(info.param)) + "min_seed" +
                                    std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_narrowed" : "_whole");
                         });

} // namespace
} // namespace wl
