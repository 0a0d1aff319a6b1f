#pragma once
// FIT files made byte by byte for tests: a header of 12 or 14 bytes, definition messages (either byte
// order, developer fields), data messages with normal or compressed-timestamp headers, and the CRCs,
// which a test may then spoil.
#include <QByteArray>
#include <QDateTime>
#include <vector>

namespace wl::test {

// FIT's seconds since 1989-12-31T00:00:00Z, and semicircles (2^31 to 180 degrees).
quint32 fitSeconds(const QDateTime& time);
qint32 semicircles(double degrees);

constexpr quint32 kFitNoTime = 0xFFFFFFFF;
constexpr qint32 kFitNoPosition = 0x7FFFFFFF;

class FitWriter {
public:
    struct Field {
        quint8 number;
        quint8 size;
        quint8 baseType;
    };
    // headerSize 12 or 14 (with a header CRC; headerCrc false writes 0 there, "not computed").
    explicit FitWriter(int headerSize = 14, bool headerCrc = true);

    // A definition of local type local. Developer fields are (number, size, developer index).
    FitWriter& define(int local, quint16 global, std::vector<Field> fields, bool bigEndian = false,
                      std::vector<Field> developer = {});
    // A data message of local type local: values in the order of its fields, each written in its
    // field's size and the definition's byte order; developer fields filled with 0xDD.
    FitWriter& data(int local, const std::vector<qint64>& values);
    // The same with a compressed-timestamp header (local 0..3, offset 0..31).
    FitWriter& compressed(int local, int timeOffset, const std::vector<qint64>& values);
    // Bytes as they are, inside the data.
    FitWriter& raw(const QByteArray& bytes);

    // record messages (global 20) of timestamp (253), position_lat (0), position_long (1).
    FitWriter& defineRecords(int local = 0, bool bigEndian = false);
    FitWriter& record(quint32 time, qint32 lat, qint32 lon, int local = 0);
    // session messages (global 18) of timestamp (253, its end), start_time (2) and sport (5).
    FitWriter& defineSessions(int local = 1);
    FitWriter& session(quint32 start, quint32 end, int sport, int local = 1);

    // Where the next message starts in the file.
    int offset() const { return headerSize_ + int(data_.size()); }
    // The whole file: header (its data size, its CRC), data, the file's CRC.
    QByteArray bytes() const;

private:
    struct Definition {
        bool bigEndian = false;
        std::vector<Field> fields;
        int developerBytes = 0;
    };
    void appendValues(const Definition& definition, const std::vector<qint64>& values);

    int headerSize_;
    bool headerCrc_;
    QByteArray data_;
    Definition definitions_[16];
};

} // namespace wl::test
