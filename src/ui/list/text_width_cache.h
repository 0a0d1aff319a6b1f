#pragma once
// Measures many short texts quickly for the list's column widths. Where the font gives every digit
// the same advance (true of the usual interface faces), texts that differ only in their digits have
// the same width, so each digit pattern is measured once; otherwise every distinct text is measured.
#include <QFontMetrics>
#include <QHash>
#include <QString>

namespace wl::ui {

class TextWidthCache {
public:
    explicit TextWidthCache(const QFontMetrics& metrics);

    int width(const QString& text);

private:
    QFontMetrics metrics_;
    bool uniformDigits_ = false;
    QHash<QString, int> widths_;
};

} // namespace wl::ui
