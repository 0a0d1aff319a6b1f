// Slips in the real view, driven with the mouse as a person does: selection with Ctrl and Shift, the
// checkered border, dragging with its outline, a drop outside the map, panning, pointer shapes, the
// "Slip" popup and its commands, the preview mark and a double click on a label.
#include "model/slip_attachment.h"
#include "replay/slip_layout.h"
#include "support/document_access.h"
#include "support/message_recorder.h"
#include "support/replay_builder.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_menus.h"
#include "support/settings_sandbox.h"
#include "text/cp932.h"
#include "text/message_ids.h"
#include "ui/base/command_ids.h"
#include "ui/tools/preview_dialog.h"
#include "ui/tools/sub_dialog.h"
#include "ui/tools/text_dialog.h"
#include "ui/view/replay_view.h"
#include "ui/view/slip_commands.h"
#include "ui/view/view_cursors.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace wl::ui {
namespace {

using test::MessageRecorder;
using test::ReplayBuilder;
using test::ScriptedDialogs;
using test::ScriptedMenus;

// Opaque white, the fill of the test map. Pixel checks compare with it exactly, so a different
// reading means that something was painted over the map there.
const QRgb kMapColour = qRgb(255, 255, 255);

// Three layers travelling up from y 300 to y 200, each towards a node with a text slip, and on to
// y 150; the shown frame is half way to the slips' nodes, so all three slips stand 100 pixels up-left
// of them.
struct SlipViewFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse. The settings sandbox therefore
    // exists before the document and outlives it, state can bind to the document already built
    // above it, and the view is gone before the document it refers to.
    test::SettingsSandbox settingsSandbox;
    ReplayDocument document;
    ReplayState& state = test::writableState(document);
    std::unique_ptr<CQ40517View> view;
    // Node x for each layer. A slip's stored offset is -100, so the slip centres come out at x 50,
    // 220 and 390, all at y 100.
    const int xs[3] = {150, 320, 490};

    // Builds the state first, then the map image and frames from it, then the view, because each
    // stage reads what the one before produced. A failed ASSERT here makes GoogleTest skip the
    // test body, so no test runs with a null or unexposed view.
    void SetUp() override {
        ReplayBuilder b(state);
        state.map.mapWidth = 600;
        state.map.mapHeight = 400;
        QImage background(600, 400, QImage::Format_RGB32);
        background.fill(kMapColour);
        state.backgroundPicture = Picture::fromImage(background);
        state.map.hasBackground = 1;
        // Labels start hidden, so the label test has to switch them on itself and refresh the
        // frame.
        state.settings.showLabels = 0;
        const char* names[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            const int layer = b.addLayer(names[i], ReplayBuilder::day());
            QImage icon(32, 24, QImage::Format_ARGB32);
            icon.fill(qRgb(0, 0, 0));
            state.layers[layer].imageWidth = 32;
            state.layers[layer].imageHeight = 24;
            state.layers[layer].transparentColor = kNoColour;
            state.layerIconImages[layer] = icon;
            const int slip = b.addSlip(names[i]);
            state.slips[slip].pictureTransparentColor = kNoColour;
            state.slips[slip].style = defaultLabelStyle();
            state.slips[slip].style.frameWidth = 1;
            state.slips[slip].style.squareFrame = 1;
            // Every layer adds three nodes, so layer i owns nodes 3i to 3i + 2, and its slip hangs
            // on the middle one: nodes 1, 4 and 7. Later tests rely on these indices.
            b.addNode(layer, xs[i], 300, 0, 0);
            b.addNode(layer, xs[i], 200, 1000, 1000, slip);
            b.addNode(layer, xs[i], 150, 2000, 2000);
        }
        attachSlipsToFirstNamingNodes(state);
        b.setRange(0, 2000);
        state.settings.loaded = 1;
        ASSERT_TRUE(document.prepareMapImage());
        ASSERT_TRUE(document.rebuild(true));
        view = std::make_unique<CQ40517View>(document);
        // Larger than the 600 by 400 map, so at normal zoom the whole map is visible and there is
        // still window area below y 400 where a pointer can be outside the map.
        view->resize(700, 500);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->initializeView();
        // A quarter of the range 0 to 2000 is time 500, half of the first leg, which puts the
        // layers at y 250 while their slips' nodes are at y 200.
        document.setShownFrame(state.settings.totalFrames / 4);
        view->updateFrame(true);
        QApplication::processEvents();
        // Clears the flag last, so that a later isModified() reports what the test itself did and
        // not the preparation.
        document.setModified(false);
    }

