#pragma once
// Whether a process (a fake encoder that wrote its id to a file) has ended.
#include <QString>

namespace wl::test {

// No process has the id, or only a zombie that nobody has reaped yet.
bool processEnded(qint64 pid);

// Waits, handling events, until processEnded(pid) or ms have passed; returns processEnded(pid).
bool waitForProcessEnd(qint64 pid, int ms);

// An id no process has: that of a child that has already ended and been reaped.
qint64 endedProcessId();

// The process id written as text in the file at path; 0 when there is none.
qint64 processIdInFile(const QString& path);

} // namespace wl::test
