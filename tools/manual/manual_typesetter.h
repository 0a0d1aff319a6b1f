#pragma once
// Turns the manual's Markdown into a printed document: A4 pages, a Japanese font embedded, each
// chapter (a level-1 heading) on a new page, page numbers at the foot.
#include <QString>
#include <QStringList>

namespace wl::manual {

// The chapters joined in order, with "@VERSION@" replaced by version.
QString joinChapters(const QStringList& chapterTexts, const QString& version);

// Writes markdown as a PDF to path; false (with why) when it cannot be written.
bool typesetManual(const QString& markdown, const QString& path, QString* why);

} // namespace wl::manual
