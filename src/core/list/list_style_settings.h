#pragma once
// The list's display styles as the user last chose them (the ColumnDsp section), read at the moment
// of use.
#include "list/list_fill.h"

namespace wl {

ListStyles listStylesFromSettings();

} // namespace wl
