/*
 * Turns typed text into record bytes or a Result that says why not, testing for empty, then
 * unencodable, then too long. The caller's bytes are assigned only on success, so a refused entry
 * leaves the old value intact.
 */
#include "text/cp932_entry.h"

#include "text/cp932.h"
#include "text/message_ids.h"
#include "text/string_table.h"

namespace wl {

Result cp932Entry(const QString& entered, int maxBytes, int tooLongMessageId, QByteArray& bytes) {
    if (entered.isEmpty())
        return Result::failure(msg::kNoTextEntered);
    const std::optional<QByteArray> encoded = toCp932(entered);
    if (!encoded)
        return Result::failure(
            msg::kTextNotCp932,
            stringText(strings::kDetailUnrepresentable).arg(cp932Unrepresentable(entered)));
    if (encoded->size() > maxBytes)
        return Result::failure(tooLongMessageId,
                               stringText(strings::kDetailEnteredBytes).arg(encoded->size()));
    bytes = *encoded;
    return Result::success();
}

} // namespace wl
