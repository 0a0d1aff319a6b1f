#pragma once
// Test seam for the message helper: records every message and answers it.
#include "text/message.h"

#include <QList>

namespace wl::test {

class MessageRecorder {
public:
    // answer: what a question is answered with (kYes or kNo); other messages answer kOk.
    explicit MessageRecorder(int answer = kYes) : answer_(answer) {
        previous_ = setMessagePresenter([this](const MessageRequest& request) {
            messages.append(request);
            return request.icon == MessageIcon::Question ? answer_ : kOk;
        });
    }
    ~MessageRecorder() { setMessagePresenter(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void setAnswer(int answer) { answer_ = answer; }
    bool empty() const { return messages.isEmpty(); }
    int lastId() const { return messages.isEmpty() ? 0 : messages.last().id; }
    QString lastDetail() const { return messages.isEmpty() ? QString() : messages.last().detail; }
    void clear() { messages.clear(); }

    QList<MessageRequest> messages;

private:
    int answer_;
    MessagePresenter previous_;
};

} // namespace wl::test
