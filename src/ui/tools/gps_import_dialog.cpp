/*
 * Collects the tracks, the map source and the time settings for a GPS import into one request, and
 * closes with success only when the entries pass their checks. The constructor builds the three
 * parts, and the radio buttons decide which map fields are enabled. On accept a fresh request
 * passes through readEntries and readMapSource, which stop at the first bad entry by way of
 * refuse; then the output file is asked for and the request is kept in request_. A picture's
 * georeference is read once for each new path and its result remembered. startFolder_ moves to the
 * folder of the last track, picture or tile file chosen, so the next chooser opens there.
 */
#include "ui/tools/gps_import_dialog.h"

#include "gps/gpsbabel_conversion.h"
#include "gps/map_georeference.h"
#include "gps/track_replay.h"
#include "gps/track_source_checks.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "tiles/tile_source.h"
#include "ui/base/dialog_units.h"
#include "ui/base/user_choices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wl::ui {
namespace {

QString text(int id) {
    return stringText(id);
}

// Named and described for assistive technology as it is labelled on the screen.
template <typename Widget> Widget* named(Widget* widget, int nameId, int descriptionId) {
    // Labels mark their shortcut letter with '&', which does not belong in a spoken name: "&Open"
    // becomes "Open". The widget is returned with its own type, so it can be created, named and
    // stored in one statement.
    widget->setAccessibleName(text(nameId).remove(QLatin1Char('&')));
    widget->setToolTip(text(descriptionId));
    widget->setAccessibleDescription(text(descriptionId));
    return widget;
}

// The gpsbabel formats offered by name; any other can be typed.
const char* const kGpsbabelFormats[] = {"garmin_fit", "gtrnctr", "kml", "igc", "nmea",
                                        "geojson",    "unicsv",  "gpx", "gdb"};

// Tile zooms: -1 stands for the automatic choice.
constexpr int kAutomaticZoom = -1;
constexpr int kMaxTileZoom = 24;

// The zones a person may choose: this machine's first, then every zone Qt knows.
QStringList zoneNames() {
    // This machine's zone must come first because makeTimePart selects index 0; the loop skips it
    // so that it is not listed twice.
    const QString system = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    QStringList names{system};
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        if (QString::fromUtf8(id) != system)
            names << QString::fromUtf8(id);
    return names;
}

// The projection's name and the corners of the picture in its coordinates: degrees to a
// millionth, metres and other units to a centimetre.
QString georeferenceText(const MapGeoreference& reference) {
    const ProjectedCorners c = pictureCorners(reference);
    const int decimals = isLinearLonLat(reference) ? 6 : 2;
    const auto shown = [decimals](double v) { return QString::number(v, 'f', decimals); };
    // All values go into one arg call, so a percent sign with a digit inside a projection's name
    // is not taken for the next place to fill. A reference without a name shows its crs text
    // instead.
    return text(strings::kGpsGeoreference)
        .arg(reference.crsName.isEmpty() ? reference.crs : reference.crsName, shown(c.left), shown(c.top),
             shown(c.right), shown(c.bottom));
}

} // namespace

CGpsImportDlg::CGpsImportDlg(const QString& startFolder, QWidget* parent)
    : QDialog(parent), startFolder_(startFolder) {
    namespace s = strings;
    setObjectName(QStringLiteral("CGpsImportDlg"));
    setWindowTitle(text(s::kGpsTitle));
    const DialogUnits du(font());

    // Created in the order the Tab key visits them.
    auto* tracks = new QGroupBox(text(s::kGpsTrackGroup), this);
    // The part's widgets are created with the dialog as their parent; setLayout hands them over to
    // the group box.
    tracks->setLayout(makeTrackPart());
    auto* map = new QGroupBox(text(s::kGpsMapGroup), this);
    map->setLayout(makeMapPart());
    auto* time = new QGroupBox(text(s::kGpsTimeGroup), this);
    time->setLayout(makeTimePart());

    auto* buttons = new QDialogButtonBox(this);
    ok_ = named(buttons->addButton(text(s::kGpsMake), QDialogButtonBox::AcceptRole), s::kGpsMake,
                s::kGpsMakeTip);
    ok_->setDefault(true);
    auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    // The standard button's own text would come from Qt's translations; this takes it from the
    // string table like the others.
    cancel->setText(text(s::kGpsCancel));
    cancel->setAccessibleName(text(s::kGpsCancel));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(du.x(7), du.y(7), du.x(7), du.y(7));
    layout->setSpacing(du.y(4));
    layout->addWidget(tracks);
    layout->addWidget(map);
    layout->addWidget(time);
    layout->addWidget(buttons);

    // accept is the dialog's own override, which can return without closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &CGpsImportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGpsImportDlg::reject);
    // makeMapPart ticks its first choice before it connects idToggled, so nothing has set the
    // enabled states yet. It has to wait until here, when the labels of all parts exist.
    showSource();
}

