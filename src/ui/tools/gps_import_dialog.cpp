/*
 * Collects track files, an optional map picture with its bounds, and a stay distance into one
 * request. The choosers fill the list and the map field, which can also be typed. Pressing the
 * accept button runs the checks in order: tracks first, then bounds, then the output path. Only
 * when all of them pass is the request stored and the dialog closed; otherwise it stays open with
 * its entries. The container itself is not made here.
 */
#include "ui/tools/gps_import_dialog.h"

#include "gps/track_replay.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/user_choices.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wl::ui {
namespace {

QString text(int id) {
    return stringText(id);
}

// Named and described for assistive technology as it is labelled on the screen.
template <typename Widget> Widget* named(Widget* widget, int nameId, int descriptionId) {
    // The name is the visible text without its mnemonic mark, so "&Add" is announced as "Add". The
    // widget is handed back, so that making and naming it fit in one expression.
    widget->setAccessibleName(text(nameId).remove(QLatin1Char('&')));
    widget->setToolTip(text(descriptionId));
    widget->setAccessibleDescription(text(descriptionId));
    return widget;
}

} // namespace

CGpsImportDlg::CGpsImportDlg(const QString& startFolder, QWidget* parent)
    : QDialog(parent), startFolder_(startFolder) {
    namespace s = strings;
    setObjectName(QStringLiteral("CGpsImportDlg"));
    setWindowTitle(text(s::kGpsTitle));

    tracks_ = named(new QListWidget(this), s::kGpsTracks, s::kGpsTracksTip);
    // Several tracks can be selected together, and the remove button then takes them all out at
    // once.
    tracks_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tracks_->setMinimumSize(420, 110);
    add_ = named(new QPushButton(text(s::kGpsAddTracks), this), s::kGpsAddTracks, s::kGpsAddTracksTip);
    remove_ =
        named(new QPushButton(text(s::kGpsRemoveTracks), this), s::kGpsRemoveTracks, s::kGpsRemoveTracksTip);
    auto* trackButtons = new QVBoxLayout;
    trackButtons->addWidget(add_);
    trackButtons->addWidget(remove_);
    trackButtons->addStretch();
    auto* trackRow = new QHBoxLayout;
    trackRow->addWidget(tracks_, 1);
    trackRow->addLayout(trackButtons);

    map_ = named(new QLineEdit(this), s::kGpsMap, s::kGpsMapTip);
    map_->setPlaceholderText(text(s::kGpsPlainMap));
    auto* browse = named(new QPushButton(text(s::kGpsBrowse), this), s::kGpsBrowse, s::kGpsMapTip);
    auto* mapRow = new QHBoxLayout;
    mapRow->addWidget(map_, 1);
    mapRow->addWidget(browse);
    bounds_ = named(new QLineEdit(this), s::kGpsBounds, s::kGpsBoundsTip);
    // The sample is a longitude and latitude pair followed by a second pair further east and
    // further south. As a placeholder it is never part of the field's text, so an untouched field
    // reads as empty.
    bounds_->setPlaceholderText(QStringLiteral("139.60, 35.70, 139.95, 35.30"));
    stay_ = named(new QSpinBox(this), s::kGpsStay, s::kGpsStayTip);
    stay_->setRange(0, 10000);
    stay_->setValue(10);
    stay_->setSuffix(QStringLiteral(" m"));
    // Typed numbers are taken when committed (two-digit numbers would be clamped on the first key).
    stay_->setKeyboardTracking(false);

    // Each label's mnemonic (Alt+T …) moves the focus to its field.
    auto label = [this](int textId, QWidget* field) {
        auto* shown = new QLabel(text(textId), this);
        shown->setBuddy(field);
        return shown;
    };
    auto* form = new QFormLayout;
    form->addRow(label(s::kGpsTracks, tracks_), trackRow);
    form->addRow(label(s::kGpsMap, map_), mapRow);
    form->addRow(label(s::kGpsBounds, bounds_), bounds_);
    form->addRow(label(s::kGpsStay, stay_), stay_);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = named(buttons->addButton(text(s::kGpsMake), QDialogButtonBox::AcceptRole), s::kGpsMake,
                s::kGpsMakeTip);
    ok_->setDefault(true);
    auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(text(s::kGpsCancel));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(add_, &QPushButton::clicked, this, &CGpsImportDlg::addTracks);
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a list of
    // its own, so it does not shrink while its items are being deleted.
    connect(remove_, &QPushButton::clicked, this, [this] { qDeleteAll(tracks_->selectedItems()); });
    connect(browse, &QPushButton::clicked, this, &CGpsImportDlg::chooseMap);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGpsImportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGpsImportDlg::reject);
}

