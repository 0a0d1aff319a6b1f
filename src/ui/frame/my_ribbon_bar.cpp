#include "ui/frame/my_ribbon_bar.h"

#include "text/string_table.h"
#include "ui/frame/command_ids.h"
#include "ui/frame/command_table.h"
#include "ui/frame/ribbon_images.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace wl::ui {

using namespace wl::ui::cmd;

namespace {

// Elements without a caption are named for screen readers and automation by their tooltip's title
// (the bold first line); the tooltip itself describes them, as for every element.
void nameAfterToolTip(QWidget* widget) {
    const QString tip = widget->toolTip();
    const int open = tip.indexOf(QLatin1String("<b>"));
    const int close = tip.indexOf(QLatin1String("</b>"));
    if (open >= 0 && close > open)
        widget->setAccessibleName(tip.mid(open + 3, close - open - 3));
}

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kEditWidth = 150;
constexpr int kQuickRowHeight = 24;

// The dark scheme of the bar; the drop-down menus keep the desktop's own look.
const char* const kRibbonStyle = R"(
CMyRibbonBar QToolButton { background: transparent; border: 1px solid transparent; border-radius: 3px;
                           color: #f0f0f0; padding: 2px; }
CMyRibbonBar QToolButton:hover { border-color: #d9a441; background: qlineargradient(x1:0,y1:0,x2:0,y2:1,
                           stop:0 #fbe7a6, stop:1 #e9b74d); }
CMyRibbonBar QToolButton:pressed, CMyRibbonBar QToolButton:checked { background: #e39a2e; }
CMyRibbonBar QToolButton:disabled { color: #8a8a8a; }
CMyRibbonBar QToolButton#appButton { border-radius: 22px; border: 1px solid #0b0b0b;
                           background: qradialgradient(cx:0.5,cy:0.4,radius:0.7,stop:0 #6a6a6a,stop:1 #1a1a1a); }
CMyRibbonBar QToolButton#appButton:hover { border-color: #d9a441; }
CMyRibbonBar QToolButton::menu-button { border-left: 1px solid #555; width: 14px; }
CMyRibbonBar QLineEdit { background: #fafafa; color: #202020; border: 1px solid #777;
                         border-radius: 2px; padding: 1px 3px; }
CMyRibbonBar QLineEdit:disabled { background: #e8e8e8; color: #303030; }
)";

} // namespace

CMyRibbonBar::CMyRibbonBar(std::function<QAction*(int)> actionFor, QWidget* parent)
    : QWidget(parent), actionFor_(std::move(actionFor)) {
    setObjectName(QStringLiteral("ribbonBar"));
    setAttribute(Qt::WA_StyledBackground, false);
    setStyleSheet(QString::fromLatin1(kRibbonStyle));
    setAutoFillBackground(false);
    // The content keeps its natural width; a narrower bar cuts it off on the right instead of
    // squeezing the fields over each other.
    content_ = new QWidget(this);

    // Application button and its menu.
    appButton_ = new QToolButton(content_);
    appButton_->setObjectName(QStringLiteral("appButton"));
    appButton_->setIcon(ribbonIcon(RibbonImage::Application));
    appButton_->setIconSize(QSize(34, 34));
    appButton_->setFixedSize(46, 46);
    appButton_->setPopupMode(QToolButton::InstantPopup);
    appButton_->setToolTip(QStringLiteral("<b>%1</b>").arg(wl::stringText(wl::strings::kAppTitle)));
    nameAfterToolTip(appButton_);
    appMenu_ = new QMenu(appButton_);
    appMenu_->setObjectName(QStringLiteral("applicationMenu"));
    appMenu_->setToolTipsVisible(true);
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS})
        appMenu_->addAction(actionFor_(id));
    appMenu_->addSeparator();
    appMenu_->addAction(actionFor_(ID_KAN_SET));
    recentSection_ = appMenu_->addSection(wl::stringText(wl::strings::kRecentDocuments));
    recentEnd_ = appMenu_->addSeparator();
    appMenu_->addAction(actionFor_(ID_APP_ABOUT));
    appMenu_->addAction(actionFor_(ID_APP_EXIT));
    appMenu_->setMinimumWidth(300);
    appButton_->setMenu(appMenu_);
    connect(appMenu_, &QMenu::aboutToShow, this, &CMyRibbonBar::aboutToShowMenu);

    // Quick-access row.
    auto* quickRow = new QHBoxLayout;
    quickRow->setContentsMargins(0, 0, 0, 0);
    quickRow->setSpacing(1);
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT_DIRECT}) {
        QToolButton* button = makeButton(actionFor_(id), kSmallIcon);
        button->setObjectName(QStringLiteral("quick_%1").arg(id));
        button->setFixedSize(kQuickRowHeight - 2, kQuickRowHeight - 2);
        quickRow->addWidget(button);
    }
    quickRow->addStretch(1);

    // Command row.
    auto* commandRow = new QHBoxLayout;
    commandRow->setContentsMargins(0, 0, 0, 0);
    commandRow->setSpacing(4);

    QToolButton* shutter = makeButton(actionFor_(ID_SHUTTER), kLargeIcon);
    captureArrow_ = new QToolButton(content_);
    captureArrow_->setObjectName(QStringLiteral("captureArrow"));
    captureArrow_->setArrowType(Qt::DownArrow);
    captureArrow_->setAutoRaise(true);
    captureArrow_->setFocusPolicy(Qt::NoFocus);
    captureArrow_->setFixedWidth(14);
    captureArrow_->setPopupMode(QToolButton::InstantPopup);
    captureArrow_->setToolTip(shutter->toolTip());
    nameAfterToolTip(captureArrow_);
    captureMenu_ = new QMenu(captureArrow_);
    captureMenu_->setObjectName(QStringLiteral("captureMenu"));
    captureMenu_->setToolTipsVisible(true);
    captureMenu_->addAction(actionFor_(ID_CAMERA_ALL));
    captureMenu_->addAction(actionFor_(ID_CAMERA_FOLDER));
    captureMenu_->addAction(actionFor_(ID_FOLDER_OPEN));
    captureMenu_->addSeparator();
    captureMenu_->addAction(actionFor_(ID_CAMERA_TIME));
    captureMenu_->addAction(actionFor_(ID_CAMERA_MES));
    captureArrow_->setMenu(captureMenu_);
    connect(captureMenu_, &QMenu::aboutToShow, this, &CMyRibbonBar::aboutToShowMenu);
    auto* split = new QHBoxLayout;
    split->setSpacing(0);
    split->addWidget(shutter);
    split->addWidget(captureArrow_);
    commandRow->addLayout(split);
    commandRow->addSpacing(6);

    // Path fields, each with the folder button that sets it.
    const int pairs[3][2] = {{ID_EDIT2, ID_BEFORE_FILE}, {ID_EDIT1, ID_FILE_SET}, {ID_EDIT3, ID_NEXT_FILE}};
    for (const auto& pair : pairs) {
        auto* group = new QHBoxLayout;
        group->setSpacing(1);
        group->addWidget(makeEdit(pair[0]));
        QToolButton* folder = makeButton(actionFor_(pair[1]), 20);
        group->addWidget(folder);
        commandRow->addLayout(group);
        commandRow->addSpacing(4);
    }
    commandRow->addSpacing(4);
    for (int id : {ID_LIST_DSP, ID_ROUTE_DSP, ID_CHUUYA_SET, ID_CHANGE_ICON, ID_HELP_DSP})
        commandRow->addWidget(makeButton(actionFor_(id), kLargeIcon));
    commandRow->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(3);
    right->addLayout(quickRow);
    right->addLayout(commandRow);

    auto* outer = new QHBoxLayout(content_);
    outer->setContentsMargins(4, 2, 4, 4);
    outer->setSpacing(8);
    outer->addWidget(appButton_, 0, Qt::AlignTop);
    outer->addLayout(right, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QToolButton* CMyRibbonBar::makeButton(QAction* action, int iconSize) {
    auto* button = new QToolButton(content_);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    const int id = action->data().toInt();
    button->setObjectName(QStringLiteral("button_%1").arg(id));
    if (!buttons_.contains(id))
        buttons_.insert(id, button);
    return button;
}

QLineEdit* CMyRibbonBar::makeEdit(int id) {
    auto* edit = new QLineEdit(content_);
    edit->setObjectName(QStringLiteral("edit_%1").arg(id));
    edit->setReadOnly(true);
    // No command is bound to the path fields: they only show names and are never available.
    edit->setEnabled(false);
    edit->setFixedWidth(kEditWidth);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setToolTip(commandToolTip(id));
    nameAfterToolTip(edit);
    edits_.insert(id, edit);
    return edit;
}

QLineEdit* CMyRibbonBar::editElement(int id) const {
    return edits_.value(id, nullptr);
}

QToolButton* CMyRibbonBar::commandButton(int id) const {
    return buttons_.value(id, nullptr);
}

void CMyRibbonBar::setRecentFiles(const QStringList& paths) {
    for (QAction* action : std::as_const(recentActions_)) {
        appMenu_->removeAction(action);
        action->deleteLater();
    }
    recentActions_.clear();
    int number = 1;
    for (const QString& path : paths) {
        auto* action =
            new QAction(QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(path).fileName()), appMenu_);
        action->setToolTip(path);
        action->setData(path);
        connect(action, &QAction::triggered, this, [this, path] { emit recentChosen(path); });
        appMenu_->insertAction(recentEnd_, action);
        recentActions_.append(action);
    }
}

QSize CMyRibbonBar::sizeHint() const {
    return content_->sizeHint();
}

// The frame may be as narrow as 400 pixels: the bar never asks for more width than nothing.
QSize CMyRibbonBar::minimumSizeHint() const {
    return QSize(0, content_->sizeHint().height());
}

void CMyRibbonBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    content_->setGeometry(0, 0, std::max(width(), content_->sizeHint().width()), height());
}

void CMyRibbonBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int quick = kQuickRowHeight + 2;
    QLinearGradient top(0, 0, 0, quick);
    top.setColorAt(0, QColor(70, 70, 72));
    top.setColorAt(1, QColor(38, 38, 40));
    p.fillRect(QRect(0, 0, width(), quick), top);
    QLinearGradient body(0, quick, 0, height());
    body.setColorAt(0, QColor(88, 88, 92));
    body.setColorAt(0.45, QColor(60, 60, 64));
    body.setColorAt(1, QColor(30, 30, 32));
    p.fillRect(QRect(0, quick, width(), height() - quick), body);
    p.setPen(QColor(15, 15, 15));
    p.drawLine(0, height() - 1, width(), height() - 1);
    p.setPen(QColor(120, 120, 125));
    p.drawLine(0, quick, width(), quick);
}

} // namespace wl::ui
