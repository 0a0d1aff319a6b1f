#pragma once
// The names of files inside a cabinet, turned into safe relative paths for extraction.
#include <QByteArray>
#include <QString>
#include <optional>

namespace wl {

// Cabinet attribute bit: the stored name is UTF-8 (else it is in the Japanese ANSI code page).
constexpr unsigned kCabinetNameIsUtf8 = 0x80;

// Decodes a stored name (raw bytes as the cabinet holds them) and checks it. The result uses '/'
// between folders and is relative: never empty, absolute, with a drive prefix, a "." or ".." part,
// an empty part, a control character or a colon; a name that is not valid in its encoding (an
// overlong or truncated UTF-8 form, bytes that are not CP932) is refused too. Backslashes separate
// folders only where they are characters of their own: a CP932 double-byte character whose trail
// byte is 0x5C stays one character. Nothing when the name is refused.
std::optional<QString> safeRelativeCabinetName(const QByteArray& rawName, unsigned attributes);

} // namespace wl
