#include "ui/frame/my_ribbon_bar.h"

#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/command_ids.h"
#include "ui/base/ribbon_images.h"
#include "ui/frame/command_table.h"
#include "ui/frame/ribbon_overflow.h"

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

// Screen readers and automation name an element by its prompt's title (the tooltip's bold line) and
// describe it by the prompt's description: the tooltip itself is markup for the eye.
void nameForAutomation(QWidget* widget, const QString& name, const QString& description) {
    // An empty name is skipped, so the widget keeps whatever accessible name it already has.
    if (!name.isEmpty())
        widget->setAccessibleName(name);
    // A prompt without a description repeats its name here.
    widget->setAccessibleDescription(description.isEmpty() ? name : description);
}

void nameAfterPrompt(QWidget* widget, int promptId) {
    nameForAutomation(widget, promptTitle(promptId), promptDescription(promptId));
}

constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kEditWidth = 150;
constexpr int kEditFrame = 12; // the field's frame and text margins, both sides

// Wide enough for the names the program itself puts in the fields, in whatever font the desktop
// gives: a larger one would cut "前再現ファイル未セット" short.
int editWidth(const QFontMetrics& metrics) {
    int widest = 0;
    for (int id : {strings::kPreviousFileNotSet, strings::kNextFileNotSet, msg::kTimeSeriesFileNotSet})
        widest = std::max(widest, metrics.horizontalAdvance(stringText(id)));
    return std::max(kEditWidth, widest + kEditFrame);
}
constexpr int kQuickRowHeight = 24;
constexpr int kGroupSpacing = 8;

// The dark scheme of the bar; the drop-down menus keep the desktop's own look. The bar paints its
// own dark background whatever the desktop's palette: every state of its controls carries the text
// colour that reads on the background of that state (light on the dark bar, dark on the amber of a
// hovered, pressed or checked button and on the light path fields). The bar is matched by its object
// name: a class selector would need the namespaced class name.
const char* const kRibbonStyle = R"(
#ribbonBar QToolButton { background: transparent; border: 1px solid transparent; border-radius: 3px;
                         color: #f0f0f0; padding: 2px; }
#ribbonBar QToolButton:hover { border-color: #d9a441; background: qlineargradient(x1:0,y1:0,x2:0,y2:1,
                         stop:0 #fbe7a6, stop:1 #e9b74d); color: #202020; }
#ribbonBar QToolButton:pressed, #ribbonBar QToolButton:checked { background: #e39a2e; color: #202020; }
#ribbonBar QToolButton:disabled { color: #9a9a9a; }
#ribbonBar QToolButton#appButton { border-radius: 22px; border: 1px solid #0b0b0b;
                         background: qradialgradient(cx:0.5,cy:0.4,radius:0.7,stop:0 #6a6a6a,stop:1 #1a1a1a); }
#ribbonBar QToolButton#appButton:hover { border-color: #d9a441; }
#ribbonBar QToolButton::menu-button { border-left: 1px solid #555; width: 14px; }
#ribbonBar QLineEdit { background: #fafafa; color: #202020; border: 1px solid #777;
                       border-radius: 2px; padding: 1px 3px; }
