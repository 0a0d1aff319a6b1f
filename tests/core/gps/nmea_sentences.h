#pragma once
// NMEA 0183 sentences as tests write them: the body between '$' and '*', its checksum added.
#include <QByteArray>
#include <QDateTime>
#include <cmath>

namespace wl::test {

inline QByteArray nmeaSentence(const QByteArray& body) {
    unsigned char sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n";
}

// An angle as (d)ddmm.mmmm and its hemisphere.
inline QByteArray nmeaAngle(double degrees, int degreeDigits, char positive, char negative) {
    const double magnitude = std::abs(degrees);
    int whole = int(magnitude);
    double minutes = std::round((magnitude - whole) * 60 * 10000) / 10000;
    if (minutes >= 60) {
        ++whole;
        minutes -= 60;
    }
    return QByteArray::number(whole).rightJustified(degreeDigits, '0') +
           QByteArray::number(minutes, 'f', 4).rightJustified(7, '0') + ',' +
           (degrees < 0 ? negative : positive);
}

inline QByteArray nmeaPosition(double lat, double lon) {
    return nmeaAngle(lat, 2, 'N', 'S') + ',' + nmeaAngle(lon, 3, 'E', 'W');
}

// The RMC and GGA a receiver writes for one fix at time (UTC).
inline QByteArray nmeaFix(double lat, double lon, const QDateTime& time) {
    const QDateTime utc = time.toUTC();
    const QByteArray clock = utc.time().toString(QStringLiteral("HHmmss.zzz")).toLatin1();
    const QByteArray position = nmeaPosition(lat, lon);
    return nmeaSentence("GPGGA," + clock + ',' + position + ",1,08,0.9,545.4,M,46.9,M,,") +
           nmeaSentence("GPRMC," + clock + ",A," + position + ",000.5,054.7," +
                        utc.date().toString(QStringLiteral("ddMMyy")).toLatin1() + ",,,A");
}

} // namespace wl::test
