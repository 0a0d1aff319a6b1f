/*
 * Shows the picture of one slip in a modal window and refits it whenever the window is resized.
 * The constructor picks the opening size and the picture area, resizeEvent keeps that area equal
 * to the client area, and paintEvent draws into it and remembers where the picture landed. That
 * remembered rectangle feeds the accessible description. The replay state is held by reference, so
 * it must outlive the dialog.
 */
#include "ui/tools/preview_dialog.h"

#include "replay/fitted_slip_picture.h"
#include "text/string_table.h"

#include <QGuiApplication>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

namespace wl::ui {
namespace {

// Room around the picture when the window opens, and the smallest opening size.
constexpr int kOpeningMargin = 16;
constexpr QSize kSmallestOpening(240, 180);

// Null for an index outside the slip count or the vector; callers then paint without a frame
// colour or open at the smallest size.
const wl::SlipRecord* slipRecord(const wl::ReplayState& state, int slip) {
    if (slip < 0 || slip >= state.slipCount || static_cast<std::size_t>(slip) >= state.slips.size())
        return nullptr;
    return &state.slips[static_cast<std::size_t>(slip)];
}

// The slip's size with room around it, within most of the screen: larger pictures open scaled down.
QSize openingSize(const wl::ReplayState& state, int slip) {
    QSize size = kSmallestOpening;
    // A 400 x 100 slip asks for 432 x 132 with its margins and opens at 432 x 180, since each
    // dimension is raised to the minimum separately.
    if (const wl::SlipRecord* record = slipRecord(state, slip))
        size = size.expandedTo(wl::slipPictureSize(*record) + QSize(2 * kOpeningMargin, 2 * kOpeningMargin));
    // Applied last, so the screen limit wins even over the smallest opening: 1920 x 1000 of
    // available space allows at most 1536 x 800.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 4 / 5);
    return size;
}

} // namespace

CPreviewDlg::CPreviewDlg(const wl::ReplayState& state, int slipIndex, QWidget* parent)
    : QDialog(parent), state_(state), slipIndex_(slipIndex) {
    setObjectName(QStringLiteral("CPreviewDlg"));
    setWindowTitle(wl::stringText(wl::strings::kPreviewTitle));
    setAccessibleName(windowTitle());
    setModal(true);
    setSizeGripEnabled(true);

    // The dialog paints the picture; the control only marks its area for layout and accessibility.
    picture_ = new QWidget(this);
    picture_->setObjectName(QString::number(kIdcPicture));
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture_->setAccessibleName(wl::stringText(wl::strings::kPreviewPictureName));
    describePicture();

    resize(openingSize(state, slipIndex));
    // A hidden window gets its resize event only when it is shown, so the area is set here for
    // callers that ask earlier.
    pictureArea_ = rect();
    picture_->setGeometry(pictureArea_);
}

void CPreviewDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    pictureArea_ = QRect(QPoint(0, 0), event->size());
    picture_->setGeometry(pictureArea_);
    update();
}

void CPreviewDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    const wl::SlipRecord* slip = slipRecord(state_, slipIndex_);
    const QRect drawn =
        wl::drawFittedSlipPicture(painter, state_, slipIndex_, pictureArea_,
                                  slip ? std::optional(slip->style.frameColor) : std::nullopt);
    // The description depends on the drawn size, so it is rewritten only when the rectangle moved
    // or changed.
    if (drawn != lastPictureRect_) {
        lastPictureRect_ = drawn;
        describePicture();
    }
}

void CPreviewDlg::describePicture() {
    // The pictures have their own vector, so its length is checked apart from the slip's index. A
    // picture that has not been drawn yet gets an empty description.
    const bool hasPicture = slipRecord(state_, slipIndex_) &&
                            static_cast<std::size_t>(slipIndex_) < state_.slipPictures.size() &&
                            state_.slipPictures[static_cast<std::size_t>(slipIndex_)].hasImage();
    QString description;
    if (!hasPicture)
        description = wl::stringText(wl::strings::kPreviewNoPicture);
    else if (!lastPictureRect_.isEmpty())
        description = wl::stringText(wl::strings::kPreviewPictureSize)
                          .arg(lastPictureRect_.width())
                          .arg(lastPictureRect_.height());
    picture_->setAccessibleDescription(description);
}

} // namespace wl::ui