    QWidget* viewport() { return view->viewport(); }
    // Window point of the middle of slip s as the scene has it.
    DocRect slipRect(int s) { return view->slips().slipViewRect(s); }
    // Reads the rectangle and the scroll position afresh at each call, so it follows a slip that
    // has moved. The scene's coordinates become viewport coordinates by subtracting the scroll
    // position.
    QPoint centreOf(int s) {
        const DocRect r = slipRect(s);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2) - view->scrollPosition();
    }
    void click(int s, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(viewport(), Qt::LeftButton, mods, centreOf(s));
    }
    // Press and release of the right button, as a person does: the popup opens on the release.
    void rightClick(QPoint at) { QTest::mouseClick(viewport(), Qt::RightButton, Qt::NoModifier, at); }
    // Lists indices in ascending order whatever the order of the clicks, so expected values must
    // be sorted too.
    std::vector<int> selected() const {
        std::vector<int> out;
        for (int s = 0; s < state.slipCount; ++s)
            if (state.slips[s].selected)
                out.push_back(s);
        return out;
    }
    // Renders the viewport anew, which would hide a stale outline left in the window. RGB32 pixels
    // read back as opaque, so they compare directly with qRgb values.
    QImage grab() { return viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // What the window shows now, without painting anything afresh.
    QImage onScreen() {
        // The capture is taken from the view's window, so the viewport's own offset inside it must
        // be added for the image to line up with viewport coordinates.
        const QPoint origin = viewport()->mapTo(view.get(), QPoint(0, 0));
        return view->screen()
            ->grabWindow(view->winId(), origin.x(), origin.y(), viewport()->width(), viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // Custom pointers share the shape Qt::BitmapCursor, so the shape cannot tell one from another;
    // the hot spot is compared instead.
    QPoint cursorHotSpot() { return viewport()->cursor().hotSpot(); }
};

TEST_F(SlipViewFixture, TheSlipsStandBesideTheirNodesWithTheirConnectors) {
    ASSERT_EQ(state.slipCount, 3);
    for (int s = 0; s < 3; ++s) {
        const DocRect r = slipRect(s);
        // For slip 1 the node is at x 320 and y 200, so the slip's centre is expected at 220, 100.
        EXPECT_EQ((r.left + r.right) / 2, xs[s] - 100) << s;
        EXPECT_EQ((r.top + r.bottom) / 2, 100) << s;
    }
    const QImage image = grab();
    // The box frame is drawn in the default frame colour, not the map's white.
    const DocRect r = slipRect(1);
    EXPECT_NE(image.pixel(r.left, (r.top + r.bottom) / 2), kMapColour);
}

TEST_F(SlipViewFixture, PlainCtrlAndShiftPressesSelectAsTheyShould) {
    click(0);
    EXPECT_EQ(view->currentSlip(), 0);
    EXPECT_EQ(selected(), std::vector<int>({0}));
    // A click without a move drops nothing.
    EXPECT_FALSE(document.isModified());
    // The current slip stands on a navy checkered border.
    const DocRect r0 = slipRect(0);
    QImage image = grab();
    // The border lies outside the slip's rectangle. Being checkered, it may leave either one of
    // two neighbouring pixels uncoloured, so one match out of the two is enough.
    const QRgb a = image.pixel(r0.left - 3, (r0.top + r0.bottom) / 2);
    const QRgb b = image.pixel(r0.left - 2, (r0.top + r0.bottom) / 2);
    EXPECT_TRUE(a == qRgb(0, 0, 128) || b == qRgb(0, 0, 128));

    click(2, Qt::ControlModifier);
    EXPECT_EQ(view->currentSlip(), 2);
    EXPECT_EQ(selected(), std::vector<int>({0, 2}));
    // The other selected slip is now magenta.
    image = grab();
    const QRgb c = image.pixel(r0.left - 3, (r0.top + r0.bottom) / 2);
    const QRgb d = image.pixel(r0.left - 2, (r0.top + r0.bottom) / 2);
    EXPECT_TRUE(c == qRgb(255, 0, 255) || d == qRgb(255, 0, 255));

    // Shift takes the pressed slip out of the selection. Slip 2 was current, so the role passes to
    // slip 0, which is still selected.
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(view->currentSlip(), 0);
    EXPECT_EQ(selected(), std::vector<int>({0}));
    // Removing the last selected slip empties the selection but leaves currentSlip() at 0: being
    // current does not imply being selected.
    click(0, Qt::ShiftModifier);
    EXPECT_EQ(view->currentSlip(), 0);
    EXPECT_TRUE(selected().empty());

    click(1);
    EXPECT_EQ(selected(), std::vector<int>({1}));
    // A press on empty map starts a pan, never a deselection.
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(590, 390));
    EXPECT_EQ(selected(), std::vector<int>({1}));
}

TEST_F(SlipViewFixture, DraggingASlipDrawsAnOutlineAndTheDropMovesIt) {
    const QPoint start = centreOf(1);
    // The first two rect values are the offset from the slip's node, not a place on the map, so
    // the drop is checked as a change in offset.
    const int oldLeft = state.slips[1].rect[0];
    const int oldTop = state.slips[1].rect[1];
    // Taken before the press, so it holds the scene without any outline.
    const QImage before = grab();
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_TRUE(view->slipDragging());
    EXPECT_EQ(cursorHotSpot(), viewCursorHotSpot(ViewCursor::Move));
    QTest::mouseMove(viewport(), start + QPoint(20, 30));
    QApplication::processEvents();
    const QRect first = view->dragOutline();
    ASSERT_FALSE(first.isEmpty());
    QTest::mouseMove(viewport(), start + QPoint(40, 60));
    QApplication::processEvents();
    // Where the first outline was, the scene shows again.
    const QPoint firstEdge(first.left(), first.top() + 2);
    // Must be the real window content: grab() would repaint and so pass even if the old outline
    // had never been erased.
    const QImage shown = onScreen();
    EXPECT_EQ(shown.pixel(firstEdge), before.pixel(firstEdge));
    EXPECT_EQ(shown.pixel(view->dragOutline().topLeft() + QPoint(0, 2)), qRgb(100, 100, 180));
    const QRect outline = view->dragOutline();
    // The slip itself has not moved yet; during the drag only the outline follows the pointer, so
    // this is still the starting rectangle.
    const DocRect r = slipRect(1);
    EXPECT_EQ(outline.size(), QSize(r.width(), r.height()));
    EXPECT_EQ(outline.topLeft(), QPoint(r.left + 40, r.top + 60) - view->scrollPosition());
    EXPECT_EQ(grab().pixel(outline.left(), outline.center().y()), qRgb(100, 100, 180));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, start + QPoint(40, 60));
    EXPECT_FALSE(view->slipDragging());
    EXPECT_TRUE(view->dragOutline().isEmpty());
    // The offset grows by the pointer's travel: from -100 to -60 across, and from -100 to -40
    // down.
    EXPECT_EQ(state.slips[1].rect[0], oldLeft + 40);
    EXPECT_EQ(state.slips[1].rect[1], oldTop + 60);
    EXPECT_TRUE(document.isModified());
    // Drawn at its new place, the outline gone.
    const DocRect moved = slipRect(1);
    EXPECT_EQ(moved.left, r.left + 40);
    EXPECT_NE(grab().pixel(outline.left(), outline.center().y()), qRgb(100, 100, 180));
}

