#pragma once
// Replay documents for tests, written by the program's own save.
#include <QString>

namespace wl::test {

// Imports the container at containerPath and saves the replay as the document documentPath, as a user
// would with the file-set command and then save. False when either step failed.
bool saveContainerAsDocument(const QString& containerPath, const QString& documentPath);

} // namespace wl::test
