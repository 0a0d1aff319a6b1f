/*
 * Shows five centred lines in a frameless popup of fixed size, filled from a Snapshot. The
 * constructor does all the work in a set order: the texts decide the width, the font and layout
 * units decide the height, and the final size decides the position above the bar. The values end
 * up as label texts, so later changes in the replay do not reach an open popup. Releasing the left
 * button closes it through reject.
 */
#include "ui/underbar/info_dialog.h"

#include "text/string_table.h"
#include "ui/base/dialog_units.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace wl::ui {

namespace {

// The labels are named 1050 to 1054 from this base, and controlText subtracts it again to find the
// index.
constexpr int kFirstControl = 1050;
// Dialog-unit layout: 112 x 64 units, five lines 8 units high starting at y = 4, 12 units apart.
constexpr int kWidthUnits = 112;
constexpr int kHeightUnits = 64;
constexpr int kLineUnits = 8;
constexpr int kFirstLineUnits = 4;
constexpr int kLineStepUnits = 12;

} // namespace

CInfoDlg::CInfoDlg(const Snapshot& s, int buttonLeft, const QRect& barRect, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("CInfoDlg"));
    setModal(true);
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPointSize(10);
    setFont(font);
    // The thin border of the popup.
    setStyleSheet(QStringLiteral("CInfoDlg { border: 1px solid #606060; background: palette(window); }"));
    setAttribute(Qt::WA_StyledBackground, true);

    const QFontMetrics metrics(font);
    const DialogUnits du(font);
    const auto ux = [&du](int units) { return du.x(units); };
    const auto uy = [&du](int units) { return du.y(units); };
    // Japanese lines are wider than the Latin average: never let a line be cut.
    QStringList texts(5);
    // The frame numbers are zero-based and shown from 1, so frame 0 reads as 1; the counts are
    // shown unchanged. Without data only the middle of the five lines has text.
    if (s.loaded) {
        texts[0] = wl::stringText(wl::strings::kInfoTotalFrames).arg(s.totalFrames);
        texts[1] = wl::stringText(wl::strings::kInfoShownFrame).arg(s.shownFrame + 1);
        texts[2] =
            wl::stringText(wl::strings::kInfoSecondsPerFrame).arg(double(s.secondsPerFrame), 0, 'f', 2);
        texts[3] = wl::stringText(wl::strings::kInfoMaxIconCount).arg(s.maxIconCount);
        texts[4] = wl::stringText(wl::strings::kInfoMaxIconFrame).arg(s.maxIconFrame + 1);
    } else {
        texts[2] = wl::stringText(wl::strings::kInfoNotLoaded);
    }
    // The layout width is a minimum; a longer text widens the popup to its own width plus 12
    // pixels.
    int width = ux(kWidthUnits);
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text) + 12);
    const int lineHeight = std::max(uy(kLineUnits), metrics.height());
    // In units the second term is 2 * 4 + 4 * 12 + 8 = 64, the same as the nominal height. It wins
    // when the font needs more than 8 units for a line, so the last label still fits.
    const int height =
        std::max(uy(kHeightUnits), uy(kFirstLineUnits) * 2 + 4 * uy(kLineStepUnits) + lineHeight);
    setFixedSize(width, height);

    const QString tip = wl::stringText(wl::strings::kInfoCloseTip);
    setToolTip(tip);
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(texts[i], this);
        label->setObjectName(QString::number(kFirstControl + i));
        label->setAlignment(Qt::AlignCenter);
        // The whole offset is converted at once, so rounding does not add up from line to line;
        // the fifth line starts at 4 + 4 * 12 = 52 units.
        label->setGeometry(0, uy(kFirstLineUnits + i * kLineStepUnits), width, lineHeight);
        // Clicks and hovering belong to the popup, so that its tooltip and closing work everywhere.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_[i] = label;
    }
    // Needs the final size(), so it must follow setFixedSize.
    move(popupPosition(size(), buttonLeft, barRect));
}

QString CInfoDlg::controlText(int id) const {
    const int index = id - kFirstControl;
    return index >= 0 && index < 5 ? labels_[index]->text() : QString();
}

QPoint CInfoDlg::popupPosition(QSize size, int buttonLeft, const QRect& barRect) {
    // With the bar's top at 900 and a height of 100, y is 799 and the last row is 898, which
    // leaves row 899 free between popup and bar.
    return {buttonLeft, barRect.top() - size.height() - 1};
}

void CInfoDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        reject();
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

} // namespace wl::ui