// Adds the chosen files behind those already listed. A cancelled chooser gives an empty list, and
// then neither the tracks nor the start folder change.
void CGpsImportDlg::addTracks() {
    const QStringList files = userChoices().openFileNames(
        this, text(strings::kGpsTrackChooserTitle), text(strings::kGpsTrackChooserFilter), startFolder_);
    for (const QString& file : files) {
        // A path that is already listed is not added again, so choosing the same file twice puts
        // it into the request once.
        if (tracks_->findItems(file, Qt::MatchExactly).isEmpty())
            tracks_->addItem(file);
        // The next chooser opens where the last of these files lies. This also happens for a file
        // that was already in the list.
        startFolder_ = QFileInfo(file).absolutePath();
    }
}

void CGpsImportDlg::chooseMap() {
    const QString file = userChoices().openFileName(this, text(strings::kGpsMapChooserTitle),
                                                    text(strings::kGpsMapChooserFilter), startFolder_);
    // A cancelled chooser must not wipe a path that is already in the field.
    if (!file.isEmpty())
        map_->setText(file);
}

// Builds the request in a local variable and copies it to request_ only at the end. Each early
// return therefore leaves the dialog open and request_ as it was.
void CGpsImportDlg::accept() {
    TrackContainerRequest request;
    for (int i = 0; i < tracks_->count(); ++i)
        request.trackFiles << tracks_->item(i)->text();
    if (request.trackFiles.isEmpty()) {
        showMessage(msg::kWrongFileFormat, this, text(strings::kGpsNoTracks) + QLatin1Char('\n'),
                    MessageIcon::Information);
        add_->setFocus();
        return;
    }
    request.mapFile = map_->text().trimmed();
    // Bounds may be left empty only when no map is named. With a map the field goes through
    // parseBounds even when it is blank, and bounds typed without a map are checked too.
    if (!bounds_->text().trimmed().isEmpty() || !request.mapFile.isEmpty()) {
        request.bounds = parseBounds(bounds_->text());
        if (!request.bounds) {
            showMessage(msg::kWrongFileFormat, this, text(strings::kGpsBadBounds) + QLatin1Char('\n'),
                        MessageIcon::Information);
            bounds_->setFocus();
            return;
        }
    }
    // Keyboard tracking is off, so a number still being typed may not have been committed yet;
    // this takes it in before the value is read.
    stay_->interpretText();
    request.stayMetres = stay_->value();
    // The suggestion lies beside the first track and changes only its last extension:
    // /data/walk.2.gpx gives /data/walk.2.txa.
    const QString suggested =
        QFileInfo(QFileInfo(request.trackFiles.first()).absolutePath(),
                  QFileInfo(request.trackFiles.first()).completeBaseName() + QStringLiteral(".txa"))
            .absoluteFilePath();
    QString output = userChoices().saveFileName(this, text(strings::kGpsOutputTitle),
                                                text(strings::kGpsOutputFilter), suggested);
    // Cancelling the save chooser cancels only the choice of a file; the dialog stays open for
    // another try.
    if (output.isEmpty())
        return;
    // The test ignores case, so "day.TXA" is kept, while "day" becomes "day.txa" and "day.gpx"
    // becomes "day.gpx.txa".
    if (!output.endsWith(QLatin1String(".txa"), Qt::CaseInsensitive))
        output += QStringLiteral(".txa");
    request.output = output;
    request_ = request;
    QDialog::accept();
}

} // namespace wl::ui
