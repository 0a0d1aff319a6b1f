#pragma once
// Links in shared folders. In a sticky folder that everyone may write into (the system's temporary
// folder), another user can plant a link under a name this user is about to save to. The kernel
// follows such a link only for its owner or the folder's owner; a save that resolves links itself
// (as QSaveFile does) keeps the same rule here.
#include <QString>

namespace wl {

// The first link on the way to path (its folders and the name itself, each link followed in turn)
// that stands in a sticky, world-writable folder and belongs neither to this user nor to the
// folder's owner; empty when there is none. A part of the way that does not exist ends the look.
QString linkRefusedInSharedFolder(const QString& path);

} // namespace wl
