/*
 * Builds a modal box with the program's name, its version, a notice and a scrolling history of
 * versions. The constructor makes the widgets, fills them from the string table and lays them out
 * in one grid; the history text comes from a static method that needs no dialog. Nothing is read
 * back: the single button only closes the box.
 */
#include "ui/tools/about_dialog.h"

#include "text/string_table.h"
#include "ui/base/ribbon_images.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace wl::ui {
namespace {

constexpr int kIconSize = 64;

} // namespace

// Walks the text ids downwards from the last to the first. Nothing is put between the texts, so
// each must end its own line, and the ids from first to last must have no gaps. With a last id
// below the first the result is empty.
QString CAboutDlg::versionHistory() {
    QString history;
    for (int id = strings::kVersionHistoryLast; id >= strings::kVersionHistoryFirst; --id)
        history += stringText(id);
    // The texts end their lines the Windows way; the edit wants one line break.
    history.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return history;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(stringText(strings::kAboutVersionTitle));
    setWindowIcon(ribbonIcon(RibbonImage::About));

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(paintRibbonImage(RibbonImage::Application, kIconSize)));
    icon->setAccessibleName(stringText(strings::kAppTitle));
    name_ = new QLabel(stringText(strings::kAboutName), this);
    // The size is taken from the label's own font, so the name grows with the user's font setting:
    // 10 points become 13.
    QFont bigger = name_->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.3);
    bigger.setBold(true);
    name_->setFont(bigger);
    version_ = new QLabel(stringText(strings::kAboutBuildVersion).arg(QStringLiteral(WAYLOOM_VERSION)), this);
    notice_ = new QLabel(stringText(strings::kAboutNotice), this);
    notice_->setWordWrap(true);
    auto* historyTitle = new QLabel(stringText(strings::kAboutVersionTitle), this);

    history_ = new QPlainTextEdit(versionHistory(), this);
    history_->setObjectName(QStringLiteral("control%1").arg(kIdcHistory));
    history_->setReadOnly(true);
    // Long lines stay whole and scroll sideways, so one line on the screen is one line of the
    // history.
    history_->setLineWrapMode(QPlainTextEdit::NoWrap);
    history_->setAccessibleName(historyTitle->text());
    history_->setAccessibleDescription(stringText(strings::kAboutHistoryDescription));
    history_->setMinimumSize(420, 90);
    historyTitle->setBuddy(history_);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(stringText(strings::kAboutOk), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("control1"));
    ok_->setDefault(true);
    ok_->setToolTip(stringText(strings::kAboutOkTip));
    ok_->setAccessibleDescription(ok_->toolTip());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans the three rows of name, version and notice, and stays at the top when the
    // wrapped notice makes them taller.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(name_, 0, 1);
    layout->addWidget(version_, 1, 1);
    layout->addWidget(notice_, 2, 1);
    layout->addWidget(historyTitle, 3, 0, 1, 2);
    layout->addWidget(history_, 4, 0, 1, 2);
    layout->addWidget(buttons, 5, 0, 1, 2);
    // Holds the dialog at the size its contents ask for, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace wl::ui
