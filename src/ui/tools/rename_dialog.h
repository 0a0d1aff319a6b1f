#pragma once
// "名前の入力": the small modal dialog in which the user types a new layer name. The caller puts the
// current CP932 name in and, on OK, reads back a name of 1 to 100 bytes; closing the window (Esc or the
// close box) cancels and changes nothing. There is no Cancel button.
#include <QByteArray>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace wl::ui {

class CRenameDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 136;
    static constexpr int kIdcName = 1028;
    static constexpr int kIdcCounter = 1019;
    static constexpr int kMaxBytes = 100;

    explicit CRenameDlg(QWidget* parent = nullptr);

    void setName(const QByteArray& cp932);
    QByteArray name() const { return name_; }

    QLineEdit* edit() const { return edit_; }
    QLabel* counter() const { return counter_; }
    QPushButton* okButton() const { return ok_; }

public slots:
    void accept() override;

private:
    void updateCounter();
    void refuse(int messageId, const QString& detail);

    QByteArray name_;
    QLineEdit* edit_ = nullptr;
    QLabel* counter_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace wl::ui
