#include "ui/list/text_width_cache.h"

namespace wl::ui {

TextWidthCache::TextWidthCache(const QFontMetrics& metrics) : metrics_(metrics) {
    // Digit pairs as well as single digits, so that a face that kerns digits is measured in full.
    const int zeros = metrics_.horizontalAdvance(QStringLiteral("00"));
    uniformDigits_ = true;
    for (char16_t a = u'0'; a <= u'9' && uniformDigits_; ++a)
        for (char16_t b = u'0'; b <= u'9' && uniformDigits_; ++b)
            uniformDigits_ = metrics_.horizontalAdvance(QString(QChar(a)) + QChar(b)) == zeros;
}

int TextWidthCache::width(const QString& text) {
    QString key = text;
    if (uniformDigits_) {
        for (QChar& c : key)
            if (c >= u'1' && c <= u'9')
                c = u'0';
    }
    const auto found = widths_.constFind(key);
    if (found != widths_.constEnd())
        return *found;
    const int measured = metrics_.horizontalAdvance(key);
    widths_.insert(key, measured);
    return measured;
}

} // namespace wl::ui
