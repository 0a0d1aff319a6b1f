#pragma once
// Records keep their text as CP932 bytes; the user interface works in QString. Lengths are CP932
// byte counts, a double-byte character counts 2 and is never cut in half.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

namespace wl {

// True for the first byte of a double-byte CP932 character.
bool isCp932LeadByte(unsigned char byte);

// The CP932 bytes of text, or nothing when some character cannot be held in CP932.
std::optional<QByteArray> toCp932(const QString& text);

// The CP932 bytes of a text that comes from a file (a track's name, a file name): each character
// CP932 cannot hold, a lone surrogate included, becomes one '?' and the rest is kept. Text a person
// types is refused instead (cp932Entry).
QByteArray toCp932Lossy(const QString& text);

// Decodes CP932 bytes; a byte sequence that is not CP932 becomes U+FFFD.
QString fromCp932(const QByteArray& bytes);

// Reads a NUL-terminated field of a record without passing its width.
QByteArray cp932FieldBytes(const char* field, std::size_t width);
QString fromCp932Field(const char* field, std::size_t width);

// Stores bytes into a fixed-width field, cut at a character boundary so that the terminator fits.
void storeCp932Field(char* field, std::size_t width, const QByteArray& bytes);

// The longest prefix of bytes that is at most maxBytes long and does not split a character.
QByteArray clipCp932(const QByteArray& bytes, int maxBytes);

// CP932 byte length of text; nothing when some character cannot be held.
std::optional<int> cp932Length(const QString& text);

// The byte count an editor's counter shows while the user types: characters CP932 cannot hold count
// as two bytes, the width they would most likely take (such a text is refused when it is entered).
int cp932CounterLength(const QString& text);

// The characters of text that CP932 cannot hold, each once, in order of appearance (what the refusal
// of such a text names).
QString cp932Unrepresentable(const QString& text);

} // namespace wl
