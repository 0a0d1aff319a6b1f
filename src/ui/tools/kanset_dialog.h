#pragma once
// "環境設定": the modal dialog of the six environment switches. It only shows the switches it was
// given and keeps them in step with its boxes; whoever opened it applies switches() after OK.
#include "document/environment_switches.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace wl::ui {

class CKansetDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 315;
    static constexpr int kIdcFirstOpen = 1001;
    static constexpr int kIdcGuideDisplay = 1002;
    static constexpr int kIdcDemoDisplay = 1003;
    static constexpr int kIdcFreeSlips = 1009;
    static constexpr int kIdcLinkedSlips = 1017;
    static constexpr int kIdcPreviewButton = 1018;

    explicit CKansetDlg(const EnvironmentSwitches& switches, QWidget* parent = nullptr);

    const EnvironmentSwitches& switches() const { return switches_; }

    // The check box of a control id above; nullptr for any other id.
    QCheckBox* box(int id) const;
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QCheckBox* addBox(int id, int textId, int tipId, bool EnvironmentSwitches::*member);

    EnvironmentSwitches switches_;
    QList<std::pair<int, QCheckBox*>> boxes_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace wl::ui
