#pragma once
// Every user-visible text the program quotes, by its resource id.
#include <QString>

namespace wl {

// Empty when the table has no text for id.
QString stringText(int id);

namespace strings {
constexpr int kAppTitle = 57344;
constexpr int kDocTemplate = 128;
constexpr int kOleInitFailed = 100;
constexpr int kManualBaseName = 30174;
constexpr int kManualMissing = 30173;

// Model readers, cabinet worker, working folder (31000..31199).

// Main frame, ribbon, list window (31200..31399).

// Replay document, rebuild, map image (31400..31599).
} // namespace strings

} // namespace wl
