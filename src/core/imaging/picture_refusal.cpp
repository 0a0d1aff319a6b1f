/*
 * Maps each reason a picture was not decoded to a message id and a detail text with the name and,
 * where known, the sizes. It decodes nothing itself: the caller passes on the problem and size the
 * decoder reported.
 */
#include "imaging/picture_refusal.h"

#include "imaging/picture_io.h"
#include "text/message_ids.h"
#include "text/string_table.h"

namespace wl {
namespace {

Result refused(int messageId, const QString& detail) {
    return Result::failure(messageId, detail + QLatin1Char('\n'));
}

QString unreadable(const QString& name, QSize size) {
    // A default QSize is -1 x -1 and invalid, which marks a header without a size; 0 x 0 counts as
    // valid and is printed.
    if (!size.isValid())
        return stringText(strings::kDetailPictureUnreadable).arg(name);
    return stringText(strings::kDetailPictureUndecodable).arg(name).arg(size.width()).arg(size.height());
}

} // namespace

Result pictureRefusal(const QString& name, PictureProblem problem, QSize size, QSize largest) {
    switch (problem) {
    case PictureProblem::None:
        break;
    case PictureProblem::TooLarge:
        return refused(msg::kSizeTooLarge, stringText(strings::kDetailPictureTooLarge)
                                               .arg(name)
                                               .arg(size.width())
                                               .arg(size.height())
                                               .arg(largest.width())
                                               .arg(largest.height()));
    case PictureProblem::OverBudget:
        // The number shown is the whole budget set at this moment, not the pixels that were left
        // when the picture was refused.
        return refused(msg::kSizeTooLarge, stringText(strings::kDetailPictureOverBudget)
                                               .arg(name)
                                               .arg(size.width())
                                               .arg(size.height())
                                               .arg(documentPicturePixelBudget()));
    case PictureProblem::Undecodable:
        return refused(msg::kWrongFileFormat, unreadable(name, size));
    case PictureProblem::FileNotRead:
        return refused(msg::kOpenFailed, name);
    }
    // Reached through None, the one case that breaks out of the switch.
    return Result::success();
}

} // namespace wl
