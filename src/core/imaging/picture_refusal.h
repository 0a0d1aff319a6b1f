#pragma once
// The message of a picture that was not decoded, naming it: the same words wherever a picture comes
// from (a document, a container, an image file the user chose).
#include "imaging/picture_decoder.h"
#include "text/result.h"

#include <QSize>
#include <QString>

namespace wl {

// For problem, of the picture name (of size, as its header gave it) that may be at most largest:
// - TooLarge: msg::kSizeTooLarge, "<name>は W × H ピクセルで、描画できる大きさ（…まで）を超えています".
// - OverBudget: msg::kSizeTooLarge with the document's picture budget.
// - Undecodable: msg::kWrongFileFormat, "<name>（W × H ピクセル）を読み取れません", or without a size
//   when the header gave none.
// - FileNotRead: msg::kOpenFailed, with name (the file's path) as detail.
// Every detail is one line; None is success.
Result pictureRefusal(const QString& name, PictureProblem problem, QSize size, QSize largest);

} // namespace wl
