#pragma once
// Test seam for the program's modal dialogs: answers each one at once, in place of a person, with the
// answers the test gave in the order the dialogs are expected. A dialog nobody expected, or one an
// answer leaves open, fails the test and is closed as rejected, so that nothing waits for a click.
// Installed for the lifetime of the object.
#include "ui/base/modal_dialogs.h"

#include <QDialog>
#include <QQueue>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace wl::test {

class ScriptedDialogs final : public ui::ModalDialogs {
public:
    ScriptedDialogs() { previous_ = ui::setModalDialogs(this); }
    ~ScriptedDialogs() override {
        ui::setModalDialogs(previous_);
        for (const Answer& answer : answers_)
            ADD_FAILURE() << "no " << answer.expected << " was opened for the answer given";
    }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next dialog is expected to be a T (a QObject class); act answers it as a person would: reads
    // it, fills its fields and presses one of its buttons. The dialog is shown while act runs.
    template <typename T> void answerNext(std::function<void(T&)> act) {
        answers_.enqueue({T::staticMetaObject.className(), [act = std::move(act)](QDialog& dialog) {
                              T* expected = qobject_cast<T*>(&dialog);
                              if (expected)
                                  act(*expected);
                              return expected != nullptr;
                          }});
    }

    // How many modal dialogs the program has run, answered or not.
    int opened() const { return opened_; }

    int exec(QDialog& dialog) override {
        ++opened_;
        const std::string shown = dialog.metaObject()->className();
        // As exec() does: modal, no result yet, then shown.
        const bool wasModal = dialog.testAttribute(Qt::WA_ShowModal);
        dialog.setAttribute(Qt::WA_ShowModal, true);
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        if (answers_.isEmpty()) {
            ADD_FAILURE() << "unexpected modal dialog " << shown << " \""
                          << dialog.windowTitle().toStdString() << "\"";
        } else {
            const Answer answer = answers_.dequeue();
            if (!answer.act(dialog))
                ADD_FAILURE() << "expected a " << answer.expected << ", the program opened a " << shown;
            else if (dialog.isVisible())
                ADD_FAILURE() << "the answer left the " << shown << " open";
        }
        if (dialog.isVisible())
            dialog.reject();
        dialog.setAttribute(Qt::WA_ShowModal, wasModal);
        return dialog.result();
    }

private:
    struct Answer {
        std::string expected;
        std::function<bool(QDialog&)> act;
    };

    QQueue<Answer> answers_;
    int opened_ = 0;
    ui::ModalDialogs* previous_ = nullptr;
};

} // namespace wl::test
