/*
 * Gathers the five display settings into one ListStyles; nothing is kept or range-checked here, so
 * each call asks the settings again and passes their numbers on.
 */
#include "list/list_style_settings.h"

#include "settings/settings_store.h"

namespace wl {

ListStyles listStylesFromSettings() {
    ListStyles styles;
    styles.dateStyle = settings::readInt(settings::kListDateFormat);
    styles.distanceStyle = settings::readInt(settings::kListDistanceFormat);
    styles.durationStyle = settings::readInt(settings::kListDurationFormat);
    styles.speedStyle = settings::readInt(settings::kListSpeedFormat);
    styles.articleLength = settings::readInt(settings::kListArticleLength);
    return styles;
}

} // namespace wl
