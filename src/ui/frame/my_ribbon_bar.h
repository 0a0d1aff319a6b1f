#pragma once
// The ribbon-like bar at the top of the main frame: the application button with its menu, the
// quick-access row, and one command row (capture split button, the three read-only path fields with
// their folder buttons, and the display and tool buttons). It only shows the frame's command actions;
// every decision about commands stays with the frame.
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;

namespace wl::ui {

class CMyRibbonBar : public QWidget {
    Q_OBJECT
public:
    // actionFor returns the frame's action of a command id.
    CMyRibbonBar(std::function<QAction*(int)> actionFor, QWidget* parent = nullptr);

    // The read-only path fields 32775, 32812 and 32813; nullptr for another id.
    QLineEdit* editElement(int id) const;
    // The button that carries a command (the quick-access buttons excluded); nullptr when none.
    QToolButton* commandButton(int id) const;
    QToolButton* applicationButton() const { return appButton_; }
    QMenu* applicationMenu() const { return appMenu_; }
    QMenu* captureMenu() const { return captureMenu_; }
    // The arrow half of the capture split button: it opens the drop-down even while capturing itself
    // is unavailable, because the drop-down holds commands that are always available.
    QToolButton* captureArrow() const { return captureArrow_; }

    // Lists the recently used documents in the application menu; triggering one emits recentChosen.
    void setRecentFiles(const QStringList& paths);

    // The overflow button ("»") and its menu of the commands that do not fit the bar's width.
    QToolButton* overflowButton() const { return overflowButton_; }
    QMenu* overflowMenu() const { return overflowMenu_; }
    // How many groups of the command row are shown; the others are in the overflow menu.
    int shownGroupCount() const;
    // Fills the overflow menu with the commands of the groups that are not shown (done before it opens).
    void fillOverflowMenu();

    // The bar may be squeezed with the frame down to nothing: what does not fit goes into the overflow
    // menu.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void recentChosen(const QString& path);
    // Emitted before the application menu or the capture drop-down opens, so availability is fresh.
    void aboutToShowMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* makeButton(QAction* action, int iconSize);
    QLineEdit* makeEdit(int id);
    // A group of the command row: its widgets, the path field it shows (0: none) and the commands the
    // overflow menu offers in its place (0: a separator).
    void addGroup(const QList<QWidget*>& widgets, int pathField, const QList<int>& commands);
    void fitCommandRow();

    struct Group {
        QWidget* widget;
        int pathField;
        QList<int> commands;
    };

    std::function<QAction*(int)> actionFor_;
    QWidget* content_ = nullptr; // everything the bar shows, at its natural width
    QToolButton* appButton_ = nullptr;
    QToolButton* captureArrow_ = nullptr;
    QMenu* appMenu_ = nullptr;
    QMenu* captureMenu_ = nullptr;
    QAction* recentSection_ = nullptr;
    QAction* recentEnd_ = nullptr;
    QList<QAction*> recentActions_;
    QHash<int, QLineEdit*> edits_;
    QHash<int, QToolButton*> buttons_;
    QHBoxLayout* outer_ = nullptr;
    QHBoxLayout* commandRow_ = nullptr;
    QList<Group> groups_;
    QToolButton* overflowButton_ = nullptr;
    QMenu* overflowMenu_ = nullptr;
};

} // namespace wl::ui
