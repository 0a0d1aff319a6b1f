#pragma once
// The command "動画として保存": the user names the video file, the replay's frames are written into it
// behind a progress window that can cancel, and the outcome is told through the message helper.
#include <QString>
#include <functional>

class QWidget;

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

// Stops the clock, asks for the file (a name without a suffix becomes .mp4) starting beside
// documentPath, for an MP4 the encoder's preset (VideoOptionsDialog), and writes every frame of the replay
// with the routes as the view shows them and, when stampText is given, the time it says stamped on each frame
// as captures stamp it.
void saveReplayAsVideo(wl::ReplayDocument& replay, bool showRoutes, const QString& documentPath,
                       const std::function<QString()>& stampText, QWidget* parent);

} // namespace wl::ui
