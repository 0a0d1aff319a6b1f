#pragma once
// A picture button that is one choice of several (the playback speeds): assistive technology sees a
// radio button, and its action chooses the button as a click does. Qt exposes a checkable tool button
// as a check box whose Toggle action changes the mark without a click.
#include <QToolButton>

namespace wl::ui {

class RadioToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit RadioToolButton(QWidget* parent = nullptr);
};

} // namespace wl::ui
