#pragma once
// "昼夜設定": the modal dialog that switches the day/night colouring and sets sunrise and sunset. The
// caller puts the three values in, runs the dialog and, on OK, reads them back (minutes after
// midnight; seconds are not offered). The pickers work only while the switch is on.
#include <QDialog>

class QCheckBox;
class QTimeEdit;
class QPushButton;

namespace wl::ui {

class CChuuyaDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdcEnabled = 1001;
    static constexpr int kIdcSunrise = 1034;
    static constexpr int kIdcSunset = 1035;

    CChuuyaDlg(bool enabled, int sunriseMinutes, int sunsetMinutes, QWidget* parent = nullptr);

    bool enabled() const;
    int sunriseMinutes() const;
    int sunsetMinutes() const;

    QCheckBox* enabledBox() const { return enabled_; }
    QTimeEdit* sunriseEdit() const { return sunrise_; }
    QTimeEdit* sunsetEdit() const { return sunset_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QCheckBox* enabled_ = nullptr;
    QTimeEdit* sunrise_ = nullptr;
    QTimeEdit* sunset_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace wl::ui
