// The label and slip style dialog: number edits that clamp what is typed, the position compass and the
// live preview, the slip-mode cut, and the label style stored from the view's command on OK only.
#include "../app/app_test_support.h"
#include "core/replay/render_fixture.h"
#include "support/fixtures.h"
#include "ui/base/command_ids.h"
#include "ui/frame/document_shell.h"
#include "ui/frame/main_frame.h"
#include "ui/tools/sub_dialog.h"
#include "ui/view/replay_view.h"
#include "ui/view/view_commands.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace wl::ui;

namespace {

// Works the style dialog CSubDlg through its numbered controls and checks what arrives in
// members() and in the rendered preview. LabelDialog sets up a state with one black 20 x 20 layer
// and one slip, then shows the dialog for the label style or for that slip. Its type() and
// commit() are separate steps, because the number edits clamp their value on commit. The last test
// runs the whole application instead and answers the dialog that the view's command opens.
QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A shown dialog over its own state. Slip -1 opens it for the label style and 0 for the slip,
// where hasPicture chooses between a text slip and a picture slip.
struct LabelDialog {
    wl::test::RenderFixture f;
    std::unique_ptr<CSubDlg> dialog;
    explicit LabelDialog(int slip = -1, int hasPicture = 0) {
        f.addLayer(solid(20, 20, qRgb(0, 0, 0)));
        std::strcpy(f.state.layers[0].name, "Name");
        f.state.slipCount = 1;
        std::strcpy(f.state.slips[0].text, "Slip text");
        CSubDlg::Members m;
        m.slipIndex = slip;
        m.hasPicture = hasPicture;
        m.style = f.state.settings.labelStyle;
        m.sampleLayer = 0;
        // The sample layer is also made the main layer, which control 1033 depends on to be
        // visible.
        f.state.map.mainLayer = 0;
        dialog = std::make_unique<CSubDlg>(f.state, m);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Clears the spin box's inner edit first, so the keys replace the old number instead of being
    // added to it. The id must belong to a spin box: for any other control the cast gives null.
    void type(int id, const QString& text) {
        auto* spin = qobject_cast<QSpinBox*>(dialog->control(id));
        QLineEdit* edit = spin->findChild<QLineEdit*>();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Enter in the edit, or the focus moving on to the next control.
    void commit(int id, bool byEnter) {
        QLineEdit* edit = qobject_cast<QSpinBox*>(dialog->control(id))->findChild<QLineEdit*>();
        if (byEnter) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            // Goes to the spin box itself, which takes the focus on behalf of its inner edit, so
            // the commit happens without a real change of focus.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(dialog->control(id), &out);
        }
    }
    QString shown(int id) {
        return qobject_cast<QSpinBox*>(dialog->control(id))->findChild<QLineEdit*>()->text();
    }
};

TEST(SubDialog, NumberEditsTakeWhatIsTypedAndClampItWhenCommitted) {
    // Committed by Enter or by the focus moving on; each number edit keeps its range.
    const struct {
        int id;
        QString typed;
        bool byEnter;
        QString shown;
        int value;
    } cases[] = {{1007, "14", true, "14", 14}, {1007, "5", false, "7", 7}, {1007, "99", true, "36", 36},
                 {1007, "abc", false, "7", 7}, {1001, "0", true, "1", 1},  {1001, "12", false, "12", 12},
                 {1030, "ab", true, "0", 0},   {1030, "9", false, "5", 5}};
    // The point size 1007 runs from 7 to 36, the margin 1001 starts at 1, and the frame width 1030
    // runs from 0 to 5. Letters give the lower limit, so "abc" ends as 7 and "ab" as 0.
    for (const auto& c : cases) {
        // A new dialog for each case, so that no value committed earlier can make a later case
        // pass.
        LabelDialog d;
        d.type(c.id, c.typed);
        d.commit(c.id, c.byEnter);
        EXPECT_EQ(d.shown(c.id), c.shown) << c.id << " " << c.typed.toStdString();
        const wl::TextStyle& style = d.dialog->members().style;
        // Any id other than 1007 and 1001 reads the frame width, so a new number edit in the table
        // needs its own branch here.
        const int value = c.id == 1007 ? style.fontPointSize : c.id == 1001 ? style.margin : style.frameWidth;
        EXPECT_EQ(value, c.value) << c.id << " " << c.typed.toStdString();
    }
}

TEST(SubDialog, TheDistanceKeepsItsTextAsTypedAndUsesTheClampedValue) {
    LabelDialog d;
    // 10 lies under the lower limit of 20. The box goes on showing 10 while the member already
    // holds 20.
    d.type(1032, "10");
    d.commit(1032, false);
    EXPECT_EQ(d.shown(1032), QStringLiteral("10"));
    EXPECT_EQ(d.dialog->members().labelDistance, 20);
    d.type(1032, "75");
    d.commit(1032, false);
    EXPECT_EQ(d.dialog->members().labelDistance, 75);
    // Enter in the box takes what is typed and closes the dialog as its OK button.
    d.type(1032, "140");
    // 140 is over the upper limit, so the member is 130 once the dialog has closed.
    d.commit(1032, true);
    EXPECT_EQ(d.dialog->result(), QDialog::Accepted);
    EXPECT_EQ(d.dialog->members().labelDistance, 130);
}

TEST(SubDialog, AStoredFaceThisMachineLacksIsShownByNameAndKept) {
    LabelDialog d;
    // LabelDialog has already built its own dialog from the earlier style, so a second one is made
    // below from the changed style.
    std::strcpy(d.f.state.settings.labelStyle.fontFace, "Face Nobody Has");
    CSubDlg::Members m;
    m.style = d.f.state.settings.labelStyle;
    CSubDlg dialog(d.f.state, m);
    auto* faces = qobject_cast<QComboBox*>(dialog.control(1000));
    ASSERT_NE(faces, nullptr);
    EXPECT_EQ(faces->currentText(), QStringLiteral("Face Nobody Has"));
    EXPECT_STREQ(dialog.members().style.fontFace, "Face Nobody Has");
    QStringList items;
    for (int i = 0; i < faces->count(); ++i)
        items << faces->itemText(i);
    // The list has to equal a copy of itself sorted without regard to case, so a face put at
    // either end out of order would fail.
    QStringList sorted = items;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(items, sorted);
}

TEST(SubDialog, ThePreviewPlacesTheLabelAtTheChosenPosition) {
    LabelDialog d;
    EXPECT_TRUE(d.dialog->control(1033)->isVisible()); // the sample layer is the main layer
    const QRgb back = wl::test::rgbOfColour(d.dialog->members().style.backColor);
    // Looks for one pixel of the label's background colour within 40 columns of the middle, on the
    // row dy pixels from the middle; a positive dy is below. It fetches the preview anew on each
    // call, so it sees the image as redrawn after a click.
    auto boxOnRow = [&](int dy) {
        const QImage& image = d.dialog->preview();
        const int y = image.height() / 2 + dy;
        for (int x = image.width() / 2 - 40; x < image.width() / 2 + 40; ++x)
            if (image.pixel(x, y) == back)
                return true;
        return false;
    };
    // Position 4 at 50: the box lies 50 pixels below the icon centre, not above it.
    EXPECT_TRUE(boxOnRow(50 - 8));
    EXPECT_FALSE(boxOnRow(-50 + 8));
    // After this click the two probed rows, 42 above and 42 below the middle, must change places.
    qobject_cast<QRadioButton*>(d.dialog->control(1044))->click(); // above
    EXPECT_EQ(d.dialog->members().labelPosition, 8);
    EXPECT_TRUE(boxOnRow(-50 + 8));
    EXPECT_FALSE(boxOnRow(50 - 8));
    const QImage& image = d.dialog->preview();
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(0, 0, 0)); // the icon in the middle
}

TEST(SubDialog, SlipModeLeavesOutTheLabelControls) {
    // Controls 1005 and 1052 swap between the two slips: a text slip enables 1052 and disables
    // 1005, and a picture slip does the reverse.
    LabelDialog text(0, 0);
    EXPECT_EQ(text.dialog->windowTitle(), QStringLiteral("付箋のプロパティ"));
    EXPECT_FALSE(text.dialog->control(1021)->isVisible());
    EXPECT_FALSE(text.dialog->control(1032)->isVisible());
    EXPECT_FALSE(text.dialog->control(1005)->isEnabled());
    EXPECT_TRUE(text.dialog->control(1052)->isEnabled());
    LabelDialog picture(0, 1);
    EXPECT_TRUE(picture.dialog->control(1005)->isEnabled());
    EXPECT_FALSE(picture.dialog->control(1052)->isEnabled());
    EXPECT_FALSE(picture.dialog->control(1023)->isEnabled());
}

TEST(SubDialog, TheViewCommandStoresTheLabelStyleOnOkOnly) {
    wl::test::AppHarness::setStartup(0, 0);
    wl::test::AppHarness harness;
    ASSERT_TRUE(harness.app->initInstance({}));
    CMainFrame* frame = harness.app->mainFrame();
    const QString sample = wl::test::bundledSample();
    if (sample.isEmpty())
        GTEST_SKIP() << "the build made no sample.txa";
    ASSERT_TRUE(frame->importTimeSeries(sample));
    // Clears what the import may have marked, so the flag checked below can come from the style
    // dialog alone.
    harness.app->shell()->setModified(false);
    // A reference to the live settings, so the checks after each command read the current values.
    const auto& s = harness.state().settings;

    // The answer is queued before the command runs, so that it is waiting when the dialog opens.
    // Button 2 cancels: the position stays 4 although the radio button for the left was clicked.
    harness.dialogs.answerNext<CSubDlg>([](CSubDlg& d) {
        qobject_cast<QRadioButton*>(d.control(1042))->click(); // left
        QTest::mouseClick(d.control(2), Qt::LeftButton);
    });
    frame->view()->commands().run(cmd::kLabelStyle, frame);
    EXPECT_EQ(s.labelPosition, 4);
    EXPECT_FALSE(harness.app->shell()->isModified());

    harness.dialogs.answerNext<CSubDlg>([](CSubDlg& d) {
        qobject_cast<QRadioButton*>(d.control(1042))->click();
        qobject_cast<QRadioButton*>(d.control(1020))->click(); // bold
        // Button 1 is OK, and now both clicks reach the settings: position 6 and bold.
        QTest::mouseClick(d.control(1), Qt::LeftButton);
    });
    frame->view()->commands().run(cmd::kLabelStyle, frame);
    EXPECT_EQ(s.labelPosition, 6);
    EXPECT_EQ(s.labelStyle.fontBold, 1);
    EXPECT_TRUE(harness.app->shell()->isModified());
}

} // namespace
