#pragma once
// "バージョン情報": the modal About box. It shows the program's name, the version it was built as, a
// notice against unauthorised copying and the version history, newest first.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wl::ui {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 100;
    static constexpr int kIdcHistory = 1007;

    explicit CAboutDlg(QWidget* parent = nullptr);

    // The history texts joined newest first, one version a line.
    static QString versionHistory();

    QLabel* nameLabel() const { return name_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* noticeLabel() const { return notice_; }
    QPlainTextEdit* historyEdit() const { return history_; }
    QPushButton* okButton() const { return ok_; }

private:
    QLabel* name_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* notice_ = nullptr;
    QPlainTextEdit* history_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace wl::ui
