/*
 * Lets the user edit one layer's icon in a modal dialog and passes the outcome to the document as
 * a single edit. editLayerIcon checks the layer, gives the dialog a copy of its icon fields, and
 * builds the edit from the dialog's fields once it is accepted. Inside the dialog the controls
 * write to editing_, and showFields copies the result back into them. Both painted areas draw from
 * memoryImage_, which has to be rendered again after the image is replaced. While the rotation
 * test runs, the preview draws rotated_ instead, and mouse moves caught by the event filter keep
 * turning it.
 */
#include "ui/tools/icon_dialog.h"

#include "document/replay_document.h"
#include "imaging/image_file.h"
#include "imaging/image_rotation.h"
#include "imaging/picture_draw.h"
#include "model/colour.h"
#include "text/cp932.h"
#include "text/message.h"
#include "text/string_table.h"
#include "ui/base/blocking_wait.h"
#include "ui/base/chooser_folder.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/user_choices.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

namespace wl::ui {
namespace {

// A framed area the dialog paints into.
class PaintArea : public QFrame {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    PaintArea(Painter paint, QWidget* parent) : QFrame(parent), paint_(std::move(paint)) {
        setFrameShape(QFrame::Box);
        // Qt fills the background before each paint event, so the painter draws only the picture,
        // and the background shows wherever the transparent colour is left out.
        setAutoFillBackground(true);
    }

protected:
    // The frame is drawn first, by the base class with a painter of its own. Ours is opened after
    // that because a widget may have only one active painter at a time. contentsRect() is the area
    // inside the frame, so a centred picture is centred within the border.
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter painter(this);
        paint_(painter, contentsRect());
    }

private:
    Painter paint_;
};

// Removes a shortcut mark of the form (&S) from a label, which a screen reader would otherwise
// read out: "Save(&S)" becomes "Save". The pattern needs exactly one character after the
// ampersand, and a mark without parentheses stays.
QString plainText(int id) {
    return stringText(id).remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
}

QLabel* label(int id, QWidget* parent) {
    return new QLabel(stringText(id), parent);
}

// The stored 0x00BBGGRR colour as a pixel.
QRgb rgbOf(Colour colour) {
    return qColourOf(colour).rgb();
}

QIcon swatch(Colour colour) {
    QPixmap pixmap(28, 14);
    // Having no transparent colour looks the same as white here.
    pixmap.fill(colour == kNoColour ? QColor(Qt::white) : qColourOf(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    // An outline drawn with a one pixel pen reaches one pixel past the rectangle's width and
    // height. Taking one off each keeps the right and bottom edges inside the pixmap: 27 by 13
    // covers pixels 0 to 27 and 0 to 13.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

// A picture drawn scaled pixel for pixel into target with its transparent colour left out.
void drawKeyed(QPainter& painter, const QRect& target, const QImage& image, Colour transparent) {
    if (image.isNull() || target.isEmpty())
        return;
    // Scaling comes before the colour is taken out. The default scaling mode copies source pixels
    // without blending, so the key colour is still matched exactly afterwards; smooth scaling
    // would leave mixed colours around the edges. It also ignores the aspect ratio, so the caller
    // chooses the target's proportions.
    const QImage scaled = image.size() == target.size() ? image : image.scaled(target.size());
    painter.drawImage(target.topLeft(),
                      transparent == kNoColour ? scaled : withoutKeyColour(scaled, rgbOf(transparent)));
}

} // namespace

CIconDlg::CIconDlg(const IconFields& fields, const Picture& picture, const QString& layerName,
                   qint64 pixelsLeft, QWidget* parent)
    : QDialog(parent), editing_(fields), pixelsLeft_(pixelsLeft) {
    setObjectName(QStringLiteral("CIconDlg"));
    setWindowTitle(stringText(strings::kIconTitle) + QStringLiteral(" (") + layerName + QLatin1Char(')'));
    setModal(true);
    // The controls have to exist before showFields writes into them, and buildControls already
    // reads the width limit from editing_, which the initialiser list has set.
    buildControls();
    renderMemoryImage(picture);
    showFields();
}

void CIconDlg::buildControls() {
    framePreview_ = new PaintArea([this](QPainter& p, const QRect& r) { paintFramePreview(p, r); }, this);
    // The numbered controls carry their id as text for an object name, so each can be found by its
    // number.
    framePreview_->setObjectName(QString::number(kIdcFramePreview));
    framePreview_->setFixedSize(240, 240);
    framePreview_->setAccessibleName(stringText(strings::kIconFramePreview));
    memoryArea_ = new PaintArea([this](QPainter& p, const QRect& r) { paintMemoryImage(p, r); }, this);
    memoryArea_->setObjectName(QString::number(kIdcMemoryImage));
    memoryArea_->setMinimumSize(420, 90);
    memoryArea_->setAccessibleName(stringText(strings::kIconMemoryImage));

    widthSpin_ = new QSpinBox(this);
    widthSpin_->setObjectName(QString::number(kIdcWidth));
    // Without keyboard tracking valueChanged waits until the entry is committed by Enter, by
    // leaving the field or by a step. Typing 120 therefore does not apply 1 and 12 on the way. The
    // price is that value() lags behind the typed text, which accept() makes up for.
    widthSpin_->setKeyboardTracking(false);
    // The visible label ends in a full-width colon that has no place in a spoken name.
    widthSpin_->setAccessibleName(stringText(strings::kIconWidth).remove(QStringLiteral("：")));
    drawnHeight_ = new QLabel(this);
    drawnHeight_->setObjectName(QString::number(kIdcDrawnHeight));
    drawnHeight_->setAccessibleName(stringText(strings::kIconDrawnHeightName));
    auto* widthRange = label(strings::kIconWidthRange, this);
    widthRange->setObjectName(QString::number(kIdcWidthRange));
    frameSpin_ = new QSpinBox(this);
    frameSpin_->setObjectName(QString::number(kIdcFrames));
    frameSpin_->setKeyboardTracking(false);
    frameSpin_->setAccessibleName(stringText(strings::kIconFrames).remove(QStringLiteral("：")));
    frameRange_ = new QLabel(this);
    frameRange_->setObjectName(QString::number(kIdcFrameRange));
    memorySize_ = new QLabel(this);
    memorySize_->setObjectName(QString::number(kIdcMemorySize));
    auto* largestFrame = new QLabel(stringText(strings::kIconLargestFrame).arg(kMaxIconFrameWidth), this);
    largestFrame->setObjectName(QString::number(kIdcLargestFrame));
    auto* readable = label(strings::kIconReadableSize, this);
    readable->setObjectName(QString::number(kIdcReadableSize));

    colour_ = new QPushButton(this);
    colour_->setObjectName(QString::number(kIdcTransparent));
    colour_->setAccessibleName(stringText(strings::kIconTransparent).remove(QStringLiteral("：")));
    colour_->setAccessibleDescription(stringText(strings::kIconTransparentTip));
    colour_->setToolTip(stringText(strings::kIconTransparentTip));
    rotate_ = new QCheckBox(stringText(strings::kIconRotate), this);
    rotate_->setObjectName(QString::number(kIdcRotate));
    rotate_->setAccessibleName(plainText(strings::kIconRotate));
    animate_ = new QPushButton(stringText(strings::kIconAnimate), this);
    animate_->setObjectName(QString::number(kIdcAnimate));
    animate_->setAccessibleName(plainText(strings::kIconAnimate));
    rotation_ = new QPushButton(stringText(strings::kIconRotationTest), this);
    rotation_->setObjectName(QString::number(kIdcRotationTest));
    rotation_->setAccessibleName(plainText(strings::kIconRotationTest));
    load_ = new QPushButton(stringText(strings::kIconLoadFile), this);
    load_->setObjectName(QString::number(kIdcLoadFile));
    load_->setAccessibleName(plainText(strings::kIconLoadFile));
    ok_ = new QPushButton(stringText(strings::kIconSave), this);
    ok_->setObjectName(QStringLiteral("1"));
    ok_->setAccessibleName(plainText(strings::kIconSave));
    cancel_ = new QPushButton(stringText(strings::kIconCancel), this);
    cancel_->setObjectName(QStringLiteral("2"));
    cancel_->setAccessibleName(plainText(strings::kIconCancel));
    // Push buttons in a dialog are automatic defaults unless told otherwise, and Enter in a number
    // field would then press one of them. With this off, Enter just commits the number.
    for (QPushButton* button : {colour_, animate_, rotation_, load_, ok_, cancel_})
        button->setAutoDefault(false);
    const std::pair<QWidget*, int> tips[] = {{widthSpin_, strings::kIconWidthTip},
                                             {frameSpin_, strings::kIconFramesTip},
                                             {rotate_, strings::kIconRotateTip},
                                             {animate_, strings::kIconAnimateTip},
                                             {rotation_, strings::kIconRotationTestTip},
                                             {load_, strings::kIconLoadFileTip},
                                             {ok_, strings::kIconSaveTip},
                                             {cancel_, strings::kIconCancelTip}};
    for (const auto& [control, tip] : tips) {
        control->setToolTip(stringText(tip));
        control->setAccessibleDescription(stringText(tip));
    }
    // The number fields inside the spin boxes are announced with the spin boxes' words.
    for (QSpinBox* spin : {widthSpin_, frameSpin_}) {
        // This has to follow the loop above, since it copies the description that loop sets on the
        // spin box.
        if (auto* field = spin->findChild<QLineEdit*>()) {
            field->setAccessibleName(spin->accessibleName());
            field->setAccessibleDescription(spin->accessibleDescription());
        }
    }

    // Left: the frame preview and its tests. Right: the drawn size, frames, colour and rotation.
    auto* left = new QVBoxLayout;
    left->addWidget(label(strings::kIconFramePreview, this));
    left->addWidget(framePreview_);
    left->addWidget(animate_);
    left->addWidget(rotation_);

    auto* size = new QGridLayout;
    size->addWidget(label(strings::kIconDrawnSizeLabel, this), 0, 0, 1, 3);
    size->addWidget(label(strings::kIconWidth, this), 1, 0);
    size->addWidget(widthSpin_, 1, 1);
    size->addWidget(widthRange, 1, 2);
    size->addWidget(label(strings::kIconHeight, this), 2, 0);
    size->addWidget(drawnHeight_, 2, 1);
    size->addWidget(label(strings::kIconFrames, this), 3, 0);
    size->addWidget(frameSpin_, 3, 1);
    size->addWidget(frameRange_, 3, 2);
    size->addWidget(label(strings::kIconTransparent, this), 4, 0);
    size->addWidget(colour_, 4, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(size);
    right->addWidget(rotate_);
    auto* notes = new QGridLayout;
    notes->addWidget(label(strings::kIconLargestFrameNote, this), 0, 0);
    notes->addWidget(largestFrame, 0, 1);
    notes->addWidget(label(strings::kIconFramesNote, this), 1, 0, 1, 2);
    notes->addWidget(label(strings::kIconReadableNote, this), 2, 0);
    notes->addWidget(readable, 2, 1);
    // The memory image can be as large as what can be read.
    notes->addWidget(label(strings::kIconDittoNote, this), 3, 1);
    right->addLayout(notes);
    right->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(right, 1);

    auto* memoryHead = new QHBoxLayout;
    memoryHead->addWidget(label(strings::kIconMemoryImage, this));
    memoryHead->addStretch();
    memoryHead->addWidget(label(strings::kIconMemorySizeLabel, this));
    memoryHead->addWidget(memorySize_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(load_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(memoryHead);
    // The stretch gives the memory image the extra height when the dialog is enlarged.
    layout->addWidget(memoryArea_, 1);
    layout->addLayout(buttons);

    // The range is set before the signal is connected: raising the minimum can change the spin
    // box's initial value, and that must not reach editing_ as if the user had entered it.
    widthSpin_->setRange(kMinIconDrawWidth, editing_.widthLimit());
    // The value goes through editing_ and is read back by showFields, so the controls show what
    // the editing rules made of it, along with any other field that changed.
    connect(widthSpin_, &QSpinBox::valueChanged, this, [this](int width) {
        editing_.setDrawWidth(width);
        showFields();
        framePreview_->update();
    });
    connect(frameSpin_, &QSpinBox::valueChanged, this, [this](int count) {
        editing_.setFrameCount(count);
        showFields();
        framePreview_->update();
    });
    // Nothing is redrawn, because neither painted area depends on this setting.
    connect(rotate_, &QCheckBox::toggled, this, [this](bool on) { editing_.setRotateWithHeading(on); });
    connect(colour_, &QPushButton::clicked, this, &CIconDlg::chooseColour);
    connect(load_, &QPushButton::clicked, this, &CIconDlg::chooseFile);
    connect(animate_, &QPushButton::clicked, this, &CIconDlg::runAnimationTest);
    connect(rotation_, &QPushButton::clicked, this, &CIconDlg::toggleRotationTest);
    connect(ok_, &QPushButton::clicked, this, &CIconDlg::accept);
    connect(cancel_, &QPushButton::clicked, this, &CIconDlg::reject);

    // The rotation test follows the mouse over the whole dialog, whatever control is under it, and
    // over the dialog's own ground between them.
    setMouseTracking(true);
    installEventFilter(this);
    // The search is recursive and so includes the edit fields inside the spin boxes, but it finds
    // only what exists by now; a control created later would need the same two calls. Without
    // mouse tracking, move events arrive only while a button is held.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setMouseTracking(true);
        child->installEventFilter(this);
    }
}

// Copies editing_ into the controls. The blockers last until the function returns: setting a range
// or value would otherwise emit valueChanged, whose handler writes to editing_ and calls this
// function again. Each range is set before its value, because setValue clamps to the range in
// force.
void CIconDlg::showFields() {
    const IconFields& f = editing_.fields();
    const QSignalBlocker widthBlock(widthSpin_);
    const QSignalBlocker frameBlock(frameSpin_);
    const QSignalBlocker rotateBlock(rotate_);
    widthSpin_->setRange(kMinIconDrawWidth, editing_.widthLimit());
    widthSpin_->setValue(f.drawWidth);
    // The upper bound is raised to the minimum if it would fall below it, so the range is never
    // inverted.
    frameSpin_->setRange(editing_.minimumFrames(), std::max(editing_.minimumFrames(), kMaxIconFrames));
    frameSpin_->setValue(f.frameCount);
    drawnHeight_->setText(QString::number(f.drawHeight));
    // A label's name is all a screen reader says of it: the height goes into the name.
    drawnHeight_->setAccessibleName(
        stringText(strings::kNameWithValue)
            .arg(stringText(strings::kIconDrawnHeightName), drawnHeight_->text()));
    frameRange_->setText(stringText(strings::kIconFrameRange).arg(editing_.minimumFrames()));
    memorySize_->setText(stringText(strings::kIconMemorySize).arg(f.imageWidth).arg(f.imageHeight));
    // Only a stored 1 counts as on; any other value shows the box unchecked.
    rotate_->setChecked(f.rotateWithHeading == 1);
    colour_->setIcon(swatch(f.transparentColor));
    animate_->setEnabled(!rotating_ && editing_.animates());
}

// The size comes from editing_, not from the picture, so a replaced image must be entered there
// before this is called. If no image can be made, memoryImage_ becomes null, which the paint
// functions check for. The animation starts again at the first frame.
void CIconDlg::renderMemoryImage(const Picture& picture) {
    const IconFields& f = editing_.fields();
    // A layer without a picture shows a white image of its size: a picture can still be loaded.
    if (!makeIconImage(picture, f.imageWidth, f.imageHeight, memoryImage_))
        memoryImage_ = QImage();
    frameIndex_ = 0;
}

// Painting has a side effect: outside the rotation test each call draws the current frame and
// moves on to the next, so any repaint, even one caused by uncovering the window, advances the
// animation. The paint counter also counts calls that end up drawing nothing.
void CIconDlg::paintFramePreview(QPainter& painter, const QRect& area) {
    const IconFields& f = editing_.fields();
    ++previewPaints_;
    if (rotating_) {
        if (rotated_.isNull() || f.imageHeight <= 0)
            return;
        // The turned frame is in image pixels and is brought to the drawn size by the ratio of the
        // heights, used for both directions. With an image 40 high drawn at 80 the scale is 2, and
        // a turned frame of 56 by 56 covers 112 by 112. The check above keeps a zero height out of
        // the division.
        const double scale = static_cast<double>(f.drawHeight) / f.imageHeight;
        const QSize size(static_cast<int>(rotated_.width() * scale),
                         static_cast<int>(rotated_.height() * scale));
        drawKeyed(painter, centredIn(size, area), rotated_, f.transparentColor);
        return;
    }
    const int frames = std::max(1, f.frameCount);
    // The index can lie past the end once the frame count has been lowered: at index 5 with 4
    // frames left, drawing starts over at 0.
    if (frameIndex_ >= frames)
        frameIndex_ = 0;
    shownFrame_ = frameIndex_;
    frameIndex_ = frames == 1 ? 0 : (frameIndex_ + 1) % frames;
    const int frameWidth = editing_.frameWidth();
    if (memoryImage_.isNull() || frameWidth <= 0)
        return;
    // Frames lie side by side in the memory image, so with a frame width of 30, frame 2 is cut out
    // starting at x = 60.
    const QImage frame = memoryImage_.copy(shownFrame_ * frameWidth, 0, frameWidth, f.imageHeight);
    drawKeyed(painter, centredIn(QSize(f.drawWidth, f.drawHeight), area), frame, f.transparentColor);
}

void CIconDlg::paintMemoryImage(QPainter& painter, const QRect& area) {
    if (memoryImage_.isNull())
        return;
    drawKeyed(painter, memoryImageRect(memoryImage_.size(), area), memoryImage_,
              editing_.fields().transparentColor);
}

void CIconDlg::chooseColour() {
    const QColor chosen = userChoices().colour(this, qColourOf(editing_.fields().transparentColor));
    // An invalid colour means the chooser was cancelled.
    if (!chosen.isValid())
        return;
    if (editing_.setTransparentColor(colourOf(chosen))) {
        // This flag makes editLayerIcon include the colour in its edit. The memory image needs no
        // new rendering, because the transparent colour is taken out only while drawing.
        colourChosen_ = true;
        showFields();
        update();
        framePreview_->update();
        memoryArea_->update();
    }
}

void CIconDlg::chooseFile() {
    const QString path = userChoices().openFileName(this, stringText(strings::kImageChooserTitle),
                                                    imageFileFilter(), chooserStartFolder(QString()));
    if (path.isEmpty())
        return;
    rememberChosenFile(path);
    loadImageFile(path);
}

void CIconDlg::loadImageFile(const QString& path) {
    const IconImageFile file = loadIconImageFile(path, pixelsLeft_);
    // A problem with the file's colour is reported separately and does not stop the load. Only a
    // refusal does, and it returns before anything in the dialog has changed.
    showResult(file.colourProblem, this);
    if (!file.refusal.ok()) {
        showResult(file.refusal, this);
        return;
    }
    // editing_ takes the new size first, because renderMemoryImage reads it from there. The
    // picture is kept in newPicture_ for editLayerIcon to hand over.
    editing_.replaceImage(file.loaded.size, file.transparent, static_cast<int>(file.loaded.dataSize));
    newPicture_ = file.loaded.picture;
    changed_ = true;
    renderMemoryImage(newPicture_);
    showFields();
    update();
    framePreview_->update();
    memoryArea_->update();
}

void CIconDlg::runAnimationTest() {
    frameIndex_ = 0;
    animate_->setEnabled(false);
    // Three rounds of all frames: 4 frames give 12 paints and, at 125 ms each, about 1.5 seconds.
    const int paints = editing_.fields().frameCount * 3;
    for (int i = 0; i < paints; ++i) {
        // repaint() draws at once, and each draw advances one frame. update() would only queue a
        // paint, and the steps could merge into one.
        framePreview_->repaint();
        blockingWait(kAnimationPauseMs);
    }
    animate_->setEnabled(editing_.animates());
}

void CIconDlg::toggleRotationTest() {
    rotating_ = !rotating_;
    // These controls change the fields or the image that the turned frame is made from, so they
    // are locked while the test runs.
    for (QWidget* control : std::initializer_list<QWidget*>{rotate_, widthSpin_, frameSpin_, colour_, load_})
        control->setEnabled(!rotating_);
    animate_->setEnabled(!rotating_ && editing_.animates());
    rotated_ = QImage();
    // Until the mouse moves there is no direction to follow, so the test starts with a point 100
    // pixels above the preview's centre.
    if (rotating_)
        turnTowards(framePreview_->geometry().center() + QPoint(0, -100));
    framePreview_->update();
}

// Takes a point in dialog coordinates, the same system as the preview's geometry, so the angle is
// measured from the preview's centre. Each turn starts from the first frame in memoryImage_ and
// not from the last turned picture, so repeated turning does not add up losses.
void CIconDlg::turnTowards(QPoint dialogPoint) {
    const IconFields& f = editing_.fields();
    const double theta = angleBetween(framePreview_->geometry().center(), dialogPoint);
    rotated_ =
        rotateImage(memoryImage_, 0, editing_.frameWidth(), f.imageHeight, theta, rgbOf(f.transparentColor));
    framePreview_->repaint();
}

bool CIconDlg::eventFilter(QObject* watched, QEvent* event) {
    if (rotating_ && event->type() == QEvent::MouseMove) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* move = static_cast<QMouseEvent*>(event);
        // The event's position is relative to the widget under the mouse and has to be converted
        // to the dialog's coordinates. The event is then passed on, so the controls still react to
        // it.
        if (widget)
            turnTowards(widget->mapTo(this, move->position().toPoint()));
    }
    return QDialog::eventFilter(watched, event);
}

void CIconDlg::accept() {
    // Numbers typed but not yet committed count, as they would once their edits were left. Both are
    // read before either is applied: applying one shows every field again, and the other's typing
    // with it.
    const int widthShown = widthSpin_->value();
    const int framesShown = frameSpin_->value();
    {
        // interpretText commits the typed text and would emit valueChanged. Its handler calls
        // showFields, which would overwrite the other field's pending text, so both signals are
        // held back and the values are applied by hand below.
        const QSignalBlocker widthBlock(widthSpin_);
        const QSignalBlocker frameBlock(frameSpin_);
        widthSpin_->interpretText();
        frameSpin_->interpretText();
    }
    // A field is applied only if committing changed it. With 4 shown and 6 typed, value() gives 4
    // before interpretText and 6 after it, so 6 is stored.
    if (frameSpin_->value() != framesShown)
        editing_.setFrameCount(frameSpin_->value());
    if (widthSpin_->value() != widthShown)
        editing_.setDrawWidth(widthSpin_->value());
    QDialog::accept();
}

bool editLayerIcon(wl::ReplayDocument& document, int layer, QWidget* owner) {
    const wl::ReplayState& state = document.state();
    // An index outside the document's layers ends here, before it is used to access the layer
    // arrays.
    if (layer < 0 || layer >= state.layerCount)
        return false;
    const wl::LayerRecord& record = state.layers[static_cast<std::size_t>(layer)];
    if (record.imageWidth > kMaxIconImageWidth || record.imageHeight > kMaxIconImageHeight) {
        showResult(iconImageSizeRefusal(QSize(record.imageWidth, record.imageHeight)), owner);
        return false;
    }
    CIconDlg dialog(iconFieldsOf(record), state.layerPictures[static_cast<std::size_t>(layer)],
                    fromCp932Field(record.name, sizeof record.name), document.picturePixelsLeftFor(layer),
                    owner);
    if (modalDialogs().exec(dialog) != QDialog::Accepted)
        return false;
    // The fields belong to the dialog, which lives until this function returns, so the reference
    // stays valid while the edit is filled.
    const IconFields& f = dialog.fields();
    wl::ReplayDocument::LayerIconEdit edit;
    edit.frameCount = f.frameCount;
    edit.rotateWithHeading = f.rotateWithHeading;
    edit.drawWidth = f.drawWidth;
    edit.drawHeight = f.drawHeight;
    // The colour is set only if it was chosen, so otherwise the edit carries none of its own. When
    // an image was loaded as well, both parts take the same final colour from f, whichever came
    // first.
    if (dialog.colourChosen())
        edit.transparentColor = f.transparentColor;
    if (dialog.changed())
        edit.replacement =
            wl::ReplayDocument::IconReplacement{dialog.newPicture(), f.transparentColor, f.dataSize};
    showResult(document.editLayerIcon(layer, edit), owner);
    return true;
}

} // namespace wl::ui
