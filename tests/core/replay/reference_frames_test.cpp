// The fast frame builder against the literal transcription of the rules, on seeded random replays
// and on hand-made replays at the edges of the clock's granularity.
#include "replay/rebuild.h"

#include "support/message_recorder.h"
#include "support/random_replay.h"
#include "support/reference_frames.h"
#include "support/replay_builder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace wl {
namespace {

// Rebuilds state and compares everything with the reference: the clock, the statistics, every
// frame's text and count, and LayerInFrame for every layerStep-th layer.
void expectSameAsReference(ReplayState& state, int layerStep = 1) {
    test::MessageRecorder messages;
    const test::ReferenceFrames reference = test::buildReferenceFrames(state);
    ReplayFrames frames;
    const bool ok = frames.RebuildFrames(state, ListStyles{}).ok();
    ASSERT_EQ(ok, reference.ok);
    ASSERT_TRUE(ok) << "the replays are long enough for their reproduction time";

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
        const std::string& expected = reference.frames[static_cast<std::size_t>(f)];
        ASSERT_EQ(frames.table().frameText(f).toStdString(), expected) << "frame " << f;
        ASSERT_EQ(frames.table().entryCount(f), static_cast<int>(expected.size() / 16)) << "frame " << f;
        entries += frames.table().entryCount(f);
        for (int layer = 0; layer < state.layerCount; layer += layerStep)
            ASSERT_EQ(frames.LayerInFrame(f, layer), test::referenceLayerInFrame(expected, layer))
                << "frame " << f << " layer " << layer;
    }
    EXPECT_GT(entries, 0);
    EXPECT_TRUE(messages.empty());
}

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
    expectSameAsReference(state);
}

INSTANTIATE_TEST_SUITE_P(RandomReplays, FastBuilderMatchesReference,
                         ::testing::Combine(::testing::Values(5, 10, 15, 20, 25, 30),
                                            ::testing::Values(1u, 2u, 3u), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<Params>& info) {
                             return std::to_string(std::get<0>(info.param)) + "min_seed" +
                                    std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) ? "_narrowed" : "_whole");
                         });

// Replays that take the builder off its usual path: negative positions, nodes reached before the
// previous one was left, ranges cut inside the data, and a thousand layers.
struct HardReplay {
    const char* name;
    uint32_t seed;
    int layers;
    int nodesPerLayer;
    int minutes;
    bool negative;
    bool overlapping;
    bool narrow;
};

class FastBuilderOnHardReplays : public ::testing::TestWithParam<HardReplay> {};

TEST_P(FastBuilderOnHardReplays, MatchesTheReference) {
    const HardReplay& c = GetParam();
    test::RandomReplayOptions options;
    options.seed = c.seed;
    options.layers = c.layers;
    options.nodesPerLayer = c.nodesPerLayer;
    options.totalFrames = c.minutes * 240;
    options.negativeCoordinates = c.negative;
    options.overlappingStays = c.overlapping;
    options.narrowRange = c.narrow;
    ReplayState state;
    test::makeRandomReplay(state, options);
    expectSameAsReference(state, std::max(1, c.layers / 25));
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, FastBuilderOnHardReplays,
    ::testing::Values(HardReplay{"negative", 11, 7, 14, 10, true, false, false},
                      HardReplay{"negative_narrowed", 12, 6, 16, 30, true, false, true},
                      HardReplay{"overlapping", 13, 7, 16, 10, false, true, false},
                      HardReplay{"overlapping_narrowed", 14, 8, 12, 20, false, true, true},
                      HardReplay{"negative_overlapping", 15, 6, 20, 5, true, true, false},
                      HardReplay{"negative_overlapping_narrowed", 16, 7, 15, 25, true, true, true},
                      HardReplay{"thousand_layers", 17, 1000, 4, 5, false, false, false},
                      HardReplay{"thousand_layers_everything", 18, 1000, 4, 5, true, true, true}),
    [](const ::testing::TestParamInfo<HardReplay>& info) { return std::string(info.param.name); });

// Seconds per frame exactly at the granularity boundaries 0.001, 0.01, 0.1 and 1: a layer passes a
// node every second around the range, so that each choice of granularity gives other arrival
// frames. Ranges start just before a multiple of 1000 s and of 100 s.
struct Boundary {
    const char* name;
    int totalFrames;
    int rangeSeconds;
    int startSeconds;
};

class FastBuilderAtGranularityBoundaries : public ::testing::TestWithParam<Boundary> {};

TEST_P(FastBuilderAtGranularityBoundaries, MatchesTheReference) {
    const Boundary& c = GetParam();
    ReplayState state;
    test::ReplayBuilder builder(state);
    state.settings.totalFrames = c.totalFrames;
    const int layer = builder.addLayer("passing", test::ReplayBuilder::day());
    builder.addNode(layer, 10, 10, 0, 0);
    const int first = std::max(1, c.startSeconds - 3);
    const int last = c.startSeconds + c.rangeSeconds + 3;
    for (int t = first; t <= last; ++t)
        builder.addNode(layer, 100 + 300 * (t % 2), 100 + (t - first) % 700, t, t);
    // A second layer stays at every fifth node for two seconds.
    const int stopping = builder.addLayer("stopping", test::ReplayBuilder::day());
    builder.addNode(stopping, 900, 900, 0, 0);
    for (int t = first; t <= last; t += 5)
        builder.addNode(stopping, 200 + (t - first) * 3 % 600, 700 - (t % 3) * 100, t, t + 2);
    builder.setRange(c.startSeconds, c.startSeconds + c.rangeSeconds);
    expectSameAsReference(state);
    EXPECT_EQ(state.settings.secondsPerFrame,
              static_cast<float>(c.rangeSeconds) / static_cast<float>(c.totalFrames));
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, FastBuilderAtGranularityBoundaries,
    ::testing::Values(Boundary{"thousandth_at_1000", 6000, 6, 997},
                      Boundary{"thousandth_at_1100", 6000, 6, 1097},
                      Boundary{"hundredth_at_1000", 1200, 12, 995},
                      Boundary{"hundredth_at_1100", 1200, 12, 1095},
                      Boundary{"tenth_at_1000", 1200, 120, 950}, Boundary{"tenth_at_1100", 1200, 120, 1050},
                      Boundary{"second", 1200, 1200, 500}, Boundary{"second_30min", 7200, 7200, 100}),
    [](const ::testing::TestParamInfo<Boundary>& info) { return std::string(info.param.name); });

} // namespace
} // namespace wl
