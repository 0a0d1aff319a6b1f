#pragma once
// Chained replays: a replay document names the document played before it and the one played after
// it, so that a journey kept in several documents plays as one.
#include "text/result.h"

#include <QString>

namespace wl {

enum class ChainDirection { Forwards, Backwards };

// The document a link leads to, seen from the document playing now (currentDocument, empty when it was never
// saved). msg::kNextFileNotGiven for an empty link, msg::kCurrentFileNotSaved when the current replay has no
// file of its own, msg::kNextFileNotFound when neither the link nor a file of the same name beside the
// current document exists (the second place keeps a chain working when all its documents were moved
// together).
Result resolveChainedFile(const QString& link, const QString& currentDocument, QString& resolved);

} // namespace wl
