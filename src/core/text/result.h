#pragma once
// What an operation did: success, or a failure with the message that tells the user why. Operations
// in core return it instead of showing anything; the caller decides whether and where to show it.
#include "text/message.h"

#include <QString>

namespace wl {

class [[nodiscard]] Result {
public:
    Result() = default;
    static Result success() { return {}; }
    // A failure the user is told about: the message id, its detail (shown first, usually ending in a
    // line break) and the icon of the box.
    static Result failure(int messageId, QString detail = {}, MessageIcon icon = MessageIcon::Error) {
        Result r;
        r.ok_ = false;
        r.messageId_ = messageId;
        r.detail_ = std::move(detail);
        r.icon_ = icon;
        return r;
    }
    // A failure with nothing to say (the case has no message, or it was answered already).
    static Result quietFailure() {
        Result r;
        r.ok_ = false;
        return r;
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    int messageId() const { return messageId_; }
    const QString& detail() const { return detail_; }
    MessageIcon icon() const { return icon_; }
    // The text the user reads: the detail followed by the string-table text of the message.
    QString fullText() const;

private:
    bool ok_ = true;
    int messageId_ = 0;
    QString detail_;
    MessageIcon icon_ = MessageIcon::Error;
};

// Shows the failure's message through showMessage (nothing for success or a quiet failure) and
// returns result.ok().
bool showResult(const Result& result, QObject* owner = nullptr);

} // namespace wl
