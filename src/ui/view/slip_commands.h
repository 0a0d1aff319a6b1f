#pragma once
// The "Slip" popup of the replay view: delete, exchange, text, preview and properties of the selected
// node slips. Each command knows whether it is available; the view runs the chosen one once the
// popup is gone.
#include <QList>

class QMenu;
class QWidget;

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class CQ40517View;

class SlipCommands {
public:
    SlipCommands(wl::ReplayDocument& replay, CQ40517View& view);

    static const QList<int>& menuOrder();
    bool available(int command) const;
    void run(int command, QWidget* owner);

    // The popup; the chosen command is left in *chosen (0 when none).
    QMenu* createMenu(QWidget* parent, int* chosen) const;

    // The picture preview of one slip, modal (also opened from a slip's preview mark).
    void preview(int slip, QWidget* owner);

private:
    void deleteSelected(QWidget* owner);
    void exchange();
    void editText(QWidget* owner);
    void editProperties(QWidget* owner);

    wl::ReplayDocument& replay_;
    CQ40517View& view_;
};

} // namespace wl::ui
