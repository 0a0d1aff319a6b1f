/*
 * Lets the user edit a layer name as text while holding it as CP932 bytes in name_. setName fills
 * the edit, each change of text refreshes the counter, and accept converts and checks the text
 * before the dialog may close with OK. A refused entry shows a message and leaves the dialog open.
 */
#include "ui/tools/rename_dialog.h"

#include "text/cp932.h"
#include "text/cp932_entry.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wl::ui {

CRenameDlg::CRenameDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CRenameDlg"));
    setWindowTitle(stringText(strings::kRenameTitle));
    setModal(true);

    edit_ = new QLineEdit(this);
    edit_->setObjectName(QString::number(kIdcName));
    edit_->setAccessibleName(stringText(strings::kRenameEditName));
    edit_->setMinimumWidth(320);
    counter_ = new QLabel(QStringLiteral("(100/100)"), this);
    counter_->setObjectName(QString::number(kIdcCounter));
    counter_->setAlignment(Qt::AlignCenter);
    ok_ = new QPushButton(stringText(strings::kRenameOk), this);
    ok_->setObjectName(QStringLiteral("1"));
    // The "(&S)" marks the access key on the button; it is removed here so that a screen reader
    // does not speak it.
    ok_->setAccessibleName(stringText(strings::kRenameOk).remove(QStringLiteral("(&S)")));
    // Enter in the edit presses this button and so runs the same check as a click.
    ok_->setDefault(true);
    edit_->setToolTip(stringText(strings::kRenameEditTip));
    edit_->setAccessibleDescription(stringText(strings::kRenameEditTip));
    ok_->setToolTip(stringText(strings::kRenameOkTip));
    ok_->setAccessibleDescription(stringText(strings::kRenameOkTip));

    auto* row = new QHBoxLayout;
    row->addWidget(counter_, 1);
    row->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addLayout(row);

    connect(edit_, &QLineEdit::textChanged, this, &CRenameDlg::updateCounter);
    connect(ok_, &QPushButton::clicked, this, &CRenameDlg::accept);
    edit_->setFocus();
}

void CRenameDlg::setName(const QByteArray& cp932) {
    name_ = cp932;
    edit_->setText(fromCp932(cp932));
    // Called directly because setText sends no textChanged when the text stays the same: an empty
    // name in the empty edit would otherwise leave the counter's initial text.
    updateCounter();
}

void CRenameDlg::updateCounter() {
    counter_->setText(stringText(strings::kRenameCounter).arg(cp932CounterLength(edit_->text())));
    // A label's name is all a screen reader says of it: the count goes into the name.
    counter_->setAccessibleName(
        stringText(strings::kNameWithValue).arg(stringText(strings::kRenameCounterName), counter_->text()));
}

void CRenameDlg::refuse(int messageId, const QString& detail) {
    showMessage(messageId, this, detail, MessageIcon::Error);
    // The focus returns to the edit once the message is closed, so the user can correct the text,
    // which is still there.
    edit_->setFocus();
}

// The limit is in bytes, not characters: full-width characters take two bytes in CP932, so 50 of
// them fill the 100.
void CRenameDlg::accept() {
    const Result entry = cp932Entry(edit_->text(), kMaxBytes, msg::kTextOver100Bytes, name_);
    if (!entry.ok()) {
        // The name's limit is its own message: the counter beside the edit already shows the bytes.
        const bool tooLong = entry.messageId() == msg::kTextOver100Bytes;
        refuse(entry.messageId(), tooLong ? QString() : entry.detail());
        return;
    }
    // Reached with a valid entry only; the base class then closes the dialog with Accepted, which
    // CLayerDlg::rename waits for before it reads name().
    QDialog::accept();
}

} // namespace wl::ui