TEST_F(SlipViewFixture, ADropBelowTheMapIsDrawnAtItsBottomEdgeAndKeepsItsOffset) {
    const QPoint start = centreOf(0);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, start);
    // y 450 is 50 pixels below the map's bottom edge at 400, yet still within the 500 pixel high
    // window.
    QTest::mouseMove(viewport(), QPoint(start.x(), 450));
    // Outside the map the slip cannot be dropped where the pointer is: the no-entry pointer, and the
    // outline stays on the map.
    EXPECT_EQ(cursorHotSpot(), viewCursorHotSpot(ViewCursor::NoEntry));
    // QRect::bottom() is the last row inside the rectangle, so 399 means that the outline touches
    // the edge of a 400 pixel high map.
    EXPECT_EQ(view->dragOutline().bottom(), 399);
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(start.x(), 450));
    // The stored offset follows the pointer without clamping: 450 less the node's y of 200 gives
    // 250. The clamping to the map affects only where the slip is drawn.
    EXPECT_EQ(state.slips[0].rect[1], 450 - 200);
    // DocRect's bottom is one past the last row, so 400 here is the same edge as 399 in the QRect
    // above.
    EXPECT_EQ(slipRect(0).bottom, 400);
}

TEST_F(SlipViewFixture, DraggingEmptyMapScrollsOnlyPastTenPixels) {
    // Doubling makes the map 1200 by 800, larger than the window, so that the scroll bars have a
    // range to move in.
    view->setZoom(2.0f, false, true);
    QApplication::processEvents();
    view->horizontalScrollBar()->setValue(100);
    view->verticalScrollBar()->setValue(100);
    const QPoint empty(600, 20);
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_TRUE(view->mapDragging());
    // 8 and 5 pixels both stay below the threshold of ten. The pointer already changes to the
    // grabbing hand, although the release will not scroll.
    QTest::mouseMove(viewport(), empty + QPoint(-8, 5));
    EXPECT_EQ(cursorHotSpot(), viewCursorHotSpot(ViewCursor::Grabbing));
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, empty + QPoint(-8, 5));
    EXPECT_EQ(view->scrollPosition(), QPoint(100, 100));
    QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    // No move is sent between press and release, so the release point alone decides the scroll.
    // The map follows the pointer: 50 left turns 100 into 150, and 30 down turns 100 into 70.
    QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, empty + QPoint(-50, 30));
    EXPECT_EQ(view->scrollPosition(), QPoint(150, 70));
    EXPECT_FALSE(view->mapDragging());
}

