#pragma once
// "付箋のテキスト": the modal editor of one slip text. The caller puts the CP932 text in, runs the dialog
// and, on OK, reads back a text of 1 to 1,000 bytes; Cancel leaves it as it was.
#include <QByteArray>
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wl::ui {

class CTextDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 327;
    static constexpr int kIdcCounter = 1020;
    static constexpr int kIdcText = 1028;
    static constexpr int kMaxBytes = 1000;

    explicit CTextDlg(QWidget* parent = nullptr);

    // CP932 bytes; longer input is cut at a character boundary to the 1,000-byte buffer.
    void setText(const QByteArray& cp932);
    QByteArray text() const { return text_; }

    QPlainTextEdit* edit() const { return edit_; }
    QLabel* counter() const { return counter_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateCounter();
    void refuse(int messageId, const QString& detail);

    QByteArray text_;
    QPlainTextEdit* edit_ = nullptr;
    QLabel* counter_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace wl::ui
