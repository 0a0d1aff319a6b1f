/*
 * Turns an English error text into a reason from the string table. The trimmed text is tried
 * against a table of patterns in order; the first that matches the whole text decides the reason,
 * and its captured numbers are filled in.
 */
#include "model/cabinet_error_reason.h"

#include "text/string_table.h"

#include <QRegularExpression>

namespace wl {
namespace {

// A library text, matched whole, and the string-table reason it becomes. Captured numbers fill the
// reason's %1, %2 in order.
struct KnownText {
    const char* pattern;
    int reasonId;
};

const KnownText kKnownTexts[] = {
    {R"(incorrect checksum detected)", strings::kCabinetReasonChecksum},
    {R"(Unexpected early end-of-stream)", strings::kCabinetReasonStreamCut},
    {R"(Expected (\d+) bytes, got (\d+))", strings::kCabinetReasonBlockCut},
    {R"(The input is not of cabinet format)", strings::kCabinetNotCabinet},
    {R"(unsupported compression method (\d+))", strings::kCabinetReasonMethod},
    {R"(Invalid folder index)", strings::kCabinetReasonFolderIndex},
    {R"(Invalid contents)", strings::kCabinetReasonEntries},
    {R"(Invalid cabinet chunk)", strings::kCabinetReasonBlock},
    {R"(zlib failed: .*)", strings::kCabinetReasonInflate},
    {R"(tried to decompress \d+ bytes into buffer of size \d+)", strings::kCabinetReasonBlockTooLarge},
    {R"(CDATA block of \d+ bytes was bigger than maximum size \d+)", strings::kCabinetReasonBlockTooLarge},
    {R"(File '.*' has already been added)", strings::kCabinetReasonDuplicateName},
};

} // namespace

QString cabinetLibraryReason(const QString& libraryText) {
    const QString text = libraryText.trimmed();
    for (const KnownText& known : kKnownTexts) {
        // Anchoring keeps a short pattern such as "Invalid contents" from matching inside a longer
        // text, and the dot option lets .* run across line breaks.
        const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QString::fromLatin1(known.pattern)),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch())
            continue;
        QString reason = stringText(known.reasonId);
        // "Expected 512 bytes, got 100" captures twice: 512 replaces %1, then 100 replaces %2.
        // Without captures the last index is 0 and the reason stays as it is.
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            reason = reason.arg(match.captured(i));
        return reason;
    }
    // An empty text ends up here too.
    return stringText(strings::kCabinetReasonUnknown);
}

} // namespace wl
