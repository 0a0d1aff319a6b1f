// Slips copied from their images give exactly the pixels of drawing them, over any ground, on opaque
// and translucent devices, clipped or not, and after their text, style or size changed; the usual
// slips (rounded or square box, short text) are kept as images, the others are drawn as before.
#include "core/replay/render_fixture.h"
#include "replay/slip_images.h"
#include "replay/slip_layout.h"
#include "support/settings_sandbox.h"
#include "text/cp932.h"

#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace wl {
namespace {

QImage noise(QSize size, QImage::Format format) {
    QImage image(size, format);
    std::mt19937 random(17);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xFF000000u | (random() & 0xFFFFFFu);
    }
    return image;
}

struct Case {
    const char* name;
    const char* text;
    QSize size;
    int squareFrame, frameWidth, margin, align, wordWrap, bold;
    bool kept; // kept as an image
};

class SlipImagesTest : public ::testing::TestWithParam<std::tuple<Case, QImage::Format, bool>> {
protected:
    SlipImagesTest() : f(400, 300) {
        const Case& c = std::get<0>(GetParam());
        f.state.slipCount = 1;
        SlipRecord& slip = f.state.slips[0];
        slip = SlipRecord{};
        slip.node = -1;
        slip.pictureTransparentColor = kNoColour;
        slip.style = defaultLabelStyle();
        slip.style.squareFrame = c.squareFrame;
        slip.style.frameWidth = static_cast<uint16_t>(c.frameWidth);
        slip.style.margin = static_cast<uint16_t>(c.margin);
        slip.style.textAlign = static_cast<uint16_t>(c.align);
        slip.style.wordWrap = c.wordWrap;
        slip.style.fontBold = c.bold;
        setText(QString::fromUtf8(c.text));
    }

    void setText(const QString& text) {
        const QByteArray bytes = *toCp932(text);
        std::memset(f.state.slips[0].text, 0, sizeof f.state.slips[0].text);
        std::memcpy(f.state.slips[0].text, bytes.constData(), static_cast<size_t>(bytes.size()));
    }

    // The slip at r over noise; through its image (images) or drawn.
    QImage paint(const QRect& r, SlipImages* images, bool* kept = nullptr) {
        const auto [c, format, clipped] = GetParam();
        QImage device = noise({300, 200}, format);
        QPainter p(&device);
        p.translate(-7, -5);
        if (clipped)
            p.setClipRect(r.adjusted(3, -4, -9, 2));
        const auto draw = [this](QPainter& painter, const QRect& at, bool withText) {
            layout.drawSlip(painter, 0, at, withText);
        };
        // A slip that is not kept is drawn by the caller.
        const bool k = images && images->paint(p, 0, f.state.slips[0], r, draw);
        if (!k)
            draw(p, r, true);
        if (kept)
            *kept = k;
        return device;
    }

    test::SettingsSandbox settings;
    test::RenderFixture f;
    SlipLayout layout{f.state, 96};
};

TEST_P(SlipImagesTest, GiveThePixelsOfDrawingTheSlip) {
    const Case& c = std::get<0>(GetParam());
    SlipImages images;
    const QRect r(QPoint(40, 30), c.size);
    bool kept = true;
    EXPECT_EQ(paint(r, &images, &kept), paint(r, nullptr));
    EXPECT_FALSE(kept) << "a slip painted once is drawn";
    EXPECT_EQ(paint(r, &images, &kept), paint(r, nullptr));
    EXPECT_EQ(kept, c.kept) << "the second paint of the same slip";
    const QRect moved = r.translated(61, 37);
    EXPECT_EQ(paint(moved, &images), paint(moved, nullptr)) << "the image copied elsewhere";

    // After each change: drawn at the first paint, copied from the new image at the second.
    const auto twice = [&](const QRect& at, const char* what) {
        const QImage expected = paint(at, nullptr);
        EXPECT_EQ(paint(at, &images), expected) << what;
        EXPECT_EQ(paint(at, &images), expected) << what;
    };
    setText(QStringLiteral("別の文字 Other text"));
    twice(moved, "text changed");
    f.state.slips[0].style.textColor = 0x000000FF;
    twice(moved, "style changed");
    twice(QRect(moved.topLeft(), c.size + QSize(9, 4)), "size changed");
}

// The image of a slip not painted for a while is let go; painted again, the slip looks the same.
TEST_P(SlipImagesTest, AnImageLongNotPaintedIsLetGo) {
    const Case& c = std::get<0>(GetParam());
    SlipImages images;
    const QRect r(QPoint(40, 30), c.size);
    paint(r, &images);
    paint(r, &images);
    EXPECT_EQ(images.count(), c.kept ? 1 : 0) << "slips without a box keep nothing";
    for (int paint = 0; paint < 2 * SlipImages::kSweepPaints; ++paint)
        images.endPaint();
    EXPECT_EQ(images.count(), 0);
    EXPECT_EQ(paint(r, &images), paint(r, nullptr));
    EXPECT_EQ(paint(r, &images), paint(r, nullptr));
}

// clang-format off
const Case kCases[] = {
    {"rounded", "付箋 12\n二行目の文字", {100, 50}, 0, 1, 4, 0, 1, 0, true},
    {"square", "付箋 12\n二行目の文字", {100, 50}, 1, 1, 4, 0, 1, 0, true},
    {"bold_right_no_margin", "Mixed 文字 text", {90, 30}, 0, 1, 0, 2, 0, 1, true},
    {"centred", "中央 centre", {120, 40}, 0, 1, 2, 1, 1, 0, true},
    {"no_frame", "枠なし", {100, 50}, 0, 0, 4, 0, 1, 0, false},
    {"long_text_cut_at_its_box", "長い文字が箱からはみ出して下に続きます長い文字が箱からはみ出して下に続きます", {60, 20}, 0, 1, 2, 0, 1, 0, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Slips, SlipImagesTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(QImage::Format_RGB32,
                                                              QImage::Format_ARGB32_Premultiplied),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == QImage::Format_RGB32 ? "_opaque"
                                                                                     : "_translucent") +
                                    (std::get<2>(info.param) ? "_clipped" : "");
                         });

} // namespace
} // namespace wl
