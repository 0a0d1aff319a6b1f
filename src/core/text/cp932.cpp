/*
 * Converts between QString and CP932 bytes with iconv, while pure ASCII skips it because its bytes
 * are the same in both encodings. The strict encoder refuses a text it cannot hold whole; the
 * lossy encoder and the counter try it first and go character by character only when it refuses.
 * Decoding does not refuse, but marks what it cannot read. Fixed-width fields are read up to their
 * first zero byte and written clipped between characters.
 */
#include "text/cp932.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace wl {
namespace {

// One conversion descriptor per direction and thread; iconv keeps shift state we reset per call.
class Converter {
public:
    // iconv_open reports failure as -1, not null, so the handle is stored as it comes and valid()
    // makes the comparison.
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (handle_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(handle_);
    }
    // A copy would close the same descriptor twice.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    iconv_t get() const { return handle_; }
    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

private:
    iconv_t handle_;
};

// Opened on a thread's first call and closed when that thread ends, so no two threads share
// conversion state. Failure becomes nullptr for the callers' test.
iconv_t toCp932Handle() {
    thread_local Converter converter("CP932", "UTF-8");
    return converter.valid() ? converter.get() : nullptr;
}

iconv_t fromCp932Handle() {
    thread_local Converter converter("UTF-8", "CP932");
    return converter.valid() ? converter.get() : nullptr;
}

bool isAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Calls each with every character of text: a surrogate pair is one character, a surrogate without
// its partner one of its own.
template <typename Each> void forEachCharacter(const QString& text, Each each) {
    // The step depends on the character: an A followed by an emoji's surrogate pair makes two
    // calls, with one and two code units.
    for (qsizetype i = 0; i < text.size();) {
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const qsizetype width = pair ? 2 : 1;
        each(text.mid(i, width));
        i += width;
    }
}

bool isLoneSurrogate(const QString& character) {
    return character.size() == 1 && character.at(0).isSurrogate();
}

} // namespace

// The gap between the two ranges holds single-byte characters, the half-width katakana among them.
bool isCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<QByteArray> toCp932(const QString& text) {
    // Half of a surrogate pair would leave toUtf8() as '?'.
    if (!text.isValidUtf16())
        return std::nullopt;
    QByteArray utf8 = text.toUtf8();
    if (isAscii(utf8))
        return utf8;
    iconv_t cd = toCp932Handle();
    if (!cd)
        return std::nullopt;
    // Returns the descriptor to its initial state, since an earlier call may have stopped at an
    // error.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray out(utf8.size() * 2 + 4, Qt::Uninitialized);
    char* in = utf8.data();
    size_t inLeft = static_cast<size_t>(utf8.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt; // a character CP932 cannot hold, or broken UTF-16
    // iconv counts outLeft down to the unused rest. One hiragana is 3 bytes of UTF-8, so the
    // buffer has 10; 2 are written, 8 are left and the result is cut to 2.
    out.truncate(out.size() - static_cast<int>(outLeft));
    return out;
}

// An unencodable character costs one question mark, even when it is a surrogate pair: A, an emoji
// and B give "A?B".
QByteArray toCp932Lossy(const QString& text) {
    if (std::optional<QByteArray> whole = toCp932(text))
        return *whole;
    QByteArray bytes;
    forEachCharacter(text, [&bytes](const QString& one) {
        const std::optional<QByteArray> encoded = isLoneSurrogate(one) ? std::nullopt : toCp932(one);
        bytes += encoded ? *encoded : QByteArray("?");
    });
    return bytes;
}

QString fromCp932(const QByteArray& bytes) {
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    iconv_t cd = fromCp932Handle();
    if (!cd)
        return QString::fromLatin1(bytes);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    QByteArray source = bytes;
    // A CP932 byte grows to at most 3 bytes of UTF-8, as a half-width katakana does, and a
    // replacement mark takes 3 as well.
    QByteArray out(source.size() * 3 + 4, Qt::Uninitialized);
    char* in = source.data();
    size_t inLeft = static_cast<size_t>(source.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    static const char kReplacement[] = "\xEF\xBF\xBD";
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            break;
        // EILSEQ means an invalid sequence, EINVAL a character cut off at the end; any other error
        // ends the loop and keeps what was decoded. iconv leaves the input pointer at the
        // offending character, so bytes 0x41 0x81 give A and one mark.
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // Skip the undecodable character (both bytes of a double-byte one) and mark it.
        size_t skip = (isCp932LeadByte(static_cast<unsigned char>(*in)) && inLeft >= 2) ? 2 : 1;
        in += skip;
        inLeft -= skip;
        if (outLeft < 3)
            break;
        std::memcpy(outPtr, kReplacement, 3);
        outPtr += 3;
        outLeft -= 3;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.truncate(out.size() - static_cast<int>(outLeft));
    return QString::fromUtf8(out);
}

// A field filled to its full width has no zero byte, and then all of it counts.
QByteArray cp932FieldBytes(const char* field, std::size_t width) {
    const void* end = std::memchr(field, '\0', width);
    const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : width;
    return QByteArray(field, static_cast<qsizetype>(length));
}

QString fromCp932Field(const char* field, std::size_t width) {
    return fromCp932(cp932FieldBytes(field, width));
}

// One byte is held back for the terminator, and clearing the whole field first leaves no remains
// of a longer earlier text.
void storeCp932Field(char* field, std::size_t width, const QByteArray& bytes) {
    if (width == 0)
        return;
    const QByteArray clipped = clipCp932(bytes, static_cast<int>(width) - 1);
    std::memset(field, 0, width);
    std::memcpy(field, clipped.constData(), static_cast<std::size_t>(clipped.size()));
}

// Walks from the start because a trail byte cannot be told from its value alone. Bytes 0x41 0x82
// 0xA0 with a limit of 2 give only 0x41, as the pair would end at 3.
QByteArray clipCp932(const QByteArray& bytes, int maxBytes) {
    if (maxBytes <= 0)
        return {};
    int i = 0;
    while (i < bytes.size()) {
        const int step =
            (isCp932LeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
    }
    return bytes.left(i);
}

std::optional<int> cp932Length(const QString& text) {
    auto bytes = toCp932(text);
    if (!bytes)
        return std::nullopt;
    return static_cast<int>(bytes->size());
}

// An unencodable character counts as 2 bytes, so an A and an emoji make 3, although toCp932Lossy()
// would write 2.
int cp932CounterLength(const QString& text) {
    if (std::optional<int> length = cp932Length(text))
        return *length;
    int bytes = 0;
    forEachCharacter(text, [&bytes](const QString& one) {
        const std::optional<int> length = isLoneSurrogate(one) ? std::nullopt : cp932Length(one);
        bytes += length ? *length : 2;
    });
    return bytes;
}

// Lists each offending character once, in order of first appearance; an empty result means the
// text can be encoded whole.
QString cp932Unrepresentable(const QString& text) {
    QString found;
    forEachCharacter(text, [&found](const QString& one) {
        if ((isLoneSurrogate(one) || !toCp932(one)) && !found.contains(one))
            found += one;
    });
    return found;
}

} // namespace wl
