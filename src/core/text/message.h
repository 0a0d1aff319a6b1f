#pragma once
// The one way every message of the program reaches the user. The GUI installs a presenter that shows
// a message box; the command-line tool and the tests install their own.
#include <QString>
#include <functional>

class QObject;

namespace wl {

enum class MessageIcon { Error, Information, Question };

// Button values as the original platform numbers them; 0 means nothing was shown.
enum MessageResult : int { kNoMessage = 0, kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct MessageRequest {
    int id = 0;
    QObject* owner = nullptr; // the window the box belongs to; nullptr: the main window
    QString detail;           // shown first, usually ending in a line break
    QString text;             // the string-table text of id
    MessageIcon icon = MessageIcon::Information;

    QString fullText() const { return detail + text; }
};

using MessagePresenter = std::function<int(const MessageRequest&)>;

// Loads the text of id; when the table has none, shows nothing and returns kNoMessage. Otherwise the
// presenter shows detail + text with the application title as caption; a question asks Yes/No.
int showMessage(int id, QObject* owner, const QString& detail, MessageIcon icon);

// Installs a presenter and returns the previous one (nullptr restores the default, which writes the
// message to stderr and answers OK, or No to a question).
MessagePresenter setMessagePresenter(MessagePresenter presenter);

} // namespace wl
