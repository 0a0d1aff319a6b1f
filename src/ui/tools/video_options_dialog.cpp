/*
 * Builds the form that picks an encoder preset and ties it to the settings store. The constructor
 * fills the combo box from videoPresets() and selects what rememberedVideoPreset() returns. OK
 * passes through accept(), which saves the selection, while Cancel goes to reject() and leaves the
 * stored preset untouched.
 */
#include "ui/tools/video_options_dialog.h"

#include "settings/settings_store.h"
#include "text/string_table.h"
#include "video/video_format.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wl::ui {

// The stored text counts only if, once trimmed, it matches an entry of videoPresets() exactly,
// case included. An empty or unknown value gives the default.
QString rememberedVideoPreset() {
    const QString stored = settings::readText(settings::kVideoPreset).trimmed();
    return videoPresets().contains(stored) ? stored : QString::fromLatin1(kDefaultVideoPreset);
}

VideoOptionsDialog::VideoOptionsDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("VideoOptionsDialog"));
    setWindowTitle(stringText(strings::kVideoOptionsTitle));
    setModal(true);

    presetChoice_ = new QComboBox(this);
    presetChoice_->setObjectName(QStringLiteral("presetChoice"));
    const QStringList& presets = videoPresets();
    // The label's string id is the first id plus the index, so the string table must keep the
    // order of videoPresets(). The preset name itself travels as item data.
    for (int i = 0; i < presets.size(); ++i)
        presetChoice_->addItem(stringText(strings::kVideoPresetUltrafast + i), presets[i]);
    presetChoice_->setCurrentIndex(int(presets.indexOf(rememberedVideoPreset())));
    auto* label = new QLabel(stringText(strings::kVideoPresetLabel), this);
    label->setBuddy(presetChoice_);
    presetChoice_->setAccessibleName(stringText(strings::kVideoPresetLabel).remove(QStringLiteral("(&E):")));
    presetChoice_->setToolTip(stringText(strings::kVideoPresetNote));
    presetChoice_->setAccessibleDescription(stringText(strings::kVideoPresetNote));
    auto* note = new QLabel(stringText(strings::kVideoPresetNote), this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(stringText(strings::kVideoOptionsOk), QDialogButtonBox::AcceptRole);
    ok_->setDefault(true);
    buttons->addButton(stringText(strings::kVideoOptionsCancel), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &VideoOptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &VideoOptionsDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(label, presetChoice_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
    presetChoice_->setFocus();
}

// Reads the item data, not the visible label, so the wording of the labels can change freely.
QString VideoOptionsDialog::preset() const {
    return presetChoice_->currentData().toString();
}

void VideoOptionsDialog::accept() {
    // Saved before the base class closes the dialog, so the new value is in the store when code
    // waiting on the dialog continues.
    settings::writeText(settings::kVideoPreset, preset());
    QDialog::accept();
}

} // namespace wl::ui
