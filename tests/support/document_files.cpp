/*
 * Loads a container into a fresh replay document and saves it, each step running only if the one
 * before succeeded.
 */
#include "support/document_files.h"

#include "document/replay_document.h"

namespace wl::test {

bool saveContainerAsDocument(const QString& containerPath, const QString& documentPath) {
    ReplayDocument document;
    document.setListStyleSource([] { return ListStyles{}; });
    return document.allocate() && document.load(containerPath) && document.saveDocumentFile(documentPath);
}

} // namespace wl::test
