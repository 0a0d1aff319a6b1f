#pragma once
// The capture commands of the ribbon: pictures of the replay as JPEG files (the part of the replay
// area on the screen, or the whole area at zoom 1), with the time stamped into them on request; the
// folder they go to, chosen and opened; and printing the part on the screen. Every picture comes from
// the scene renderer, as the view draws it.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <functional>

class QWidget;

namespace wl {
class ReplayDocument;
}

namespace wl::ui {

class CQ40517View;

enum class CaptureKind { Visible, Whole };

class CaptureCommands {
public:
    struct Options {
        bool stampTime = true;
        bool confirm = true;
    };
    // owner: the window the questions and messages belong to; programFolder: where pictures go by
    // default; dateStyle: the time display's date style at the moment of use.
    CaptureCommands(wl::ReplayDocument& replay, CQ40517View& view, QWidget* owner,
                    std::function<QString()> programFolder, std::function<int()> dateStyle);

    // Capture: asks first when told to, writes the picture under the time of the capture and says
    // how it went; with nowhere to write (folder() empty) the user chooses the folder first. True when
    // a picture was written.
    bool capture(CaptureKind kind, const Options& options);
    // The picture a capture writes, stamped when asked; a null image when its memory was refused.
    // The whole area is drawn at zoom 1, the zoom put back before this returns.
    QImage picture(CaptureKind kind, bool stamp);
    // The folder in use (empty when there is nowhere this user may write) and the file a capture at
    // time would write.
    QString folder() const;
    QString pathAt(const QDateTime& time) const;
    // 32816: true when a folder was chosen (and stored). 32821: opens the folder in use, asking for
    // one first when there is nowhere to write (as a capture does).
    bool chooseFolder();
    void openFolder();
    // 57608: the visible part on a printer (or into a PDF file) through the print dialog, fitted to
    // the page, stamped when the dialog's box says so (it starts as stampTime says).
    void print(bool stampTime);

    // The clock captures are named after; tests set their own.
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

private:
    QString stampText() const;

    wl::ReplayDocument& replay_;
    CQ40517View& view_;
    QWidget* owner_;
    std::function<QString()> programFolder_;
    std::function<int()> dateStyle_;
    std::function<QDateTime()> now_;
};

} // namespace wl::ui