TEST_F(SlipViewFixture, ThePointerShowsWhatAPressWouldDo) {
    QTest::mouseMove(viewport(), centreOf(0));
    EXPECT_EQ(cursorHotSpot(), viewCursorHotSpot(ViewCursor::PointingHand));
    EXPECT_EQ(viewport()->cursor().shape(), Qt::BitmapCursor);
    // Selecting the slip changes the meaning of the next press from selecting to dragging, and the
    // pointer over it changes accordingly.
    click(0);
    QTest::mouseMove(viewport(), centreOf(0) + QPoint(1, 0));
    EXPECT_EQ(cursorHotSpot(), viewCursorHotSpot(ViewCursor::Move));
    QTest::mouseMove(viewport(), QPoint(590, 10));
    EXPECT_EQ(viewport()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(SlipViewFixture, TheSlipPopupGreysExchangeAndPreviewUntilTheyApply) {
    ScriptedMenus menus;
    click(0);
    rightClick(centreOf(0));
    ASSERT_EQ(menus.opened, 1);
    EXPECT_EQ(menus.lastName, QStringLiteral("menuSlip"));
    QStringList texts;
    for (const auto& item : menus.lastItems)
        texts << item.text;
    // Joining the texts checks the labels and their order in one comparison.
    EXPECT_EQ(texts.join(QLatin1Char('|')),
              QStringLiteral("削除(&D)|前面・背面交換(&G)|テキスト編集(&T)|プレビュー(&V)|プロパティ(&P)"));
    // Exchange needs two selected slips and there is one; the slip has no picture, so there is
    // nothing to preview.
    EXPECT_FALSE(menus.enabled(cmd::kSlipExchange));
    EXPECT_FALSE(menus.enabled(cmd::kSlipPreview));
    click(1, Qt::ControlModifier);
    // A right click on a slip already in the selection keeps the others selected, which is why
    // Exchange becomes available.
    rightClick(centreOf(1));
    EXPECT_TRUE(menus.enabled(cmd::kSlipExchange));
    // A right click on an unselected slip selects it alone; elsewhere the View popup opens.
    rightClick(centreOf(2));
    EXPECT_EQ(selected(), std::vector<int>({2}));
    EXPECT_EQ(view->currentSlip(), 2);
    rightClick(QPoint(590, 390));
    EXPECT_EQ(menus.lastName, QStringLiteral("menu328"));
}

TEST_F(SlipViewFixture, DeletingAsksFirstThenRenumbersTheNodesAndRebuilds) {
    ScriptedMenus menus;
    MessageRecorder messages(kNo);
    click(0);
    click(1, Qt::ControlModifier);
    // The popup opens inside rightClick(), so the choice has to be set beforehand. The same holds
    // for the other tests that pick a command.
    menus.choose(cmd::kSlipDelete);
    rightClick(centreOf(1));
    ASSERT_EQ(messages.lastId(), msg::kDeleteSlipsQuestion);
    // With the answer No, nothing is deleted and the selection survives, so the second attempt
    // needs no new clicks.
    EXPECT_EQ(state.slipCount, 3);
    messages.setAnswer(kYes);
    menus.choose(cmd::kSlipDelete);
    rightClick(centreOf(1));
    EXPECT_EQ(state.slipCount, 1);
    EXPECT_EQ(view->currentSlip(), -1);
    EXPECT_STREQ(state.slips[0].text, "C");
    EXPECT_EQ(state.nodes[1].slip, -1);
    EXPECT_EQ(state.nodes[4].slip, -1);
    // Slips 0 and 1 are gone, so the former slip 2 moves down to index 0. Its node 7 must follow,
    // while nodes 1 and 4 are left with -1, no slip.
    EXPECT_EQ(state.nodes[7].slip, 0);
    EXPECT_TRUE(document.isModified());
    // The frames were rebuilt: only slip 0 is shown, beside the third layer's node.
    int shown = 0;
    const Scene& scene = view->scene();
    for (int i = 0; i < scene.count(); ++i)
        if (scene.entry(i).slip >= 0) {
            EXPECT_EQ(scene.entry(i).slip, 0);
            ++shown;
        }
    EXPECT_EQ(shown, 1);
}

TEST_F(SlipViewFixture, ExchangeSwapsTheTwoSlipsBetweenTheirNodes) {
    ScriptedMenus menus;
    click(0);
    click(2, Qt::ControlModifier);
    menus.choose(cmd::kSlipExchange);
    rightClick(centreOf(2));
    EXPECT_STREQ(state.slips[0].text, "C");
    EXPECT_STREQ(state.slips[2].text, "A");
    // The contents trade places but the attachment stays with the index: slip 0 still belongs to
    // node 1 and now carries the text of C.
    EXPECT_EQ(state.slips[0].node, 1);
    EXPECT_TRUE(document.isModified());
}

TEST_F(SlipViewFixture, TextEditGivesEverySelectedSlipTheTextAndResizesIt) {
    ScriptedMenus menus;
    ScriptedDialogs dialogs;
    click(0);
    click(1, Qt::ControlModifier);
    const int oldWidth = slipRect(0).width();
    // The handler is registered before the command is chosen and runs once the dialog opens. The
    // dialog starts with the text of slip 1, the current one, although slip 0 is selected as well.
    dialogs.answerNext<CTextDlg>([](CTextDlg& dlg) {
        EXPECT_EQ(dlg.edit()->toPlainText(), QStringLiteral("B"));
        dlg.edit()->setPlainText(QStringLiteral("長い新しいテキスト"));
        dlg.okButton()->click();
    });
    menus.choose(cmd::kSlipEditText);
    rightClick(centreOf(1));
    for (int s : {0, 1})
        EXPECT_EQ(fromCp932Field(state.slips[s].text, sizeof state.slips[s].text),
                  QStringLiteral("長い新しいテキスト"));
    EXPECT_STREQ(state.slips[2].text, "C");
    EXPECT_GT(slipRect(0).width(), oldWidth);
    // The offset refers to the slip's centre, so a wider text extends the box to both sides and
    // leaves the stored value at -100.
    EXPECT_EQ(state.slips[0].rect[0], -100);
    EXPECT_TRUE(document.isModified());
}

TEST_F(SlipViewFixture, PropertiesEditTheCurrentSlipsStyleInSlipMode) {
    ScriptedMenus menus;
    ScriptedDialogs dialogs;
    click(2);
    dialogs.answerNext<CSubDlg>([](CSubDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("付箋のプロパティ"));
        EXPECT_EQ(dlg.members().slipIndex, 2);
        dlg.accept();
    });
    menus.choose(cmd::kSlipProperties);
    rightClick(centreOf(2));
    // Accepting marks the document as modified even though the handler changed nothing in the
    // dialog.
    EXPECT_TRUE(document.isModified());
}

TEST_F(SlipViewFixture, ThePreviewMarkOfAPictureSlipOpensThePreview) {
    ScriptedDialogs dialogs;
    // The flag and the picture are both written straight into the state after SetUp, so the
    // viewport has to be repainted before the mark is used.
    state.slips[1].hasPicture = 1;
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 200, 0));
    state.slipPictures[1] = Picture::fromImage(picture);
    viewport()->repaint();
    const DocRect r = slipRect(1);
    // Five pixels in from the slip's lower right corner, where the mark takes the press instead of
    // the slip.
    const QPoint mark = QPoint(r.right - 5, r.bottom - 5) - view->scrollPosition();
    QTest::mouseMove(viewport(), mark);
    EXPECT_EQ(cursorHotSpot(), viewCursorHotSpot(ViewCursor::PointingHandPlus));
    dialogs.answerNext<CPreviewDlg>([](CPreviewDlg& dlg) {
        EXPECT_EQ(dlg.slipIndex(), 1);
        dlg.reject();
    });
    QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, mark);
    EXPECT_EQ(dialogs.opened(), 1);
    // The mark opens the preview without selecting the slip.
    EXPECT_TRUE(selected().empty());
}

