#pragma once
// Six frames of one icon crossing a 64 x 48 map, frame 2 shown, at zoom 1; a folder for the videos and
// one apart for fake encoders.
#include "core/replay/render_fixture.h"
#include "support/settings_sandbox.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace wl::test {

class VideoExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const int layer = f.addLayer(stripIcon(8, 8, {qRgb(200, 30, 30)}));
        std::vector<std::vector<FrameEntry>> frames;
        for (int frame = 0; frame < 6; ++frame)
            frames.push_back({FrameEntry::make(8 + frame * 9, 24, 0, layer, -1)});
        loadFrames(f.state, f.frames, frames, 2);
        ASSERT_TRUE(f.document.prepareMapImage());
        ASSERT_TRUE(folder.isValid());
    }

    QString out(const QString& name) const { return folder.filePath(name); }
    QString tool(const QString& name) const { return tools.filePath(name); }
    QStringList leftInFolder() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    SettingsSandbox settingsSandbox;
    RenderFixture f{64, 48};
    QTemporaryDir folder;
    QTemporaryDir tools; // fake encoders live apart from the videos
};

} // namespace wl::test
