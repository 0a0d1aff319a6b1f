// Texts on the colours the program sets itself stay readable whatever the desktop's palette: the
// ribbon's dark bar, the playback bar, the time strip and the ruler, probed pixel by pixel under the
// application's own palette and under a dark one.
#include "../app/app_test_support.h"
#include "imaging/readable_colour.h"
#include "ui/base/command_ids.h"
#include "ui/frame/main_frame.h"
#include "ui/frame/my_ribbon_bar.h"
#include "ui/overlays/ruler_dlg.h"
#include "ui/underbar/time_strip_widget.h"
#include "ui/underbar/under_bar.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

// What a desktop's dark theme sets: light text on dark windows, fields and buttons.
QPalette darkPalette() {
    QPalette dark = QApplication::palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, QColor(40, 40, 40));
        dark.setColor(group, QPalette::Base, QColor(30, 30, 30));
        dark.setColor(group, QPalette::Button, QColor(50, 50, 50));
        dark.setColor(group, QPalette::WindowText, QColor(240, 240, 240));
        dark.setColor(group, QPalette::Text, QColor(240, 240, 240));
        dark.setColor(group, QPalette::ButtonText, QColor(240, 240, 240));
    }
    dark.setColor(QPalette::Disabled, QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Disabled, QPalette::Base, QColor(40, 40, 40));
    dark.setColor(QPalette::Disabled, QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
    return dark;
}

// The background of an area (its most frequent colour) and the best contrast any pixel of it has
// against that background: the core of a readable glyph reaches 4.5 or more.
struct Legibility {
    QColor background;
    double contrast = 1.0;
};

Legibility legibilityOf(const QImage& shot, const QRect& area) {
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    Legibility seen{QColor::fromRgb(background), 1.0};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        seen.contrast =
            std::max(seen.contrast, wl::contrastRatio(seen.background, QColor::fromRgb(it.key())));
    return seen;
}

// The area a child covers in a grab of ancestor.
QRect areaIn(const QWidget* ancestor, const QWidget* child) {
    return QRect(child->mapTo(ancestor, QPoint(0, 0)), child->size());
}

struct PaletteCase {
    const char* name;
    bool dark;
};

class PaletteLegibility : public wl::test::RunningAppTest, public ::testing::WithParamInterface<PaletteCase> {
protected:
    void SetUp() override {
        before_ = QApplication::palette();
        if (GetParam().dark)
            QApplication::setPalette(darkPalette());
        RunningAppTest::SetUp();
    }
    void TearDown() override {
        RunningAppTest::TearDown();
        QApplication::setPalette(before_);
    }

    void expectReadable(const QImage& shot, const QRect& area, const char* what) {
        const Legibility seen = legibilityOf(shot, area);
        EXPECT_GE(seen.contrast, 4.5) << what << " on " << seen.background.name().toStdString()
                                      << " under the " << GetParam().name << " palette";
    }

private:
    QPalette before_;
};

// The bar paints itself dark under every palette: the overflow button's "»" is light on it, the path
// fields are dark on their own light fill.
TEST_P(PaletteLegibility, RibbonTextsReadOnTheBarsOwnColours) {
    frame->resize(400, 300);
    frame->show();
    QCoreApplication::processEvents();
    CMyRibbonBar* ribbon = frame->ribbonBar();
    ASSERT_TRUE(ribbon->overflowButton()->isVisibleTo(frame));
    const QImage shot = ribbon->grab().toImage();
    expectReadable(shot, areaIn(ribbon, ribbon->overflowButton()).adjusted(2, 2, -2, -2),
                   "the overflow button");
    const Legibility button =
        legibilityOf(shot, areaIn(ribbon, ribbon->overflowButton()).adjusted(2, 2, -2, -2));
    EXPECT_LT(qGray(button.background.rgb()), 128) << "the button shows the bar's dark colour";
    // Under the pointer the button turns amber, its text dark.
    QToolButton* overflow = ribbon->overflowButton();
    overflow->setAttribute(Qt::WA_UnderMouse, true);
    const QImage hovered = ribbon->grab().toImage();
    overflow->setAttribute(Qt::WA_UnderMouse, false);
    const QRect hoverArea = areaIn(ribbon, overflow).adjusted(3, 3, -3, -3);
    expectReadable(hovered, hoverArea, "the hovered overflow button");
    EXPECT_GT(qGray(legibilityOf(hovered, hoverArea).background.rgb()), 128) << "the hover colour is light";

    QLineEdit* field = ribbon->editElement(cmd::ID_EDIT1);
    ASSERT_NE(field, nullptr);
    ASSERT_FALSE(field->text().isEmpty());
    expectReadable(shot, areaIn(ribbon, field).adjusted(3, 3, -3, -3), "the path field");
}

// The playback bar, its time strip and the ruler over a loaded replay.
TEST_P(PaletteLegibility, BarStripAndRulerTextsRead) {
    frame->resize(1400, 760);
    frame->show();
    if (!importSample())
        GTEST_SKIP() << "the build made no sample.txa";
    QCoreApplication::processEvents();

    CUnderBar* bar = frame->underBar();
    ASSERT_NE(bar, nullptr);
    const QImage barShot = bar->grab().toImage();
    int labels = 0;
    for (const QLabel* label : bar->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(bar) || label->text().isEmpty())
            continue;
        expectReadable(barShot, areaIn(bar, label), label->text().toUtf8().constData());
        ++labels;
    }
    EXPECT_GT(labels, 0);

    // The strip's start date is written in blue on its white ground, at its top left.
    CTimeStrip* strip = bar->strip();
    const QImage stripShot = strip->grab().toImage();
    expectReadable(stripShot, QRect(4, 2, std::min(120, strip->width() - 8), 12), "the strip's start date");

    CRulerDlg* ruler = frame->ruler();
    ASSERT_TRUE(ruler->isVisible());
    const QImage rulerShot = ruler->grab().toImage();
    expectReadable(rulerShot, QRect(2, 2, ruler->width() - 4, 16), "the ruler's width");
    expectReadable(rulerShot, QRect(ruler->width() / 2 - 20, ruler->height() / 2 - 8, 40, 16),
                   "the ruler's diagonal");
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteLegibility,
                         ::testing::Values(PaletteCase{"application", false}, PaletteCase{"dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
