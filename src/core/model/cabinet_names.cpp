#include "model/cabinet_names.h"

#include "text/cp932.h"

#include <QStringDecoder>
#include <QStringList>

namespace wl {
namespace {

bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::optional<QString> decodeStrictUtf8(const QByteArray& bytes) {
    // Qt's decoder treats overlong forms, surrogates and truncated sequences as errors.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

std::optional<QString> decodeCp932(const QByteArray& bytes) {
    QString text = fromCp932(bytes);
    // fromCp932 marks bytes it cannot decode with U+FFFD; a real U+FFFD has no CP932 form anyway.
    if (text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> safeRelativeCabinetName(const QByteArray& rawName, unsigned attributes) {
    if (rawName.isEmpty() || rawName.contains('\0'))
        return std::nullopt;
    std::optional<QString> decoded;
    if (attributes & kCabinetNameIsUtf8)
        decoded = decodeStrictUtf8(rawName);
    else if (isAscii(rawName))
        decoded = QString::fromLatin1(rawName);
    else
        decoded = decodeCp932(rawName);
    if (!decoded)
        return std::nullopt;

    // Separators are normalised after decoding, so a 0x5C trail byte is never taken for one.
    QString name = *decoded;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.startsWith(QLatin1Char('/')))
        return std::nullopt;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == u':' || (u >= 0x80 && u < 0xA0))
            return std::nullopt;
    }
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    return name;
}

} // namespace wl
