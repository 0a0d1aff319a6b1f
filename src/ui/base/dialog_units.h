#pragma once
// Dialog units of a font, as dialog templates measure their controls, so that a window laid out in
// them grows with its font: a horizontal unit is a quarter of the average character width (the
// average of the Latin letters, rounded), a vertical one an eighth of the font's height.
#include <QFont>
#include <QRect>

namespace wl::ui {

class DialogUnits {
public:
    explicit DialogUnits(const QFont& font);

    int x(int units) const { return units * baseX_ / 4; }
    int y(int units) const { return units * baseY_ / 8; }
    QRect rect(int left, int top, int width, int height) const {
        return {x(left), y(top), x(width), y(height)};
    }

private:
    int baseX_ = 6;
    int baseY_ = 13;
};

} // namespace wl::ui
