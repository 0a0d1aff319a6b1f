#pragma once
// Turns the manual's Markdown into a printed document: A4 pages, a Japanese font embedded, each
// chapter (a level-1 heading) on a new page, page numbers at the foot.
#include <QString>
#include <QStringList>

namespace wl::manual {

// The chapters joined in order, with "@VERSION@" replaced by version.
QString joinChapters(const QStringList& chapterTexts, const QString& version);

// Writes markdown as a PDF to path; false (with why) when it cannot be written. Pictures named
// "figures/NAME.png" are read from figuresFolder and drawn across the text's width at most; a picture
// that is not there is left out (a build without the windows draws none).
bool typesetManual(const QString& markdown, const QString& path, const QString& figuresFolder, QString* why);

} // namespace wl::manual
