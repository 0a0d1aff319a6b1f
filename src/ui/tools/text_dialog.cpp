/*
 * Edits one CP932 text in a plain-text field and shows its stored length in a counter as it
 * changes. setText clips the bytes into text_ and fills the editor with bare line feeds. Each
 * change converts the content back to CR LF and recounts it, and accept passes that same converted
 * text, along with text_, through cp932Entry. The dialog closes with OK only when that check
 * succeeds; otherwise it stays open with a message.
 */
#include "ui/tools/text_dialog.h"

#include "text/cp932.h"
#include "text/cp932_entry.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wl::ui {
namespace {

// Slip texts keep their line breaks as CR LF pairs, as the companion application writes them; the
// editor works with bare line feeds.
QString storedForm(const QString& edited) {
    // Pairs collapse to LF first, then lone CRs, and only then does each LF become a pair.
    // "a\r\nb\rc" goes through "a\nb\nc" to "a\r\nb\r\nc"; expanding LF straight away would turn
    // an existing pair into CR CR LF.
    QString text = edited;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

QString editedForm(const QString& stored) {
    QString text = stored;
    // Pairs must go before lone CRs, or one stored break would show as two lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

CTextDlg::CTextDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CTextDlg"));
    setWindowTitle(stringText(strings::kSlipTextTitle));
    setModal(true);

    auto* caption = new QLabel(stringText(strings::kSlipTextCaption), this);
    counter_ = new QLabel(QStringLiteral("[0000]"), this);
    counter_->setObjectName(QString::number(kIdcCounter));
    edit_ = new QPlainTextEdit(this);
    edit_->setObjectName(QString::number(kIdcText));
    // Lines scroll sideways instead of wrapping; Enter inserts a line break (the editor's own behaviour).
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    edit_->setTabChangesFocus(true);
    edit_->installEventFilter(this);
    edit_->setMinimumSize(360, 180);

    ok_ = new QPushButton(stringText(strings::kSlipTextSave), this);
    ok_->setObjectName(QStringLiteral("1"));
    cancel_ = new QPushButton(stringText(strings::kCancelButton), this);
    cancel_->setObjectName(QStringLiteral("2"));
    // Enter belongs to the edit; the buttons must not take it as a default action.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);

    auto* head = new QHBoxLayout;
    head->addWidget(caption);
    head->addStretch();
    head->addWidget(counter_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(edit_, 1);
    layout->addLayout(buttons);

    connect(edit_, &QPlainTextEdit::textChanged, this, &CTextDlg::updateCounter);
    connect(ok_, &QPushButton::clicked, this, &CTextDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CTextDlg::reject);
    edit_->setFocus();
}

void CTextDlg::setText(const QByteArray& cp932) {
    // The clipped bytes are stored before any editing, so after a cancel text() returns them, not
    // the longer input.
    text_ = clipCp932(cp932, kMaxBytes);
    edit_->setPlainText(editedForm(fromCp932(text_)));
    updateCounter();
}

void CTextDlg::updateCounter() {
    // Measures the stored form, so each line break counts as CR LF. The number is padded to four
    // digits: 37 shows as [0037]. Typing is not stopped at the limit; accept checks it.
    counter_->setText(QStringLiteral("[%1]").arg(cp932CounterLength(storedForm(edit_->toPlainText())), 4, 10,
                                                 QLatin1Char('0')));
}

bool CTextDlg::eventFilter(QObject* watched, QEvent* event) {
    // The filter only observes: the event still goes on to the base class, so the editor gets its
    // focus as usual.
    if (watched == edit_ && event->type() == QEvent::FocusIn)
        updateCounter();
    return QDialog::eventFilter(watched, event);
}

void CTextDlg::refuse(int messageId, const QString& detail) {
    showMessage(messageId, this, detail, MessageIcon::Error);
    edit_->setFocus();
}

void CTextDlg::accept() {
    // The limit applies to the CR LF form, the same one the counter measures. On refusal the base
    // accept is not reached, so the dialog stays open with the typed text intact.
    const Result entry =
        cp932Entry(storedForm(edit_->toPlainText()), kMaxBytes, msg::kTextOver1000Bytes, text_);
    if (!entry.ok()) {
        refuse(entry.messageId(), entry.detail());
        return;
    }
    QDialog::accept();
}

} // namespace wl::ui
