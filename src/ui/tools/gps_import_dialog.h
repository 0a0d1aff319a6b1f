#pragma once
// "GPS から作成": the GPS track files, an optional map picture with the longitudes and latitudes of
// its edges, and the stay distance of a time-series container made from tracks. On OK it asks where
// the container goes; whoever opened it makes the container from request().
#include "gps/track_container.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace wl::ui {

class CGpsImportDlg : public QDialog {
    Q_OBJECT
public:
    // startFolder: where the choosers start.
    explicit CGpsImportDlg(const QString& startFolder, QWidget* parent = nullptr);

    // Complete once the dialog was accepted.
    const TrackContainerRequest& request() const { return request_; }

    QListWidget* trackList() const { return tracks_; }
    QLineEdit* mapField() const { return map_; }
    QLineEdit* boundsField() const { return bounds_; }
    QSpinBox* stayBox() const { return stay_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* okButton() const { return ok_; }

    void accept() override;

private:
    void addTracks();
    void chooseMap();

    QString startFolder_;
    TrackContainerRequest request_;
    QListWidget* tracks_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* remove_ = nullptr;
    QLineEdit* map_ = nullptr;
    QLineEdit* bounds_ = nullptr;
    QSpinBox* stay_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace wl::ui
