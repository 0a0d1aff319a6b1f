#pragma once
// A stream that hands out at most a few bytes per read, as a pipe or a slow disk would.
#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace wl::test {

class TrickleDevice final : public QIODevice {
public:
    explicit TrickleDevice(QByteArray bytes, qint64 most = 7) : bytes_(std::move(bytes)), most_(most) {
        open(ReadOnly | Unbuffered);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return bytes_.size() - at_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min({maxSize, most_, qint64(bytes_.size()) - at_});
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 most_;
    qint64 at_ = 0;
};

} // namespace wl::test
