// The label rectangle of the worked example: a name measuring 40 x 16 pixels below its icon at
// distance 50 with margin 5, the icon centred at (200, 100), gives (172, 137, 228, 163).
#include "imaging/picture_draw.h"
#include "model/replay_state.h"
#include "replay/layer_labels.h"
#include "text/cp932.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <cstring>
#include <gtest/gtest.h>

namespace wl {
namespace {

// A face, a point size giving a line 16 pixels high at 96 dpi and a name measuring 40 pixels in that
// font; nullopt when the installed fonts give none. Fixed-pitch faces may not reach 40 exactly, so
// every installed face is tried, the style's own first.
struct Measured {
    QString face;
    int pointSize;
    QString name;
};

std::optional<Measured> nameOfFortyBySixteen(const TextStyle& style) {
    QStringList faces{fromCp932Field(style.fontFace, sizeof style.fontFace)};
    for (const QString& family : QFontDatabase::families())
        if (const auto bytes = toCp932(family); bytes && bytes->size() < 32)
            faces << family;
    const QString letters = QStringLiteral("ilI1 .jftrxaoenWM0");
    for (const QString& face : faces)
        for (int points = 7; points <= 36; ++points) {
            const QFontMetrics m(makeFont(face, points, style.fontBold != 0, 96));
            if (m.height() != 16)
                continue;
            for (const QChar a : letters)
                for (const QChar b : letters)
                    for (int na = 0; na <= 40; ++na)
                        for (int nb = 0; nb <= 40 - na; ++nb) {
                            const QString name = QString(na, a) + QString(nb, b);
                            const int width = m.horizontalAdvance(name);
                            if (width > 40)
                                break;
                            if (width == 40)
                                return Measured{face, points, name};
                        }
        }
    return std::nullopt;
}

TEST(LabelRectExample, ANameOfFortyBySixteenBelowAtFiftyWithMarginFive) {
    ReplayState state;
    ASSERT_TRUE(allocateStore(state).ok());
    state.settings = defaultReplaySettings();
    state.settings.labelPosition = 4;
    state.settings.labelDistance = 50;
    state.settings.labelStyle.margin = 5;
    const std::optional<Measured> measured = nameOfFortyBySixteen(state.settings.labelStyle);
    if (!measured)
        GTEST_SKIP() << "no installed face measures a name 40 x 16 pixels at 96 dpi";
    TextStyle& style = state.settings.labelStyle;
    const QByteArray face = *toCp932(measured->face);
    std::memset(style.fontFace, 0, sizeof style.fontFace);
    std::memcpy(style.fontFace, face.constData(), static_cast<std::size_t>(face.size()));
    style.fontPointSize = static_cast<uint16_t>(measured->pointSize);
    LabelLayout layout(state, 96);
    EXPECT_EQ(layout.labelRect(measured->name, 200, 100), (DocRect{172, 137, 228, 163}))
        << "name \"" << measured->name.toStdString() << "\" in " << measured->face.toStdString() << " at "
        << measured->pointSize << " points";
}

} // namespace
} // namespace wl
