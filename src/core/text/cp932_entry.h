#pragma once
// What a person typed into a name or text field, as the CP932 bytes a record stores: refused when
// empty (msg::kNoTextEntered), when a character has no CP932 form (msg::kTextNotCp932, naming the
// characters) or when longer than the field holds (tooLongMessageId, with the byte count).
#include "text/result.h"

#include <QByteArray>
#include <QString>

namespace wl {

Result cp932Entry(const QString& entered, int maxBytes, int tooLongMessageId, QByteArray& bytes);

} // namespace wl
