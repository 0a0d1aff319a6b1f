#pragma once
// The pictures of the guide shown before any file is loaded and the small marks of the view, drawn
// for this program: an upward arrow, the words "File Set", the zoom mark and the checker patterns.
#include <QImage>

namespace wl {

// 32 x 32: a yellow arrow pointing up, on transparent ground.
QImage guideArrowPicture();
// 32 x 32: "File" over "Set" in red on a yellow square.
QImage guideFileSetPicture();
// 11 x 11: a plus sign marking a picture slip that can be previewed.
QImage zoomMarkPicture();
// 2 x 2 checker pattern behind a selected slip: navy and white for the current slip, magenta and
// white for the others.
QImage checkerPattern(bool current);

} // namespace wl
