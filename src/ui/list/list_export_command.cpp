/*
 * Takes the export from the user's confirmation through writing the workbook to handing it to the
 * desktop. The cursor and the progress window live in an inner block, so both are gone before an
 * error or notice is shown. The final callback holds its own copy of the path.
 */
#include "ui/list/list_export_command.h"

#include "list/list_export.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/user_choices.h"

#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <memory>

namespace wl::ui {
namespace {

// The wait cursor for as long as the workbook is being written.
class WaitCursor {
public:
    // Override cursors form a stack, so each set needs one restore. The destructor supplies it on
    // every way out, and forbidding copies keeps the pairs matched.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

std::unique_ptr<QProgressDialog> progressWindow(int rowCount, QWidget* parent) {
    const QString label = stringText(strings::kListExportProgress);
    auto progress = std::make_unique<QProgressDialog>(label, QString(), 0, rowCount, parent);
    progress->setWindowTitle(stringText(strings::kAppTitle));
    progress->setAccessibleName(label);
    progress->setWindowModality(Qt::WindowModal);
    progress->setCancelButton(nullptr);
    // With no minimum duration, setValue(0) starts the display at once instead of after Qt's usual
    // delay.
    progress->setMinimumDuration(0);
    progress->setValue(0);
    return progress;
}

} // namespace

void exportListToSpreadsheet(const ListTable& list, QWidget* parent) {
    if (showMessage(msg::kExportListQuestion, parent, QString(), MessageIcon::Question) != kYes)
        return;
    QString path;
    Result exported;
    {
        WaitCursor wait;
        std::unique_ptr<QProgressDialog> progress;
        // For shorter lists progress stays null and the callback below does nothing.
        if (list.rowCount() >= kExportProgressRows)
            progress = progressWindow(list.rowCount(), parent);
        exported = exportListToWorkingFolder(list, path, [&progress](int written, int) {
            // In a window-modal progress dialog setValue also processes events, which keeps the
            // window painted during the write.
            if (progress)
                progress->setValue(written);
        });
    }
    if (!showResult(exported, parent))
        return;
    // The workbook is written whatever opens it: a notice says where it is when nothing did.
    userChoices().openWithDesktop(path, parent, [parent, path](bool opened) {
        if (!opened)
            showMessage(msg::kSpreadsheetNotOpened, parent,
                        QDir::toNativeSeparators(path) + QLatin1Char('\n'), MessageIcon::Information);
    });
}

} // namespace wl::ui