TEST_F(SlipViewFixture, ADoubleClickOnALabelOpensTheLabelStyleForThatLayer) {
    ScriptedDialogs dialogs;
    state.settings.showLabels = 1;
    // The scene was prepared with labels hidden; the refresh makes it work out label rectangles
    // before they are read below.
    view->updateFrame(true);
    const Scene& scene = view->scene();
    int entry = -1;
    for (int i = 0; i < scene.count(); ++i)
        if (scene.entry(i).layer == 1)
            entry = i;
    // Stops here if the layer has no entry, because -1 must not be used as an index on the next
    // line.
    ASSERT_GE(entry, 0);
    const DocRect label = scene.entry(entry).labelRect;
    ASSERT_FALSE(label.isEmpty());
    dialogs.answerNext<CSubDlg>([](CSubDlg& dlg) {
        EXPECT_EQ(dlg.members().sampleLayer, 1);
        // The same dialog class serves slips and labels. A slipIndex of -1 means it edits a label
        // style, with sampleLayer naming the layer.
        EXPECT_EQ(dlg.members().slipIndex, -1);
        dlg.reject();
    });
    QTest::mouseDClick(viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint((label.left + label.right) / 2, (label.top + label.bottom) / 2) -
                           view->scrollPosition());
    EXPECT_EQ(dialogs.opened(), 1);
}

} // namespace
} // namespace wl::ui
