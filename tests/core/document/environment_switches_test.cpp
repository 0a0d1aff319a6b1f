// The environment dialog's switches in core: what it opens with on a fresh account and after earlier
// choices, what confirming stores and sets on the replay, and where each switch takes effect.
#include "document/environment_switches.h"
#include "document/replay_document.h"
#include "replay/slip_layout.h"
#include "settings/settings_store.h"

#include "support/settings_sandbox.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

class EnvironmentSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        document.setListStyleSource([] { return ListStyles{}; });
        ASSERT_TRUE(document.allocate());
        document.resetToNew();
        document.setModified(false);
    }

    test::SettingsSandbox sandbox;
    ReplayDocument document;
};

TEST_F(EnvironmentSwitchesTest, AFreshAccountOpensWithTheDialogsOwnDefaults) {
    // The program itself offers the samples and the preview buttons on a fresh account ...
    EXPECT_EQ(settings::readInt(settings::kDemoDsp), 1);
    EXPECT_TRUE(previewMarksEnabled());
    // ... while the dialog opens with both unticked.
    const EnvironmentSwitches opened = currentEnvironmentSwitches(document.state().settings, true);
    EXPECT_EQ(opened, (EnvironmentSwitches{false, false, true, true, true, false}));

    // Confirmed unchanged: from then on neither is shown, and the replay is modified.
    applyEnvironmentSwitches(opened, document);
    EXPECT_EQ(settings::readInt(settings::kDemoDsp), 0);
    EXPECT_EQ(settings::readInt(settings::kPicZoom), 0);
    EXPECT_FALSE(previewMarksEnabled());
    EXPECT_EQ(settings::readInt(settings::kGuideDsp), 1);
    EXPECT_TRUE(document.isModified());
}

struct SwitchCase {
    const char* name;
    EnvironmentSwitches switches;
    int firstOpen, demoDsp, guideDsp, picZoom, freeSlips, linkedSlips;
};

class EnvironmentSwitchCases : public EnvironmentSwitchesTest,
                               public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(EnvironmentSwitchCases, AreStoredAppliedAndReadBack) {
    const SwitchCase& c = GetParam();
    applyEnvironmentSwitches(c.switches, document);
    EXPECT_EQ(settings::readInt(settings::kFirstOpen), c.firstOpen);
    EXPECT_EQ(settings::readInt(settings::kDemoDsp), c.demoDsp);
    EXPECT_EQ(settings::readInt(settings::kGuideDsp), c.guideDsp);
    EXPECT_EQ(settings::readInt(settings::kPicZoom), c.picZoom);
    const ReplaySettings& replay = document.state().settings;
    EXPECT_EQ(replay.showFreeSlips, c.freeSlips);
    EXPECT_EQ(replay.showLinkedSlips, c.linkedSlips);
    EXPECT_TRUE(document.isModified());
    // Where the slip switches take effect: the slips drawn.
    const SlipLayout slips(document.state(), 96);
    EXPECT_EQ(slips.freeSlipsShown(), c.freeSlips == 1);
    EXPECT_EQ(slips.nodeSlipsShown(), c.linkedSlips == 1);
    EXPECT_EQ(previewMarksEnabled(), c.picZoom == 1);
    // The dialog opens next time as it was confirmed.
    EXPECT_EQ(currentEnvironmentSwitches(replay, c.switches.guideDisplay), c.switches);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnvironmentSwitchCases,
    ::testing::Values(SwitchCase{"AllOn", {true, true, true, true, true, true}, 1, 1, 1, 1, 1, 1},
                      SwitchCase{"AllOff", {false, false, false, false, false, false}, 0, 0, 0, 0, 0, 0},
                      SwitchCase{"StartupOnly", {true, false, false, false, true, false}, 1, 0, 0, 0, 0, 1},
                      SwitchCase{
                          "SlipsAndPreview", {false, true, true, false, false, true}, 0, 1, 1, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnvironmentSwitchesTest, StoredSlipSwitchesOffOutsideTheProgramStillHideSlips) {
    settings::writeInt(settings::kFixedSlipDsp, 0);
    applyEnvironmentSwitches({false, false, true, true, true, true}, document);
    const SlipLayout slips(document.state(), 96);
    EXPECT_FALSE(slips.freeSlipsShown());
    EXPECT_TRUE(slips.nodeSlipsShown());
}

TEST_F(EnvironmentSwitchesTest, SetSlipDisplayIsOneModification) {
    int modifiedSignals = 0;
    QObject::connect(&document, &ReplayDocument::modifiedChanged, [&](bool) { ++modifiedSignals; });
    document.setSlipDisplay(false, true);
    EXPECT_EQ(document.state().settings.showFreeSlips, 0);
    EXPECT_EQ(document.state().settings.showLinkedSlips, 1);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(modifiedSignals, 1);
}

} // namespace
} // namespace wl
