#pragma once
// The pictures of the ribbon and the application icon, painted for this program at start-up so that
// they stay sharp at any size and carry no borrowed art.
#include <QIcon>
#include <QImage>

namespace wl::ui {

enum class RibbonImage {
    Application, // the round application button and the window icon
    NewDocument,
    OpenDocument,
    SaveDocument,
    Print,
    Settings,
    About,
    Exit,
    Camera,
    CameraAll,
    Folder,
    Grid,
    Curve,
    SunMoon,
    Pushpin,
    Question,
};

// One picture drawn at size x size pixels on a transparent ground.
QImage paintRibbonImage(RibbonImage kind, int size);
// The picture at 16, 24, 32 and 48 pixels.
QIcon ribbonIcon(RibbonImage kind);

} // namespace wl::ui
