#pragma once
// "アイコン変更": the modal editor of one layer's icon. It works on a copy of the layer's icon fields
// (the rules live in IconEditing): animation frames, drawn size, transparent colour, turning with the
// heading, and a new image from a file. Its preview animates one frame per paint; the animation test
// redraws it three cycles at eight frames a second; the rotation test turns the first frame towards
// the mouse. editLayerIcon hands the result to the layer on "保存して終了"; "中止" changes nothing.
#include "imaging/icon_editing.h"
#include "imaging/picture.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class CIconDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 313;
    static constexpr int kIdcFramePreview = 1026;
    static constexpr int kIdcMemoryImage = 1027;
    static constexpr int kIdcWidth = 1031;
    static constexpr int kIdcDrawnHeight = 1035;
    static constexpr int kIdcWidthRange = 1034;
    static constexpr int kIdcFrames = 1032;
    static constexpr int kIdcFrameRange = 1036;
    static constexpr int kIdcMemorySize = 1033;
    static constexpr int kIdcLargestFrame = 1039;
    static constexpr int kIdcReadableSize = 1040;
    static constexpr int kIdcTransparent = 1052;
    static constexpr int kIdcRotate = 1009;
    static constexpr int kIdcAnimate = 1025;
    static constexpr int kIdcRotationTest = 1001;
    static constexpr int kIdcLoadFile = 1024;
    // The pause between the frames of the animation test.
    static constexpr int kAnimationPauseMs = 125;

    // fields and picture: the layer's; pixelsLeft: the room the document's picture budget leaves a
    // new picture for this layer.
    CIconDlg(const IconFields& fields, const Picture& picture, const QString& layerName, qint64 pixelsLeft,
             QWidget* parent = nullptr);

    const IconFields& fields() const { return editing_.fields(); }
    // A new image was loaded: it replaces the layer's picture, size and transparent colour on OK.
    bool changed() const { return changed_; }
    const Picture& newPicture() const { return newPicture_; }
    // The transparent colour was chosen in the dialog (without a new image).
    bool colourChosen() const { return colourChosen_; }

    // The load command (1024) for a file already chosen.
    void loadImageFile(const QString& path);
    bool rotationTestRunning() const { return rotating_; }
    // The frame the preview drew last and how many times it drew.
    int shownFrame() const { return shownFrame_; }
    int previewPaints() const { return previewPaints_; }
    // The memory image: the icon image at imageWidth x imageHeight.
    const QImage& memoryImage() const { return memoryImage_; }
    // The first frame turned towards the mouse while the rotation test runs.
    const QImage& rotatedFrame() const { return rotated_; }

    QWidget* framePreview() const { return framePreview_; }
    QSpinBox* widthSpin() const { return widthSpin_; }
    QSpinBox* frameSpin() const { return frameSpin_; }
    QLabel* drawnHeightLabel() const { return drawnHeight_; }
    QLabel* frameRangeLabel() const { return frameRange_; }
    QLabel* memorySizeLabel() const { return memorySize_; }
    QPushButton* colourButton() const { return colour_; }
    QCheckBox* rotateBox() const { return rotate_; }
    QPushButton* animateButton() const { return animate_; }
    QPushButton* rotationButton() const { return rotation_; }
    QPushButton* loadButton() const { return load_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showFields();
    void renderMemoryImage(const Picture& picture);
    void paintFramePreview(QPainter& painter, const QRect& area);
    void paintMemoryImage(QPainter& painter, const QRect& area);
    void chooseColour();
    void chooseFile();
    void runAnimationTest();
    void toggleRotationTest();
    void turnTowards(QPoint dialogPoint);

    IconEditing editing_;
    qint64 pixelsLeft_;
    bool changed_ = false;
    bool colourChosen_ = false;
    Picture newPicture_;
    QImage memoryImage_;
    QImage rotated_;
    bool rotating_ = false;
    int frameIndex_ = 0;
    int shownFrame_ = -1;
    int previewPaints_ = 0;

    QWidget* framePreview_ = nullptr;
    QWidget* memoryArea_ = nullptr;
    QSpinBox* widthSpin_ = nullptr;
    QSpinBox* frameSpin_ = nullptr;
    QLabel* drawnHeight_ = nullptr;
    QLabel* frameRange_ = nullptr;
    QLabel* memorySize_ = nullptr;
    QPushButton* colour_ = nullptr;
    QCheckBox* rotate_ = nullptr;
    QPushButton* animate_ = nullptr;
    QPushButton* rotation_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

// editLayerIcon: the icon dialog for layer of document, its result handed to the layer on OK (the
// document marks itself modified). A stored image beyond 1500 x 150 is refused with its size before
// the dialog opens. True when the layer was changed.
bool editLayerIcon(wl::ReplayDocument& document, int layer, QWidget* owner);

} // namespace wl::ui