#ribbonBar QLineEdit:disabled { background: #e8e8e8; color: #303030; }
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
    nameForAutomation(appButton_, wl::stringText(wl::strings::kAppTitle),
                      wl::stringText(wl::strings::kRibbonAppButtonDescription));
    appMenu_ = new QMenu(appButton_);
    appMenu_->setObjectName(QStringLiteral("applicationMenu"));
    appMenu_->setToolTipsVisible(true);
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS})
        appMenu_->addAction(actionFor_(id));
    appMenu_->addSeparator();
    appMenu_->addAction(actionFor_(ID_GPS_IMPORT));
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

    // Command row: groups that are shown while they fit, then the overflow button.
    commandRow_ = new QHBoxLayout;
    commandRow_->setContentsMargins(0, 0, 0, 0);
    commandRow_->setSpacing(kGroupSpacing);

    QToolButton* shutter = makeButton(actionFor_(ID_SHUTTER), kLargeIcon);
    captureArrow_ = new QToolButton(content_);
    captureArrow_->setObjectName(QStringLiteral("captureArrow"));
    captureArrow_->setArrowType(Qt::DownArrow);
    captureArrow_->setAutoRaise(true);
    captureArrow_->setFocusPolicy(Qt::TabFocus);
    captureArrow_->setFixedWidth(14);
    captureArrow_->setPopupMode(QToolButton::InstantPopup);
    captureArrow_->setToolTip(shutter->toolTip());
    // Told apart from the shutter by what it opens.
    nameAfterPrompt(captureArrow_, wl::strings::kRibbonCaptureMenuPrompt);
    captureMenu_ = new QMenu(captureArrow_);
    captureMenu_->setObjectName(QStringLiteral("captureMenu"));
    captureMenu_->setToolTipsVisible(true);
    captureMenu_->addAction(actionFor_(ID_CAMERA_ALL));
    captureMenu_->addAction(actionFor_(ID_CAMERA_FOLDER));
    captureMenu_->addAction(actionFor_(ID_FOLDER_OPEN));
    captureMenu_->addAction(actionFor_(ID_VIDEO_SAVE));
    captureMenu_->addSeparator();
    captureMenu_->addAction(actionFor_(ID_CAMERA_TIME));
    captureMenu_->addAction(actionFor_(ID_CAMERA_MES));
    captureArrow_->setMenu(captureMenu_);
    connect(captureMenu_, &QMenu::aboutToShow, this, &CMyRibbonBar::aboutToShowMenu);
    addGroup({shutter, captureArrow_}, 0,
             {ID_SHUTTER, ID_CAMERA_ALL, ID_CAMERA_FOLDER, ID_FOLDER_OPEN, ID_VIDEO_SAVE, 0, ID_CAMERA_TIME,
              ID_CAMERA_MES});

    // Path fields, each with the folder button that sets it.
    const int pairs[3][2] = {{ID_EDIT2, ID_BEFORE_FILE}, {ID_EDIT1, ID_FILE_SET}, {ID_EDIT3, ID_NEXT_FILE}};
    for (const auto& pair : pairs)
        addGroup({makeEdit(pair[0]), makeButton(actionFor_(pair[1]), 20)}, pair[0], {pair[1]});
    for (int id : {ID_LIST_DSP, ID_ROUTE_DSP, ID_CHUUYA_SET, ID_CHANGE_ICON, ID_HELP_DSP})
        addGroup({makeButton(actionFor_(id), kLargeIcon)}, 0, {id});

    overflowButton_ = new QToolButton(content_);
    overflowButton_->setObjectName(QStringLiteral("overflowButton"));
    overflowButton_->setText(QStringLiteral("»"));
    overflowButton_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    overflowButton_->setAutoRaise(true);
    overflowButton_->setFocusPolicy(Qt::TabFocus);
    overflowButton_->setPopupMode(QToolButton::InstantPopup);
    overflowButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    overflowButton_->setToolTip(commandToolTip(wl::strings::kRibbonOverflowPrompt));
    nameAfterPrompt(overflowButton_, wl::strings::kRibbonOverflowPrompt);
    overflowMenu_ = new QMenu(overflowButton_);
    overflowMenu_->setObjectName(QStringLiteral("overflowMenu"));
    overflowMenu_->setToolTipsVisible(true);
    overflowButton_->setMenu(overflowMenu_);
    connect(overflowMenu_, &QMenu::aboutToShow, this, &CMyRibbonBar::fillOverflowMenu);
    overflowButton_->hide();
    commandRow_->addWidget(overflowButton_);
    commandRow_->addStretch(1);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(3);
    right->addLayout(quickRow);
    right->addLayout(commandRow_);

    outer_ = new QHBoxLayout(content_);
    auto* outer = outer_;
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
    // Reached with Tab, as every control is; a click leaves the focus in the replay area.
    button->setFocusPolicy(Qt::TabFocus);
    const int id = action->data().toInt();
    button->setObjectName(QStringLiteral("button_%1").arg(id));
    nameAfterPrompt(button, id);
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
    edit->setFixedWidth(editWidth(edit->fontMetrics()));
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setToolTip(commandToolTip(id));
    nameAfterPrompt(edit, id);
    edits_.insert(id, edit);
    return edit;
}

QLineEdit* CMyRibbonBar::editElement(int id) const {
    return edits_.value(id, nullptr);
}

QToolButton* CMyRibbonBar::commandButton(int id) const {
    return buttons_.value(id, nullptr);
}

