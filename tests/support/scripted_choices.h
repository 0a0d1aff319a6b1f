#pragma once
// Test seam for the desktop choosers: answers from queues set up by the test and records every ask.
// Installed for the lifetime of the object.
#include "ui/base/user_choices.h"

#include <QQueue>
#include <QStringList>

namespace wl::test {

class ScriptedChoices final : public ui::UserChoices {
public:
    ScriptedChoices() { previous_ = ui::setUserChoices(this); }
    ~ScriptedChoices() override { ui::setUserChoices(previous_); }
    ScriptedChoices(const ScriptedChoices&) = delete;
    ScriptedChoices& operator=(const ScriptedChoices&) = delete;

    // Answers, consumed in order; an empty queue answers "cancelled".
    QQueue<QString> files;
    QQueue<QString> folders;
    QQueue<QColor> colours;
    ui::SaveChangesAnswer saveChanges = ui::SaveChangesAnswer::Discard;
    bool desktopOpens = true;

    // What was asked: dialog titles (and filters for files), documents asked about, paths opened.
    QStringList fileTitles;
    QStringList fileFilters;
    QStringList fileStarts; // the start folder of an open, the suggested path of a save
    QStringList folderTitles;
    QStringList saveQuestions;
    QStringList openedPaths;
    int colourAsks = 0;

    QString openFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& start) override {
        fileTitles << title;
        fileFilters << filter;
        fileStarts << start;
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString saveFileName(QWidget*, const QString& title, const QString& filter,
                         const QString& suggested) override {
        fileTitles << title;
        fileFilters << filter;
        fileStarts << suggested;
        return files.isEmpty() ? QString() : files.dequeue();
    }
    QString existingFolder(QWidget*, const QString& title, const QString&) override {
        folderTitles << title;
        return folders.isEmpty() ? QString() : folders.dequeue();
    }
    QColor colour(QWidget*, const QColor&) override {
        ++colourAsks;
        return colours.isEmpty() ? QColor() : colours.dequeue();
    }
    ui::SaveChangesAnswer askSaveChanges(QWidget*, const QString& documentName) override {
        saveQuestions << documentName;
        return saveChanges;
    }
    bool openWithDesktop(const QString& localPath) override {
        openedPaths << localPath;
        return desktopOpens;
    }

private:
    ui::UserChoices* previous_ = nullptr;
};

} // namespace wl::test
