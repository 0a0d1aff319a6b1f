/*
 * Looks up a message's text and passes it to the one installed presenter, which all callers share;
 * until one is installed, messages go to stderr and questions are answered No.
 */
#include "text/message.h"

#include "text/string_table.h"

#include <cstdio>

namespace wl {
namespace {

int presentOnStderr(const MessageRequest& request) {
    std::fprintf(stderr, "%s\n", request.fullText().toUtf8().constData());
    return request.icon == MessageIcon::Question ? kNo : kOk;
}

MessagePresenter& currentPresenter() {
    static MessagePresenter presenter = presentOnStderr;
    return presenter;
}

} // namespace

int showMessage(int id, QObject* owner, const QString& detail, MessageIcon icon) {
    const QString text = stringText(id);
    if (text.isEmpty())
        return kNoMessage;
    return currentPresenter()(MessageRequest{id, owner, detail, text, icon});
}

MessagePresenter setMessagePresenter(MessagePresenter presenter) {
    MessagePresenter previous = currentPresenter();
    // An empty std::function throws when called, so the default takes its place.
    currentPresenter() = presenter ? std::move(presenter) : MessagePresenter(presentOnStderr);
    return previous;
}

} // namespace wl
