#pragma once
// "GPS から作成": the GPS track files and their format (told by content, or a gpsbabel format by
// name), the background map (a plain one, a map picture placed by its own georeference or by typed
// bounds, or tiles from a server or an .mbtiles file with their zoom and attribution), the time zone
// of the replay's clock, whether the tracks start together, and the stay distance. On OK it checks
// what it can, then asks where the container goes; whoever opened it makes the container from
// request(). A refusal keeps everything entered, and the same dialog can be shown again as it was.
#include "gps/track_container.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace wl::ui {

class CGpsImportDlg : public QDialog {
    Q_OBJECT
public:
    // The background map's source, as the radio buttons choose it.
    enum class MapSource { Plain, Picture, Tiles };

    // startFolder: where the choosers start.
    explicit CGpsImportDlg(const QString& startFolder, QWidget* parent = nullptr);

    // Complete once the dialog was accepted.
    const TrackContainerRequest& request() const { return request_; }

    MapSource mapSource() const;

    QListWidget* trackList() const { return tracks_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* removeButton() const { return remove_; }
    QComboBox* formatBox() const { return format_; }
    QRadioButton* plainMapButton() const { return plain_; }
    QRadioButton* mapPictureButton() const { return picture_; }
    QRadioButton* tilesButton() const { return tilesChoice_; }
    QLineEdit* mapField() const { return map_; }
    QPushButton* mapBrowseButton() const { return mapBrowse_; }
    QLabel* georeferenceLabel() const { return georeference_; }
    QLineEdit* boundsField() const { return bounds_; }
    QLineEdit* tilesField() const { return tiles_; }
    QPushButton* tilesBrowseButton() const { return tilesBrowse_; }
    QSpinBox* tileZoomBox() const { return tileZoom_; }
    QLineEdit* attributionField() const { return attribution_; }
    QComboBox* timeZoneBox() const { return zone_; }
    QCheckBox* alignStartsBox() const { return align_; }
    QSpinBox* stayBox() const { return stay_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

private:
    QLayout* makeTrackPart();
    QLayout* makeMapPart();
    QLayout* makeTimePart();
    void addTracks();
    void chooseMap();
    void chooseTiles();
    void showSource();
    // Reads the map picture's own georeference and shows it; whether it has one.
    bool showGeoreference();
    // The entries as a request; false (after saying why and focusing the field) when one is refused.
    bool readEntries(TrackContainerRequest& request);
    bool readMapSource(TrackContainerRequest& request);
    bool refuse(const QString& why, QWidget* field);

    QString startFolder_;
    TrackContainerRequest request_;
    QString georeferencePath_; // the picture whose georeference is shown
    bool hasGeoreference_ = false;
    QListWidget* tracks_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QComboBox* format_ = nullptr;
    QButtonGroup* sources_ = nullptr;
    QRadioButton* plain_ = nullptr;
    QRadioButton* picture_ = nullptr;
    QRadioButton* tilesChoice_ = nullptr;
    QLineEdit* map_ = nullptr;
    QPushButton* mapBrowse_ = nullptr;
    QLabel* georeference_ = nullptr;
    QLineEdit* bounds_ = nullptr;
    QLineEdit* tiles_ = nullptr;
    QPushButton* tilesBrowse_ = nullptr;
    QSpinBox* tileZoom_ = nullptr;
    QLineEdit* attribution_ = nullptr;
    QComboBox* zone_ = nullptr;
    QCheckBox* align_ = nullptr;
    QSpinBox* stay_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace wl::ui
