/*
 * Shows a check box and two time pickers, and turns their state back into plain values. Times go
 * in and come out as minutes after midnight; two small helpers convert them to and from QTime. The
 * constructor fills the controls and lets the check box enable or disable the pickers. The getters
 * read the controls directly, so they give whatever is set at that moment, even after a cancel;
 * the caller has to look at the dialog's result first.
 */
#include "ui/tools/chuuya_dialog.h"

#include "text/string_table.h"
#include "ui/base/ribbon_images.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace wl::ui {
namespace {

// Minutes outside the day are pulled to its nearest end, since QTime would be invalid for them:
// 390 gives 06:30, 1500 is cut to 1439 and gives 23:59, and -5 gives 00:00.
QTime timeOfMinutes(int minutes) {
    const int m = std::clamp(minutes, 0, 24 * 60 - 1);
    return QTime(m / 60, m % 60);
}

// The reverse of timeOfMinutes: 06:30 gives 6 * 60 + 30 = 390. The result lies between 0 and 1439.
int minutesOf(const QTimeEdit* edit) {
    const QTime t = edit->time();
    return t.hour() * 60 + t.minute();
}

QTimeEdit* makePicker(QWidget* parent, int id, int minutes, const QString& name) {
    auto* edit = new QTimeEdit(timeOfMinutes(minutes), parent);
    edit->setObjectName(QStringLiteral("control%1").arg(id));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setAccessibleName(name);
    return edit;
}

} // namespace

CChuuyaDlg::CChuuyaDlg(bool enabled, int sunriseMinutes, int sunsetMinutes, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CChuuyaDlg"));
    setWindowTitle(stringText(strings::kDayNightTitle));
    QFont big = font();
    big.setPointSize(11);
    setFont(big);

    enabled_ = new QCheckBox(stringText(strings::kDayNightEnabled), this);
    enabled_->setObjectName(QStringLiteral("control%1").arg(kIdcEnabled));
    enabled_->setChecked(enabled);
    const QString sunriseText = stringText(strings::kDayNightSunrise);
    const QString sunsetText = stringText(strings::kDayNightSunset);
    // The accessible name is the row's label without its last character, so both label texts must
    // end in one character that can be spared and must not be empty.
    sunrise_ = makePicker(this, kIdcSunrise, sunriseMinutes, sunriseText.chopped(1));
    sunset_ = makePicker(this, kIdcSunset, sunsetMinutes, sunsetText.chopped(1));

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(stringText(strings::kDayNightSave), QDialogButtonBox::AcceptRole);
    ok_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ok_->setDefault(true);
    cancel_ = buttons->addButton(stringText(strings::kDayNightCancel), QDialogButtonBox::RejectRole);
    cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* times = new QFormLayout;
    times->addRow(sunriseText, sunrise_);
    times->addRow(sunsetText, sunset_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enabled_);
    layout->addLayout(times);
    layout->addWidget(buttons);

    // The pickers mean something only while the colouring is on.
    auto follow = [this](bool on) {
        sunrise_->setEnabled(on);
        sunset_->setEnabled(on);
    };
    // The check box got its state before the connection below existed, so the pickers must be set
    // once by hand. Without this call they would stay enabled in a dialog opened with the switch
    // off.
    follow(enabled);
    connect(enabled_, &QCheckBox::toggled, this, follow);
    setWindowIcon(ribbonIcon(RibbonImage::SunMoon));
}

// Does not depend on the pickers: their times are kept and can still be read while the switch is
// off.
bool CChuuyaDlg::enabled() const {
    return enabled_->isChecked();
}

int CChuuyaDlg::sunriseMinutes() const {
    return minutesOf(sunrise_);
}

int CChuuyaDlg::sunsetMinutes() const {
    return minutesOf(sunset_);
}

} // namespace wl::ui
