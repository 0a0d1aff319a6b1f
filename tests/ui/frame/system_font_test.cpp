// The desktop's own font, larger than the program was drawn for: every text of the main window and of
// the dialogs still fits inside its control, and every control inside its window.
#include "../app/app_test_support.h"
#include "support/fixtures.h"
#include "ui/tools/about_dialog.h"
#include "ui/tools/chuuya_dialog.h"
#include "ui/tools/icon_dialog.h"
#include "ui/tools/kanset_dialog.h"
#include "ui/tools/layer_dialog.h"
#include "ui/tools/rename_dialog.h"
#include "ui/tools/text_dialog.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace wl::ui;
using wl::test::AppHarness;

namespace {

// A desktop's large font: a different family from the program's and half as large again.
class LargeSystemFont {
public:
    LargeSystemFont() : before_(QApplication::font()) {
        QFont large(QStringLiteral("IPAPGothic"));
        large.setPointSizeF(before_.pointSizeF() * 1.5);
        QApplication::setFont(large);
    }
    ~LargeSystemFont() { QApplication::setFont(before_); }

private:
    QFont before_;
};

QString withoutMnemonic(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
}

// A tool button drawn as its icon alone keeps its text for the screen reader and the tip.
bool showsIconOnly(const QAbstractButton* button) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    return tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
}

bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLabel*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget);
}

// The texts wider than their control, and the controls reaching past their window.
QStringList cutOff(QWidget& window) {
    QStringList faults;
    const QRect inside = window.rect();
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // Floating windows of their own (the time display over the view) are not inside this one.
        if (!child->isVisibleTo(&window) || child->width() <= 0 || child->window() != &window)
            continue;
        const QString who =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(window.metaObject()->className()),
                                        QString::fromLatin1(child->metaObject()->className()));
        const QRect where(child->mapTo(&window, QPoint(0, 0)), child->size());
        // Containers may be larger than what shows of them (the ribbon's row, a scrolled area).
        if (isControl(child) && !inside.contains(where))
            faults << QStringLiteral("%1 #%2 \"%3\" at %4,%5 %6x%7 in %8 past the window of width %9")
                          .arg(who, child->objectName(), child->accessibleName())
                          .arg(where.x())
                          .arg(where.y())
                          .arg(where.width())
                          .arg(where.height())
                          .arg(QString::fromLatin1(child->parentWidget()->metaObject()->className()))
                          .arg(inside.width());
        QString text;
        int room = 0;
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->wordWrap() && !label->textFormat()) {
            text = label->text();
            room = label->contentsRect().width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(child);
                   button && !button->text().isEmpty() && !showsIconOnly(button)) {
            text = withoutMnemonic(button->text());
            room = button->width();
        } else if (auto* edit = qobject_cast<QLineEdit*>(child); edit && edit->isReadOnly()) {
            // A field the program fills (the ribbon's file names): its frame and margins take 4 px a side.
            text = edit->text();
            room = edit->width() - 8;
        }
        if (text.isEmpty() || text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('\n')))
            continue;
        const int needed = child->fontMetrics().horizontalAdvance(text);
        if (needed > room)
            faults << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(who, text).arg(needed).arg(room);
    }
    return faults;
}

void expectFits(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QStringList faults = cutOff(window);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(SystemFont, TheDialogsFitTheirTextsInALargerFont) {
    LargeSystemFont large;
    CKansetDlg settings(wl::EnvironmentSwitches{});
    CAboutDlg about;
    CChuuyaDlg dayNight(true, 6 * 60, 18 * 60);
    CTextDlg slipText;
    CRenameDlg rename;
    for (QWidget* window : std::initializer_list<QWidget*>{&settings, &about, &dayNight, &slipText, &rename})
        expectFits(*window);
}

TEST(SystemFont, TheMainWindowAndTheLayerWindowsFitTheirTextsInALargerFont) {
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    LargeSystemFont large;
    AppHarness::setStartup(0, 0);
    AppHarness harness;
    ASSERT_TRUE(harness.app->initInstance({}));
    ASSERT_TRUE(harness.app->mainFrame()->importTimeSeries(sample));
    expectFits(*harness.app->mainFrame());
    CLayerDlg layers(harness.app->replay(), {});
    wl::IconFields fields;
    fields.imageWidth = 300;
    fields.imageHeight = 50;
    fields.frameCount = 2;
    fields.drawWidth = 40;
    CIconDlg icon(fields, harness.state().layerPictures[0], QStringLiteral("A"), 1 << 20);
    expectFits(layers);
    expectFits(icon);
}

} // namespace
