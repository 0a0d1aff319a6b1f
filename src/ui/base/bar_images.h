#pragma once
// The pictures of the playback bar, its menu and the view's popup menu, painted for this program so that they
// stay sharp at any scale and carry no borrowed art. Each is drawn on a 16 x 16 grid.
#include <QIcon>
#include <QImage>

namespace wl::ui {

enum class BarImage {
    ZoomDown,          // magnifier with minus
    ZoomUp,            // magnifier with plus
    FitToWindow,       // frame with outward arrows
    Information,       // blue exclamation mark
    CentreLine,        // red cross-hair
    Running,           // running figure: the clock is stopped, pressing plays
    Pause,             // pause sign: the clock runs, pressing pauses
    DirectionForward,  // right arrow
    DirectionBackward, // left arrow
    TimelineColour,    // colour swatches of the menu item
    ResetRange,        // markers at both ends of a line
    NightColour,       // crescent moon on a night-blue swatch
    LabelStyle,        // a name box with its text
    FixedPlace,        // a window snapped into a corner
    HideWindow,        // a window crossed out
};

// One picture at size x size pixels on a transparent ground.
QImage paintBarImage(BarImage kind, int size);
// The speed radios' pictures: speed 0 .. 4 (one light, two light, one dark, two dark, three dark
// arrows), pointing right when forward.
QImage paintSpeedImage(int speed, bool forward, int size);
// Icons with the picture at 16, 24 and 32 pixels.
QIcon barIcon(BarImage kind);
QIcon speedIcon(int speed, bool forward);

// The rebuild's progress picture: 615 x 25, a gradient from blue through green and yellow to red over
// a short caption; white stands for transparent.
QImage paintProgressImage(const QString& caption);

} // namespace wl::ui
