#pragma once
// A device that takes only so many bytes, for tests of writers that must notice a failed write.
#include <QByteArray>
#include <QIODevice>

#include <algorithm>

namespace wl::test {

// Keeps what is written until capacity bytes are in. The write that crosses the limit takes what
// still fits and reports that shorter count; every write after it fails with -1.
class LimitedWriteDevice : public QIODevice {
public:
    explicit LimitedWriteDevice(qint64 capacity) : capacity_(capacity) { open(QIODevice::WriteOnly); }

    const QByteArray& written() const { return written_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const qint64 room = capacity_ - written_.size();
        if (room <= 0)
            return -1;
        const qint64 taken = std::min(room, size);
        written_.append(data, taken);
        return taken;
    }

private:
    qint64 capacity_;
    QByteArray written_;
};

} // namespace wl::test
