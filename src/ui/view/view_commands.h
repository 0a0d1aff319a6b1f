#pragma once
// The commands that switch what the replay view shows, shared by its "View" popup and the ribbon:
// main-layer tracking, routes, labels, day/night and the night colour. Each knows whether it is
// available and checked; a command without a window to open is unavailable.
#include <QHash>
#include <QList>
#include <functional>

class QMenu;
class QWidget;

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class CQ40517View;

class ViewCommands {
public:
    ViewCommands(wl::ReplayDocument& replay, CQ40517View& view);

    // Menu 328 in its order; 0 stands for a separator.
    static const QList<int>& menuOrder();
    bool available(int command) const;
    bool checkable(int command) const;
    bool checked(int command) const;
    void run(int command, QWidget* owner);

    // The popup with its check marks, pictures and greyed items; the chosen command is left in
    // *chosen (0 when none) for the caller to run once the menu is gone.
    QMenu* createMenu(QWidget* parent, int* chosen) const;

    // editLabelStyle: the label style dialog, its preview showing sampleLayer's icon and name.
    void editLabelStyle(QWidget* owner, int sampleLayer);

    // A command whose window lives beyond the view (the time window, the ruler): whoever owns the
    // window runs it and says whether it is checked. Such a command is available once given.
    void setWindowCommand(int command, std::function<void()> run, std::function<bool()> checked = {});

private:
    struct WindowCommand {
        std::function<void()> run;
        std::function<bool()> checked;
    };

    void editDayNight(QWidget* owner);
    void chooseNightColour(QWidget* owner);

    wl::ReplayDocument& replay_;
    CQ40517View& view_;
    QHash<int, WindowCommand> windowCommands_;
};

} // namespace wl::ui
