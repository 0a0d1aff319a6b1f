/*
 * Builds the start-up dialog that offers the two samples and remembers which was picked. A sample
 * button stores its choice and accepts the dialog, while cancelling rejects it and leaves the
 * choice at None, so the caller reads choice() once exec() has returned. The check box works apart
 * from this and writes its setting directly. Buttons and the check box carry their numeric ids as
 * object names, by which control() finds them.
 */
#include "ui/app/demo_dlg.h"

#include "settings/settings_store.h"
#include "text/string_table.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wl::ui {

CDemoDlg::CDemoDlg(const QString& sampleFolder, const QStringList& searched, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CDemoDlg"));
    setWindowTitle(wl::stringText(wl::strings::kDemoTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* text = new QLabel(wl::stringText(wl::strings::kDemoPrompt), this);
    text->setObjectName(QString::number(IDC_TEXT));
    // Where the samples really are: beside the program in a build, under share/ when installed.
    const QString where =
        sampleFolder.isEmpty()
            ? wl::stringText(wl::strings::kDemoNoteMissing)
                  .arg(QDir::toNativeSeparators(searched.join(QLatin1Char('\n'))))
            : wl::stringText(wl::strings::kDemoNoteFolder).arg(QDir::toNativeSeparators(sampleFolder));
    auto* note = new QLabel(where, this);
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);

    // Both sample buttons stay enabled even when no sample folder was found; the application
    // reports the missing file after the choice.
    auto* txa = new QPushButton(wl::stringText(wl::strings::kDemoOpenTimeSeries), this);
    txa->setObjectName(QString::number(IDC_TXA));
    auto* wlm = new QPushButton(wl::stringText(wl::strings::kDemoOpenReplay), this);
    wlm->setObjectName(QString::number(IDC_WLM));
    auto* notAgain = new QCheckBox(wl::stringText(wl::strings::kDemoNotAgain), this);
    notAgain->setObjectName(QString::number(IDC_NOT_AGAIN));
    auto* cancel = new QPushButton(wl::stringText(wl::strings::kCancelButton), this);
    cancel->setObjectName(QString::number(IDCANCEL));
    // QDialog makes its push buttons auto-default, so Enter could press one that does not have the
    // focus. With both flags off, Enter opens no sample by accident.
    for (QPushButton* button : {txa, wlm, cancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // The Japanese captions are long and the fallback face measures them short: keep room for the
    // whole text so that neither end is cut off.
    for (QPushButton* button : {txa, wlm}) {
        button->setMinimumHeight(32);
        // The 40 pixels come on top of the measured caption: a text 200 wide gives a button at
        // least 240 wide.
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 40);
    }

    // The choice is stored before accept(), because accept() ends exec() and the caller reads it
    // next.
    connect(txa, &QPushButton::clicked, this, [this] {
        choice_ = TimeSeriesSample;
        accept();
    });
    connect(wlm, &QPushButton::clicked, this, [this] {
        choice_ = ReplaySample;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every click stores the choice at once, so cancelling afterwards still keeps it.
    connect(notAgain, &QCheckBox::clicked, this,
            [](bool checked) { wl::settings::writeInt(wl::settings::kDemoDsp, checked ? 0 : 1); });

    // Created without a parent: addLayout() below hands it to the dialog's main layout, which then
    // owns it.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(notAgain);
    // The stretch takes the spare width, keeping the check box and the cancel button at opposite
    // ends.
    bottom->addStretch(1);
    bottom->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->setSpacing(8);
    layout->addWidget(text);
    layout->addWidget(note);
    layout->addSpacing(4);
    layout->addWidget(txa);
    layout->addWidget(wlm);
    layout->addSpacing(6);
    layout->addLayout(bottom);
}

QAbstractButton* CDemoDlg::control(int id) const {
    // Null when no button has the id. IDC_TEXT gives null too, since its control is a label and
    // not a QAbstractButton.
    return findChild<QAbstractButton*>(QString::number(id));
}

} // namespace wl::ui