QLayout* CGpsImportDlg::makeTrackPart() {
    namespace s = strings;
    const DialogUnits du(font());
    tracks_ = named(new QListWidget(this), s::kGpsTracks, s::kGpsTracksTip);
    tracks_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Five lines or so to begin with (a list's own hint is twice that); it grows with the dialog.
    tracks_->setMinimumSize(du.x(250), du.y(48));
    tracks_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    add_ = named(new QPushButton(text(s::kGpsAddTracks), this), s::kGpsAddTracks, s::kGpsAddTracksTip);
    remove_ =
        named(new QPushButton(text(s::kGpsRemoveTracks), this), s::kGpsRemoveTracks, s::kGpsRemoveTracksTip);
    format_ = named(new QComboBox(this), s::kGpsFormat, s::kGpsFormatTip);
    format_->setEditable(true);
    format_->setInsertPolicy(QComboBox::NoInsert);
    // A combo box is read out by its current text: its field carries the name.
    named(format_->lineEdit(), s::kGpsFormat, s::kGpsFormatTip);
    // readEntries compares the current text with item 0 to recognise the automatic choice, so this
    // entry must stay first.
    format_->addItem(text(s::kGpsFormatAutomatic));
    for (const char* name : kGpsbabelFormats)
        format_->addItem(QString::fromLatin1(name));

    auto* trackLabel = new QLabel(text(s::kGpsTracks), this);
    trackLabel->setBuddy(tracks_);
    auto* formatLabel = new QLabel(text(s::kGpsFormat), this);
    formatLabel->setBuddy(format_);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(du.x(4));
    grid->setVerticalSpacing(du.y(3));
    grid->addWidget(trackLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(tracks_, 0, 1, 3, 1);
    grid->addWidget(add_, 0, 2);
    grid->addWidget(remove_, 1, 2);
    // The list spans three rows and the third takes the spare height, which keeps the two buttons
    // together at the top beside it.
    grid->setRowStretch(2, 1);
    grid->addWidget(formatLabel, 3, 0);
    grid->addWidget(format_, 3, 1);
    grid->setColumnStretch(1, 1);

    connect(add_, &QPushButton::clicked, this, &CGpsImportDlg::addTracks);
    // Deleting an item also takes it out of its list. selectedItems returns its own list of
    // pointers, so removing items does not disturb the loop over it.
    connect(remove_, &QPushButton::clicked, this, [this] { qDeleteAll(tracks_->selectedItems()); });
    return grid;
}

QLayout* CGpsImportDlg::makeMapPart() {
    namespace s = strings;
    const DialogUnits du(font());
    plain_ =
        named(new QRadioButton(text(s::kGpsPlainMapChoice), this), s::kGpsPlainMapChoice, s::kGpsPlainMapTip);
    picture_ = named(new QRadioButton(text(s::kGpsMap), this), s::kGpsMap, s::kGpsMapPictureTip);
    map_ = named(new QLineEdit(this), s::kGpsMap, s::kGpsMapPictureTip);
    map_->setMinimumWidth(du.x(180));
    mapBrowse_ = named(new QPushButton(text(s::kGpsBrowse), this), s::kGpsBrowse, s::kGpsMapBrowseTip);
    bounds_ = named(new QLineEdit(this), s::kGpsBounds, s::kGpsBoundsOptionalTip);
    bounds_->setPlaceholderText(QStringLiteral("139.60, 35.70, 139.95, 35.30"));
    georeference_ = new QLabel(this);
    georeference_->setWordWrap(true);
    // Lets the user select and copy the projection and corners.
    georeference_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    georeference_->hide(); // until a picture with a georeference is chosen
    tilesChoice_ = named(new QRadioButton(text(s::kGpsTiles), this), s::kGpsTiles, s::kGpsTilesTip);
    tiles_ = named(new QLineEdit(this), s::kGpsTiles, s::kGpsTilesTip);
    tiles_->setPlaceholderText(text(s::kGpsTilesPlaceholder));
    tilesBrowse_ =
        named(new QPushButton(text(s::kGpsTilesBrowse), this), s::kGpsTilesBrowse, s::kGpsTilesBrowseTip);
    tileZoom_ = named(new QSpinBox(this), s::kGpsTileZoom, s::kGpsTileZoomTip);
    tileZoom_->setRange(kAutomaticZoom, kMaxTileZoom);
    // A spin box shows this text in place of its minimum, so the automatic value has to be the
    // lower end of the range, below the real zooms 0 .. 24.
    tileZoom_->setSpecialValueText(text(s::kGpsTileZoomAutomatic));
    tileZoom_->setValue(kAutomaticZoom);
    tileZoom_->setKeyboardTracking(false);
    attribution_ = named(new QLineEdit(this), s::kGpsAttribution, s::kGpsAttributionTip);
    attribution_->setPlaceholderText(text(s::kGpsAttributionPlaceholder));
    sources_ = new QButtonGroup(this);
    // The ids are the MapSource values themselves, which lets mapSource cast checkedId straight
    // back.
    sources_->addButton(plain_, static_cast<int>(MapSource::Plain));
    sources_->addButton(picture_, static_cast<int>(MapSource::Picture));
    sources_->addButton(tilesChoice_, static_cast<int>(MapSource::Tiles));
    // One button is checked from the start and the group is exclusive, so checkedId does not give
    // the -1 that stands for no choice.
    plain_->setChecked(true);

    auto label = [this](int textId, QWidget* field) {
        auto* shown = new QLabel(text(textId), this);
        // The buddy serves twice: the label's shortcut letter moves the focus to the field, and
        // showSource greys the label along with it.
        shown->setBuddy(field);
        return shown;
    };
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(du.x(4));
    grid->setVerticalSpacing(du.y(3));
    // Makes an indent: the radio buttons start in column 0, the labels of their fields in column
    // 1.
    grid->setColumnMinimumWidth(0, du.x(10));
    grid->addWidget(plain_, 0, 0, 1, 4);
    grid->addWidget(picture_, 1, 0, 1, 2);
    grid->addWidget(map_, 1, 2);
    grid->addWidget(mapBrowse_, 1, 3);
    grid->addWidget(label(s::kGpsBounds, bounds_), 2, 1);
    grid->addWidget(bounds_, 2, 2);
    grid->addWidget(georeference_, 3, 1, 1, 3);
    grid->addWidget(tilesChoice_, 4, 0, 1, 2);
    grid->addWidget(tiles_, 4, 2);
    grid->addWidget(tilesBrowse_, 4, 3);
    auto* tileRow = new QHBoxLayout;
    tileRow->addWidget(tileZoom_);
    tileRow->addSpacing(du.x(6));
    tileRow->addWidget(label(s::kGpsAttribution, attribution_));
    tileRow->addWidget(attribution_, 1);
    grid->addWidget(label(s::kGpsTileZoom, tileZoom_), 5, 1);
    grid->addLayout(tileRow, 5, 2, 1, 2);
    grid->setColumnStretch(2, 1);

    // Toggled, not clicked: a screen reader's Toggle calls toggle() alone.
    connect(sources_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        // A change of choice sends this twice, once for the button going off and once for the one
        // going on; only the second is acted on.
        if (on)
            showSource();
    });
    connect(mapBrowse_, &QPushButton::clicked, this, &CGpsImportDlg::chooseMap);
    connect(tilesBrowse_, &QPushButton::clicked, this, &CGpsImportDlg::chooseTiles);
    // A typed path is read when Enter is pressed or the field is left, not at each key.
    connect(map_, &QLineEdit::editingFinished, this, &CGpsImportDlg::showGeoreference);
    return grid;
}

QLayout* CGpsImportDlg::makeTimePart() {
    namespace s = strings;
    const DialogUnits du(font());
    zone_ = named(new QComboBox(this), s::kGpsTimeZone, s::kGpsTimeZoneTip);
    zone_->setEditable(true);
    zone_->setInsertPolicy(QComboBox::NoInsert);
    named(zone_->lineEdit(), s::kGpsTimeZone, s::kGpsTimeZoneTip);
    zone_->addItems(zoneNames());
    zone_->setCurrentIndex(0);
    zone_->setMinimumWidth(du.x(120));
    // A part of a name typed finds the zones that hold it ("tokyo" finds Asia/Tokyo).
    zone_->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    // Without this the completer would match only the beginning of a name, and zone names begin
    // with their region.
    zone_->completer()->setFilterMode(Qt::MatchContains);
    zone_->completer()->setCompletionMode(QCompleter::PopupCompletion);
    align_ = named(new QCheckBox(text(s::kGpsAlignStarts), this), s::kGpsAlignStarts, s::kGpsAlignStartsTip);
    stay_ = named(new QSpinBox(this), s::kGpsStay, s::kGpsStayTip);
    stay_->setRange(0, 10000);
    stay_->setValue(10);
    stay_->setSuffix(QStringLiteral(" m"));
    // Typed numbers are taken when committed (two-digit numbers would be clamped on the first key).
    stay_->setKeyboardTracking(false);

    auto label = [this](int textId, QWidget* field) {
        auto* shown = new QLabel(text(textId), this);
        shown->setBuddy(field);
        return shown;
    };
    auto* form = new QFormLayout;
    form->setHorizontalSpacing(du.x(4));
    form->setVerticalSpacing(du.y(3));
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(label(s::kGpsTimeZone, zone_), zone_);
    // The empty label puts the check box in the column of the fields.
    form->addRow(QString(), align_);
    form->addRow(label(s::kGpsStay, stay_), stay_);
    return form;
}

CGpsImportDlg::MapSource CGpsImportDlg::mapSource() const {
    return static_cast<MapSource>(sources_->checkedId());
}

void CGpsImportDlg::showSource() {
    // Only the enabled state changes: the texts stay, so switching to another source and back
    // loses nothing. The labels come last because they copy the state their fields have just been
    // given.
    const MapSource source = mapSource();
    for (QWidget* w : {static_cast<QWidget*>(map_), static_cast<QWidget*>(mapBrowse_),
                       static_cast<QWidget*>(bounds_), static_cast<QWidget*>(georeference_)})
        w->setEnabled(source == MapSource::Picture);
    for (QWidget* w : {static_cast<QWidget*>(tiles_), static_cast<QWidget*>(tilesBrowse_),
                       static_cast<QWidget*>(tileZoom_), static_cast<QWidget*>(attribution_)})
        w->setEnabled(source == MapSource::Tiles);
    // The labels of the fields follow them.
    for (QLabel* label : findChildren<QLabel*>())
        if (label->buddy())
            label->setEnabled(label->buddy()->isEnabled());
}

void CGpsImportDlg::addTracks() {
    const QStringList files = userChoices().openFileNames(
        this, text(strings::kGpsTrackChooserTitle), text(strings::kGpsTrackChooserFilter), startFolder_);
    // A cancelled chooser gives an empty list, which leaves both the tracks and startFolder_ as
    // they were.
    for (const QString& file : files) {
        // A path already listed is not added again, but its folder still becomes the next start
        // folder.
        if (tracks_->findItems(file, Qt::MatchExactly).isEmpty())
            tracks_->addItem(file);
        startFolder_ = QFileInfo(file).absolutePath();
    }
}

void CGpsImportDlg::chooseMap() {
    const QString file = userChoices().openFileName(this, text(strings::kGpsMapChooserTitle),
                                                    text(strings::kGpsMapChooserFilter), startFolder_);
    if (file.isEmpty())
        return;
    map_->setText(file);
    startFolder_ = QFileInfo(file).absolutePath();
    // setText does not send editingFinished, so the new path has to be read by a direct call.
    showGeoreference();
}

void CGpsImportDlg::chooseTiles() {
    const QString file = userChoices().openFileName(this, text(strings::kGpsTileChooserTitle),
                                                    text(strings::kGpsTileChooserFilter), startFolder_);
    if (file.isEmpty())
        return;
    tiles_->setText(file);
    startFolder_ = QFileInfo(file).absolutePath();
}

// Shows what the picture's georeference says, or that it could not be read, and returns whether
// one was read.
bool CGpsImportDlg::showGeoreference() {
    const QString path = map_->text().trimmed();
    // An unchanged path gives the remembered answer without touching the file. That matters
    // because Enter, leaving the field and accept can all ask about the same path.
    if (path == georeferencePath_)
        return hasGeoreference_;
    georeferencePath_ = path;
    // Reset before the read, so an empty path ends with false, no text and a hidden line.
    hasGeoreference_ = false;
    georeference_->clear();
    georeference_->setToolTip(QString());
    if (!path.isEmpty()) {
        MapGeoreference reference;
        const Result read = readMapGeoreference(path, reference);
        hasGeoreference_ = read.ok();
        // A short line in the dialog; why, in full, where the pointer or a screen reader asks.
        georeference_->setText(hasGeoreference_ ? georeferenceText(reference)
                                                : text(strings::kGpsGeoreferenceUnread));
        georeference_->setToolTip(hasGeoreference_ ? QString() : read.detail().trimmed());
    }
    // Copied only after the text and tooltip are final, so that assistive technology gets the same
    // words as the screen.
    georeference_->setAccessibleName(georeference_->text());
    georeference_->setAccessibleDescription(georeference_->toolTip());
    georeference_->setVisible(!georeference_->text().isEmpty());
    return hasGeoreference_;
}

// The result is false in every case, so a check can report, send the focus to the field at fault
// and fail in one return statement.
bool CGpsImportDlg::refuse(const QString& why, QWidget* field) {
    showMessage(msg::kWrongFileFormat, this, why + QLatin1Char('\n'), MessageIcon::Information);
    field->setFocus();
    return false;
}

// Fills only the fields of the chosen source; what was typed for the other sources is ignored. A
// plain map needs nothing and leaves the request as it came.
bool CGpsImportDlg::readMapSource(TrackContainerRequest& request) {
    namespace s = strings;
    switch (mapSource()) {
    case MapSource::Plain:
        return true;
    case MapSource::Picture: {
        request.mapFile = map_->text().trimmed();
        if (request.mapFile.isEmpty())
            return refuse(text(s::kGpsNoMapPicture), map_);
        // Asked before the bounds are looked at, so the line in the dialog matches the path being
        // accepted even when the bounds are typed.
        const bool georeferenced = showGeoreference();
        // The bounds may be left out only if the picture has its own georeference, and
        // request.bounds is then left untouched. Typed bounds are parsed and passed on even when
        // there is a georeference.
        if (bounds_->text().trimmed().isEmpty()) {
            if (!georeferenced)
                return refuse(text(s::kGpsNoGeoreference), bounds_);
            return true;
        }
        request.bounds = parseBounds(bounds_->text());
        // An empty result means the text could not be read as bounds.
        return request.bounds ? true : refuse(text(s::kGpsBadBounds), bounds_);
    }
    case MapSource::Tiles:
        request.tiles = tiles_->text().trimmed();
        if (request.tiles.isEmpty())
            return refuse(text(s::kGpsNoTiles), tiles_);
        // Two kinds of entry pass: the path of an MBTiles file or a URL template. Anything else is
        // quoted back in the message.
        if (!isMbtilesPath(request.tiles) && !isTileUrlTemplate(request.tiles))
            return refuse(text(s::kGpsBadTileTemplate).arg(request.tiles), tiles_);
        // Keyboard tracking is off, so digits just typed may not be in value() yet; this commits
        // them.
        tileZoom_->interpretText();
        // The automatic -1 is not passed on: request.tileZoom simply stays as it was.
        if (tileZoom_->value() != kAutomaticZoom)
            request.tileZoom = tileZoom_->value();
        request.attribution = attribution_->text().trimmed();
        return true;
    }
    // Each case above returns, so this is reached only by a value outside the enumeration.
    return true;
}

// The checks follow the dialog from top to bottom and stop at the first bad entry, so the user
// gets one message at a time. On false the request may be partly filled and must not be used.
bool CGpsImportDlg::readEntries(TrackContainerRequest& request) {
    namespace s = strings;
    for (int i = 0; i < tracks_->count(); ++i)
        request.trackFiles << tracks_->item(i)->text();
    // The focus goes to the Add button rather than the list, since that is where tracks come from.
    if (request.trackFiles.isEmpty())
        return refuse(text(s::kGpsNoTracks), add_);
    const QString format = format_->currentText().trimmed();
    // An empty field and the automatic entry mean the same: request.format is left alone. A listed
    // name such as "kml" and a typed one go through the same check.
    if (!format.isEmpty() && format != format_->itemText(0)) {
        if (!isPlainFormatName(format))
            return refuse(text(s::kGpsBadFormatName).arg(format), format_);
        request.format = format;
    }
    if (!readMapSource(request))
        return false;
    // A name typed in another case is the zone of the list it names ("asia/tokyo").
    const int listed = zone_->findText(zone_->currentText().trimmed(), Qt::MatchFixedString);
    // Text that matches no entry gives -1 and is handed over as typed, so a name outside the list
    // can still be accepted if timeZoneNamed knows it.
    const std::optional<QTimeZone> zone =
        timeZoneNamed(listed >= 0 ? zone_->itemText(listed) : zone_->currentText());
    if (!zone)
        return refuse(text(s::kGpsBadTimeZone).arg(zone_->currentText().trimmed()), zone_);
    request.timeZone = *zone;
    request.alignStarts = align_->isChecked();
    // As with the tile zoom, a number still being typed is committed before it is read.
    stay_->interpretText();
    request.stayMetres = stay_->value();
    return true;
}

// Each early return keeps the dialog open with its entries. request_ is set only after the checks
// have passed and an output file is chosen, so a refused or cancelled attempt does not change it.
void CGpsImportDlg::accept() {
    TrackContainerRequest request;
    if (!readEntries(request))
        return;
    const QFileInfo first(request.trackFiles.first());
    // Suggests a file beside the first track. completeBaseName drops only the last suffix:
    // "trip.day1.gpx" gives "trip.day1.txa".
    const QString suggested =
        QFileInfo(first.absolutePath(), first.completeBaseName() + QStringLiteral(".txa")).absoluteFilePath();
    QString output = userChoices().saveFileName(this, text(strings::kGpsOutputTitle),
                                                text(strings::kGpsOutputFilter), suggested);
    if (output.isEmpty())
        return;
    // The comparison ignores case, so "Trip.TXA" stays as it is, while "trip" becomes "trip.txa"
    // and "trip.gpx" becomes "trip.gpx.txa".
    if (!output.endsWith(QLatin1String(".txa"), Qt::CaseInsensitive))
        output += QStringLiteral(".txa");
    request.output = output;
    request_ = request;
    // The base class closes the dialog with the accepted result, so request_ has to be complete
    // before this call.
    QDialog::accept();
}

} // namespace wl::ui
