/*
 * Collects FIT messages in memory and frames them as a file. define writes a definition and keeps
 * its field sizes and byte order under the local type; data and compressed lay out their values by
 * that entry, so the definition must come first. record and session likewise rely on defineRecords
 * and defineSessions with the same local type. bytes adds header and checksums without changing
 * the collected data.
 */
#include "support/fit_writer.h"

#include "gps/fit_reader.h"

#include <cmath>

namespace wl::test {
namespace {

void appendLittle(QByteArray& bytes, quint64 value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

void appendValue(QByteArray& bytes, quint64 value, int size, bool bigEndian) {
    for (int i = 0; i < size; ++i) {
        const int shift = bigEndian ? 8 * (size - 1 - i) : 8 * i;
        // A field can be wider than 8 bytes, and shifting a 64-bit value by 64 or more is
        // undefined, so the bytes beyond are written as 0.
        bytes.append(char(shift < 64 ? (value >> shift) & 0xFF : 0));
    }
}

} // namespace

quint32 fitSeconds(const QDateTime& time) {
    return quint32(time.toSecsSinceEpoch() - 631065600);
}

qint32 semicircles(double degrees) {
    // 90 degrees gives 2^30 and -180 gives -2^31. Degrees must stay below 180, since 2^31 does not
    // fit a qint32.
    return qint32(std::llround(degrees * (2147483648.0 / 180.0)));
}

FitWriter::FitWriter(int headerSize, bool headerCrc) : headerSize_(headerSize), headerCrc_(headerCrc) {}

FitWriter& FitWriter::define(int local, quint16 global, std::vector<Field> fields, bool bigEndian,
                             std::vector<Field> developer) {
    // 0x40 marks a definition and 0x20 announces developer fields; the low four bits hold the
    // local type, so local 1 without developer fields gives 0x41.
    data_.append(char(0x40 | (developer.empty() ? 0 : 0x20) | local));
    data_.append('\0');
    data_.append(char(bigEndian ? 1 : 0));
    appendValue(data_, global, 2, bigEndian);
    data_.append(char(fields.size()));
    for (const Field& field : fields)
        data_.append(char(field.number)).append(char(field.size)).append(char(field.baseType));
    Definition& definition = definitions_[local];
    // fields is moved only now because the lines above still read it. Defining a local type again
    // replaces its entry and restarts developerBytes at 0.
    definition = {bigEndian, std::move(fields), 0};
    if (!developer.empty()) {
        data_.append(char(developer.size()));
        for (const Field& field : developer) {
            data_.append(char(field.number)).append(char(field.size)).append(char(field.baseType));
            definition.developerBytes += field.size;
        }
    }
    return *this;
}

void FitWriter::appendValues(const Definition& definition, const std::vector<qint64>& values) {
    // Missing values are written as all one bits, and surplus values are ignored. Negative values
    // keep their two's complement low bytes: -1 in two bytes is FF FF.
    for (std::size_t i = 0; i < definition.fields.size(); ++i)
        appendValue(data_, i < values.size() ? quint64(values[i]) : ~quint64(0), definition.fields[i].size,
                    definition.bigEndian);
    data_.append(QByteArray(definition.developerBytes, char(0xDD)));
}

FitWriter& FitWriter::data(int local, const std::vector<qint64>& values) {
    data_.append(char(local));
    appendValues(definitions_[local], values);
    return *this;
}

FitWriter& FitWriter::compressed(int local, int timeOffset, const std::vector<qint64>& values) {
    // Bit 7 marks the compressed header, two bits hold the local type and five the offset: local 1
    // with offset 3 gives 0xA3.
    data_.append(char(0x80 | (local << 5) | timeOffset));
    appendValues(definitions_[local], values);
    return *this;
}

FitWriter& FitWriter::raw(const QByteArray& bytes) {
    data_.append(bytes);
    return *this;
}

FitWriter& FitWriter::defineRecords(int local, bool bigEndian) {
    return define(local, 20, {{253, 4, 0x86}, {0, 4, 0x85}, {1, 4, 0x85}}, bigEndian);
}

FitWriter& FitWriter::record(quint32 time, qint32 lat, qint32 lon, int local) {
    return data(local, {qint64(time), qint64(quint32(lat)), qint64(quint32(lon))});
}

FitWriter& FitWriter::defineSessions(int local) {
    return define(local, 18, {{253, 4, 0x86}, {2, 4, 0x86}, {5, 1, 0x00}});
}

FitWriter& FitWriter::session(quint32 start, quint32 end, int sport, int local) {
    // The end goes first because defineSessions lists field 253 before start_time.
    return data(local, {qint64(end), qint64(start), qint64(sport)});
}

QByteArray FitWriter::bytes() const {
    QByteArray file;
    file.append(char(headerSize_));
    file.append(char(0x20));     // protocol 2.0
    appendLittle(file, 2132, 2); // profile 21.32
    appendLittle(file, quint64(data_.size()), 4);
    file.append(".FIT");
    if (headerSize_ == 14)
        appendLittle(file, headerCrc_ ? fitCrc(0, file.constData(), 12) : 0, 2);
    file.append(data_);
    // This checksum covers the header, including the header's own CRC, and the data.
    appendLittle(file, fitCrc(0, file.constData(), file.size()), 2);
    return file;
}

} // namespace wl::test
