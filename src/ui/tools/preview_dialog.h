#pragma once
// "プレビュー": the picture of one picture slip in a resizable window, at the slip's own size when it
// fits and scaled down to fit otherwise. It changes nothing.
#include "model/replay_state.h"

#include <QDialog>
#include <QRect>

namespace wl::ui {

class CPreviewDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 331;
    static constexpr int kIdcPicture = 1026;

    CPreviewDlg(const wl::ReplayState& state, int slipIndex, QWidget* parent = nullptr);

    int slipIndex() const { return slipIndex_; }
    // The picture area (control 1026): the whole client area, in client coordinates.
    QRect pictureArea() const { return pictureArea_; }
    // Where the picture was drawn at the last paint; empty when nothing was drawn.
    QRect lastPictureRect() const { return lastPictureRect_; }
    QWidget* pictureControl() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void describePicture();

    const wl::ReplayState& state_;
    int slipIndex_;
    QWidget* picture_ = nullptr;
    QRect pictureArea_;
    QRect lastPictureRect_;
};

} // namespace wl::ui