// Replaces the whole list: the old entries are taken out of the menu before the new ones are
// numbered from 1 in the order given.
void CMyRibbonBar::setRecentFiles(const QStringList& paths) {
    for (QAction* action : std::as_const(recentActions_)) {
        appMenu_->removeAction(action);
        // Deletion waits for the event loop, so this method can be called from a slot that is
        // still running on the triggered signal of one of these actions.
        action->deleteLater();
    }
    recentActions_.clear();
    int number = 1;
    for (const QString& path : paths) {
        // The ampersand makes the digit after it the access key: a first path "/docs/run.txt"
        // reads "&1 run.txt". A tenth entry starts with "&10", so its key is 1 again.
        auto* action =
            new QAction(QStringLiteral("&%1 %2").arg(number++).arg(QFileInfo(path).fileName()), appMenu_);
        action->setToolTip(path);
        action->setData(path);
        // The lambda holds its own copy of the path, because the loop's reference is gone by the
        // time the entry is chosen.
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
    // The height is still that of the content, so only the width can shrink.
    return QSize(0, content_->sizeHint().height());
}

// Moves the widgets into one wrapper, so that hiding the wrapper hides them together. Groups are
// appended to the layout and to groups_ in the same order, which fitCommandRow relies on.
void CMyRibbonBar::addGroup(const QList<QWidget*>& widgets, int pathField, const QList<int>& commands) {
    auto* group = new QWidget(content_);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    // A path field stands one pixel from its folder button, while the two halves of the capture
    // button touch.
    layout->setSpacing(widgets.size() == 2 && pathField ? 1 : 0);
    for (QWidget* widget : widgets) {
        widget->setParent(group);
        layout->addWidget(widget);
    }
    commandRow_->addWidget(group);
    groups_.append(Group{group, pathField, commands});
}

int CMyRibbonBar::shownGroupCount() const {
    int count = 0;
    for (const Group& group : groups_)
        count += group.widget->isVisibleTo(content_) ? 1 : 0;
    return count;
}

void CMyRibbonBar::fitCommandRow() {
    // The row starts after the application button; the bar's right margin stays free.
    const QMargins margins = outer_->contentsMargins();
    // With margins of 4 on both sides, a 46 pixel application button and a spacing of 8, a bar 400
    // wide leaves 400 - 4 - 46 - 8 - 4 = 338 for the row.
    const int available =
        width() - margins.left() - appButton_->width() - outer_->spacing() - margins.right();
    QList<int> widths;
    // Size hints and not current widths, since a hidden group has to be measured too in order to
    // come back when the bar grows.
    for (const Group& group : groups_)
        widths.append(group.widget->sizeHint().width());
    const int shown =
        fittingGroupCount(widths, commandRow_->spacing(), available, overflowButton_->sizeHint().width());
    // The shown groups are always the leading ones, never a selection with gaps.
    for (int i = 0; i < groups_.size(); ++i)
        groups_[i].widget->setVisible(i < shown);
    overflowButton_->setVisible(shown < groups_.size());
}

void CMyRibbonBar::fillOverflowMenu() {
    // Comes first, so that listeners can bring the actions up to date before they are listed.
    emit aboutToShowMenu();
    // Deletes the separators and name lines the menu owns; actions that belong to another owner
    // are just taken out.
    overflowMenu_->clear();
    bool first = true;
    for (const Group& group : std::as_const(groups_)) {
        if (group.widget->isVisibleTo(content_))
            continue;
        // A separator goes before a group of several lines, but not before a single command. With
        // the last two path groups and all the single buttons hidden, the one separator stands
        // before the second path group.
        if (!first && (group.pathField || group.commands.size() > 1))
            overflowMenu_->addSeparator();
        first = false;
        if (group.pathField) {
            // The path field itself: the name it shows, as a line that cannot be chosen.
            QAction* shown = overflowMenu_->addAction(edits_.value(group.pathField)->text());
            shown->setEnabled(false);
        }
        for (int id : group.commands) {
            if (id == 0)
                overflowMenu_->addSeparator();
            else
                overflowMenu_->addAction(actionFor_(id));
        }
    }
}

void CMyRibbonBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Has to run before the geometry is set, because hiding groups changes the width that content_
    // asks for.
    fitCommandRow();
    // A bar 60 wide whose content needs 90 gives content_ 90, and the bar clips the last 30.
    content_->setGeometry(0, 0, std::max(width(), content_->sizeHint().width()), height());
}

void CMyRibbonBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int quick = kQuickRowHeight + 2;
    // The upper gradient ends where the lower one begins, at y = 26; the two lines are drawn after
    // both fills, which would otherwise cover them.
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
