#pragma once
// The sample chooser shown at start-up: open the sample time-series file or the sample replay
// document shipped with the program, or neither. Its note says where the samples are. Its check box turns it
// off for the next starts (written at every click).
#include <QDialog>
#include <QStringList>

class QAbstractButton;

namespace wl::ui {

class CDemoDlg : public QDialog {
    Q_OBJECT
public:
    enum Choice { None = 0, TimeSeriesSample = 1, ReplaySample = 2 };
    enum ControlId { IDC_TEXT = 1033, IDC_TXA = 1024, IDC_WLM = 1025, IDC_NOT_AGAIN = 1001, IDCANCEL = 2 };

    // sampleFolder: the folder that holds the samples, empty when none does; searched: the folders
    // looked in, named when there is none.
    CDemoDlg(const QString& sampleFolder, const QStringList& searched, QWidget* parent = nullptr);

    // 0 none, 1 the time-series sample, 2 the replay sample.
    int choice() const { return choice_; }
    // The control with the given id (buttons and the check box).
    QAbstractButton* control(int id) const;

private:
    int choice_ = None;
};

} // namespace wl::ui
