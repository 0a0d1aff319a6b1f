#pragma once
// "レイヤー名の表示設定" / "付箋のプロパティ": the modal style dialog of the layer name labels (label
// mode, slip index -1) and of one slip (slip mode). It edits copies of the members below with a live
// preview; the caller reads them back after OK.
#include "model/records.h"
#include "model/replay_state.h"

#include <QDialog>
#include <QImage>
#include <QMap>
#include <QRect>
#include <functional>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace wl::ui {

class TickTimer;

class CSubDlg : public QDialog {
    Q_OBJECT
public:
    struct Members {
        int slipIndex = -1;
        int hasPicture = 0;
        int captionPlace = 0;
        int labelPosition = 4;
        int labelDistance = 50;
        int sampleLayer = 0;
        TextStyle style{};
    };

    CSubDlg(const wl::ReplayState& state, const Members& members, QWidget* parent = nullptr);

    const Members& members() const { return m_; }
    // A control by its id ("control<id>").
    QWidget* control(int id) const;
    // The faces offered by the font list, in its order.
    static QStringList fontFaces();
    const QImage& preview() const { return preview_; }
    // The preview area, in dialog coordinates.
    QRect previewArea() const;
    // Slip mode: the area a picture slip's picture is fitted into (control 1026), and where the
    // picture was drawn at the last paint (empty before it); both in dialog coordinates.
    QRect pictureArea() const;
    QRect pictureRect() const { return pictureRect_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The dialog's parts: the style fields every mode has (colours, weight, size, face, alignment,
    // margin, box, caption place), the part only labels have (word wrap, distance, position compass,
    // main-layer note), the preview, and OK/Cancel.
    QGridLayout* buildStyleFields();
    QWidget* buildLabelPart();
    QWidget* buildPreview();
    QDialogButtonBox* buildButtons();
    // Two radio buttons of one choice; onFirst hears whether the first is chosen, then the preview
    // is rendered.
    QWidget* radioPair(QWidget* parent, int firstId, const QString& first, int secondId,
                       const QString& second, bool firstOn, std::function<void(bool)> onFirst);
    QToolButton* colourButton(int id, Colour* target);
    // A number edit of a range; apply takes every value in force.
    QSpinBox* numberEdit(int id, int minimum, int maximum, int value, bool rewriteOutOfRange,
                         std::function<void(int)> apply);
    void renderPreview();
    void showColour(QToolButton* button, Colour colour);
    void cutForSlipMode();

    const wl::ReplayState& state_;
    Members m_;
    QImage preview_;
    QWidget* previewFrame_ = nullptr;
    QLabel* mainLayerNote_ = nullptr;
    QWidget* labelOnlyPart_ = nullptr;
    QWidget* pictureArea_ = nullptr;
    // Greyed for the slips that have no use for them.
    QToolButton* backColour_ = nullptr;
    QWidget* shape_ = nullptr;
    QComboBox* captionPlace_ = nullptr;
    QRect pictureRect_;
    TickTimer* previewTimer_ = nullptr;
};

} // namespace wl::ui
