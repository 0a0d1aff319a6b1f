#pragma once
// The cabinet library reports failures in English; the user reads why in Japanese.
#include <QString>

namespace wl {

// The Japanese reason for an error text of the cabinet library (or of the stream under it). A text
// that is not recognised gets a general reason, never the English text itself.
QString cabinetLibraryReason(const QString& libraryText);

} // namespace wl
