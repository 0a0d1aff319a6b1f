#pragma once
// "MP4 動画の設定": asked once an MP4 is named, before its frames are written. The user picks the H.264
// encoder's preset (its speed against the file's size); the choice starts at the one last saved with
// and is remembered when the video is saved. WebM and GIF have nothing to choose and do not ask.
#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

namespace wl::ui {

class VideoOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit VideoOptionsDialog(QWidget* parent = nullptr);

    // The preset chosen: one of videoPresets().
    QString preset() const;

    QComboBox* presetChoice() const { return presetChoice_; }
    QPushButton* okButton() const { return ok_; }

public slots:
    // Remembers the choice for the next video, then closes.
    void accept() override;

private:
    QComboBox* presetChoice_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The preset remembered from the last saved MP4, or kDefaultVideoPreset when none (or none known) is.
QString rememberedVideoPreset();

} // namespace wl::ui
