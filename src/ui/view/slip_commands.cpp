/*
 * Builds the slip popup and carries out the command picked from it. createMenu() and run() both
 * ask available(), and the menu merely records a command number, which the caller hands to run()
 * afterwards. Delete, exchange and the text edit work on the document's selected slips, while
 * preview and properties use the view's current slip. Edits go through the document, and the view
 * is then asked to repaint either the affected document area or the whole viewport.
 */
#include "ui/view/slip_commands.h"

#include "document/replay_document.h"
#include "model/slip_edits.h"
#include "replay/slip_layout.h"
#include "text/cp932.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/command_ids.h"
#include "ui/base/modal_dialogs.h"
#include "ui/tools/preview_dialog.h"
#include "ui/tools/sub_dialog.h"
#include "ui/tools/text_dialog.h"
#include "ui/view/replay_view.h"

#include <QMenu>

namespace wl::ui {

SlipCommands::SlipCommands(wl::ReplayDocument& replay, CQ40517View& view) : replay_(replay), view_(view) {}

// The position in this list also selects the item's text: createMenu() adds it to kSlipMenuText,
// so kSlipEditText, third here, takes text kSlipMenuText + 2. Reordering the list means reordering
// the strings too.
const QList<int>& SlipCommands::menuOrder() {
    using namespace cmd;
    static const QList<int> order = {kSlipDelete, kSlipExchange, kSlipEditText, kSlipPreview,
                                     kSlipProperties};
    return order;
}

// A command without a case counts as available; run() then ignores an unknown number in its own
// default case. The current slip that text and properties need is checked in their handlers, not
// here.
bool SlipCommands::available(int command) const {
    const wl::ReplayState& state = replay_.state();
    const int current = view_.currentSlip();
    switch (command) {
    case cmd::kSlipExchange:
        return wl::selectedSlips(state).size() == 2;
    case cmd::kSlipPreview:
        // The range tests come first because && stops at the first false one, so slips is never
        // indexed with -1 or a stale number.
        return current >= 0 && current < state.slipCount &&
               state.slips[static_cast<std::size_t>(current)].hasPicture != 0;
    default:
        return true;
    }
}

QMenu* SlipCommands::createMenu(QWidget* parent, int* chosen) const {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("menuSlip"));
    *chosen = 0;
    int textIndex = 0;
    for (int command : menuOrder()) {
        QAction* action = menu->addAction(wl::stringText(wl::strings::kSlipMenuText + textIndex++));
        action->setData(command);
        action->setEnabled(available(command));
        // The lambda keeps the caller's pointer, so *chosen must live as long as the menu can be
        // triggered.
        QObject::connect(action, &QAction::triggered, menu, [chosen, command] { *chosen = command; });
    }
    return menu;
}

void SlipCommands::run(int command, QWidget* owner) {
    // Asked again because the selection may differ from when the menu was built, and run() can be
    // called without the menu.
    if (!available(command))
        return;
    switch (command) {
    case cmd::kSlipDelete:
        deleteSelected(owner);
        break;
    case cmd::kSlipExchange:
        exchange();
        break;
    case cmd::kSlipEditText:
        editText(owner);
        break;
    case cmd::kSlipPreview:
        preview(view_.currentSlip(), owner);
        break;
    case cmd::kSlipProperties:
        editProperties(owner);
        break;
    default:
        break;
    }
}

void SlipCommands::deleteSelected(QWidget* owner) {
    if (wl::showMessage(wl::msg::kDeleteSlipsQuestion, owner, QString(), wl::MessageIcon::Question) !=
        wl::kYes)
        return;
    // The extents are collected while the slips still exist; after the deletion their indices no
    // longer name them.
    DocRect dirty;
    for (int s : wl::selectedSlips(replay_.state()))
        dirty = dirty.united(view_.slips().extentWithNode(s));
    view_.resetSlipSelection();
    const wl::Result rebuilt = replay_.deleteSelectedSlips();
    // The repaint is requested on failure too, and before the message box opens.
    view_.repaintDocumentRect(dirty.widened(5));
    if (!rebuilt)
        wl::showResult(rebuilt, owner);
}

void SlipCommands::exchange() {
    const std::vector<int> selected = wl::selectedSlips(replay_.state());
    if (selected.size() != 2)
        return;
    // Each slip takes the other's size at its own node: both the old and the new places repaint.
    const wl::SlipLayout& slips = view_.slips();
    // The lambda measures afresh at each call: once before the exchange for the old places, once
    // after it for the new ones.
    auto area = [&] { return slips.extentWithNode(selected[0]).united(slips.extentWithNode(selected[1])); };
    const DocRect before = area();
    if (!replay_.exchangeSelectedSlips())
        return;
    // Both rectangles are refreshed before area() runs again, so that the second measurement sees
    // the exchanged sizes.
    view_.refreshSlipRect(selected[0]);
    view_.refreshSlipRect(selected[1]);
    view_.repaintDocumentRect(before.united(area()).widened(5));
}

// The dialog starts with the current slip's text, but accepting it sets the text of the selected
// slips.
void SlipCommands::editText(QWidget* owner) {
    const wl::ReplayState& state = replay_.state();
    const int current = view_.currentSlip();
    if (current < 0 || current >= state.slipCount)
        return;
    const wl::SlipRecord& record = state.slips[static_cast<std::size_t>(current)];
    CTextDlg dialog(owner);
    // The record holds the text as a fixed-size CP932 field, so the whole field size is passed
    // along with it.
    dialog.setText(wl::cp932FieldBytes(record.text, sizeof record.text));
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
    const wl::Result refilled = replay_.setSelectedSlipsText(dialog.text(), view_.logicalDpiY());
    // The frame is updated before the repaint and whatever the result was; a failure is reported
    // last.
    view_.updateFrame(true);
    view_.viewport()->update();
    if (!refilled)
        wl::showResult(refilled, owner);
}

// The index is passed on unchecked. From run(), available() has already made sure that it is in
// range and that the slip has a picture.
void SlipCommands::preview(int slip, QWidget* owner) {
    CPreviewDlg dialog(replay_.state(), slip, owner);
    modalDialogs().exec(dialog);
}

// Unlike editText(), this changes the current slip alone, even when several are selected.
void SlipCommands::editProperties(QWidget* owner) {
    const wl::ReplayState& state = replay_.state();
    const int current = view_.currentSlip();
    if (current < 0 || current >= state.slipCount)
        return;
    const wl::SlipRecord& record = state.slips[static_cast<std::size_t>(current)];
    CSubDlg::Members members;
    members.slipIndex = current;
    members.hasPicture = record.hasPicture;
    members.captionPlace = record.captionPlace;
    members.style = record.style;
    CSubDlg dialog(state, members, owner);
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return;
    // Only the style and the caption place are read back; slipIndex and hasPicture merely inform
    // the dialog.
    replay_.setSlipStyle(current, dialog.members().style, dialog.members().captionPlace);
    view_.viewport()->update();
}

} // namespace wl::ui
