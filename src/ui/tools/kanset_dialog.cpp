/*
 * Builds a modal dialog of check boxes over its own copy of the environment switches. One helper
 * makes each box and ties it to a single switch through a pointer to member, so a toggle reaches
 * the copy at once. The constructor makes the boxes first and arranges them afterwards; the two
 * buttons only close the dialog. The copy keeps its toggles even after a cancel, so the caller
 * must check the dialog's result before using it.
 */
#include "ui/tools/kanset_dialog.h"

#include "replay/scene_renderer_guide.h"
#include "text/string_table.h"
#include "ui/base/ribbon_images.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace wl::ui {
namespace {

// The 24 pixel indent sets the note in from the group's edge, under the box it explains, and long
// text wraps instead of widening the dialog.
QLabel* note(int textId, QWidget* parent) {
    auto* label = new QLabel(stringText(textId), parent);
    label->setWordWrap(true);
    label->setIndent(24);
    return label;
}

} // namespace

CKansetDlg::CKansetDlg(const EnvironmentSwitches& switches, QWidget* parent)
    : QDialog(parent), switches_(switches) {
    setObjectName(QStringLiteral("CKansetDlg"));
    setWindowTitle(stringText(strings::kKansetTitle));
    setWindowIcon(ribbonIcon(RibbonImage::Settings));

    using S = EnvironmentSwitches;
    QCheckBox* firstOpen =
        addBox(kIdcFirstOpen, strings::kKansetFirstOpen, strings::kKansetFirstOpenTip, &S::firstOpen);
    QCheckBox* demo =
        addBox(kIdcDemoDisplay, strings::kKansetDemoDisplay, strings::kKansetDemoDisplayTip, &S::demoDisplay);
    QCheckBox* guide = addBox(kIdcGuideDisplay, strings::kKansetGuideDisplay, strings::kKansetGuideDisplayTip,
                              &S::guideDisplay);
    QCheckBox* freeSlips =
        addBox(kIdcFreeSlips, strings::kKansetFreeSlips, strings::kKansetFreeSlipsTip, &S::freeSlips);
    QCheckBox* linkedSlips =
        addBox(kIdcLinkedSlips, strings::kKansetLinkedSlips, strings::kKansetLinkedSlipsTip, &S::linkedSlips);
    QCheckBox* preview = addBox(kIdcPreviewButton, strings::kKansetPreviewButton,
                                strings::kKansetPreviewButtonTip, &S::previewButton);

    // Beside item 3, the guide's own picture, as the view shows it before the first file.
    auto* guidePicture = new QLabel(this);
    guidePicture->setPixmap(QPixmap::fromImage(guideFileSetPicture()));
    // The picture carries no text of its own, so assistive technology needs this name to announce
    // it.
    guidePicture->setAccessibleName(stringText(strings::kKansetGuidePicture));
    auto* guideRow = new QHBoxLayout;
    guideRow->addWidget(guide);
    guideRow->addWidget(guidePicture);
    guideRow->addStretch();

    auto* slips = new QGroupBox(stringText(strings::kKansetSlipGroup), this);
    slips->setAccessibleName(stringText(strings::kKansetSlipGroup));
    auto* slipLayout = new QVBoxLayout(slips);
    // The boxes were created as children of the dialog; adding them to this layout moves them into
    // the group box, which then owns them.
    slipLayout->addWidget(freeSlips);
    QLabel* freeNote = note(strings::kKansetFreeSlipsNote, slips);
    slipLayout->addWidget(freeNote);
    slipLayout->addWidget(linkedSlips);
    QLabel* linkedNote = note(strings::kKansetLinkedSlipsNote, slips);
    slipLayout->addWidget(linkedNote);
    slipLayout->addWidget(preview);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(stringText(strings::kKansetSave), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("control1"));
    ok_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ok_->setDefault(true);
    cancel_ = buttons->addButton(stringText(strings::kKansetCancel), QDialogButtonBox::RejectRole);
    cancel_->setObjectName(QStringLiteral("control2"));
    cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    ok_->setToolTip(stringText(strings::kKansetSaveTip));
    cancel_->setToolTip(stringText(strings::kKansetCancelTip));
    // The tooltips must be set before this loop, because it copies them into the accessible
    // descriptions.
    for (QPushButton* button : {ok_, cancel_})
        button->setAccessibleDescription(button->toolTip());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(firstOpen);
    layout->addWidget(demo);
    layout->addLayout(guideRow);
    layout->addWidget(slips);
    layout->addWidget(buttons);
    // The layout holds the dialog at its preferred size, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The pointer to member picks the switch this box reads at the start and writes later, so a new
// switch needs only one more call and a place in the layout.
QCheckBox* CKansetDlg::addBox(int id, int textId, int tipId, bool EnvironmentSwitches::*member) {
    auto* box = new QCheckBox(stringText(textId), this);
    box->setObjectName(QStringLiteral("control%1").arg(id));
    box->setToolTip(stringText(tipId));
    box->setAccessibleDescription(box->toolTip());
    // The text stands on the left of the box.
    box->setLayoutDirection(Qt::RightToLeft);
    box->setChecked(switches_.*member);
    // Every change of a box goes into its switch at once; toggled also follows assistive technology.
    connect(box, &QCheckBox::toggled, this, [this, member](bool on) { switches_.*member = on; });
    // The list only looks boxes up by id; the parent widgets own them.
    boxes_.append({id, box});
    return box;
}

// Searches the boxes in the order they were added: 1017 finds the linked slips box, while 1004
// matches none and gives nullptr.
QCheckBox* CKansetDlg::box(int id) const {
    for (const auto& [boxId, box] : boxes_)
        if (boxId == id)
            return box;
    return nullptr;
}

} // namespace wl::ui
