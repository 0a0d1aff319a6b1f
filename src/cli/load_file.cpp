#include "cli/load_file.h"

#include "model/container_import.h"
#include "model/replay_state.h"
#include "text/message.h"

#include <QFileInfo>

namespace wl::cli {

bool loadFile(const QString& path, ReplayState& state, LoadedFile* loaded, ImportHost* host) {
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (suffix != QLatin1String("txa") && suffix != QLatin1String("wlm")) {
        // The program's own refusal of a file type it cannot set.
        showMessage(30056, nullptr, path + QLatin1Char('\n'), MessageIcon::Error);
        return false;
    }
    if (suffix == QLatin1String("wlm")) {
        showMessage(30056, nullptr,
                    path + QStringLiteral("\nリプレイドキュメント（.wlm）の読み込みはまだ対応していません\n"),
                    MessageIcon::Error);
        return false;
    }

    // What the program starts from: allocated tables and a new document's settings.
    if (!allocateStore(state))
        return false;
    state.layerCount = state.nodeCount = state.slipCount = 0;
    state.map = MapSettings{};
    state.settings = defaultReplaySettings();
    state.backgroundPicture.clear();

    int version = 0;
    if (!importTimeSeriesFile(info.absoluteFilePath(), info.fileName(), state, host, &version))
        return false;
    if (loaded) {
        loaded->kind = FileKind::TimeSeries;
        loaded->version = version;
    }
    return true;
}

} // namespace wl::cli
