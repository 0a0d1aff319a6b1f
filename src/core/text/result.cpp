/*
 * Joins a Result's detail with its message text and passes failures to showMessage; id 0 means
 * there is no message to look up or show.
 */
#include "text/result.h"

#include "text/string_table.h"

namespace wl {

QString Result::fullText() const {
    return messageId_ == 0 ? detail_ : detail_ + stringText(messageId_);
}

bool showResult(const Result& result, QObject* owner) {
    if (!result.ok() && result.messageId() != 0)
        showMessage(result.messageId(), owner, result.detail(), result.icon());
    return result.ok();
}

} // namespace wl
