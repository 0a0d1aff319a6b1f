#include "cli/load_file.h"

namespace wl::cli {
namespace {

// Frames per minute of reproduction time at the normal speed of four frames a second.
constexpr int kFramesPerMinute = 240;

} // namespace

bool loadReplay(const QString& path, ReplayDocument& document, const ListStyles& styles,
                std::optional<int> minutes, LoadedFile* loaded) {
    document.setListStyleSource([styles] { return styles; });
    if (!showResult(document.allocate()))
        return false;
    int version = 0;
    // What the file lost on the way in is said on stderr; the command goes on.
    QObject::connect(&document, &ReplayDocument::noticed, [](const Result& notice) { showResult(notice); });
    if (!showResult(document.load(path, &version)))
        return false;
    if (minutes && !showResult(document.setTotalFrames(*minutes * kFramesPerMinute)))
        return false;
    if (loaded) {
        loaded->kind = replayFileKind(path);
        loaded->version = version;
    }
    return true;
}

} // namespace wl::cli
