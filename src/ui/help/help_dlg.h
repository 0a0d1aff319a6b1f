#pragma once
// The help window: the user manual (Manual.pdf, shipped beside the samples) shown inside the program,
// with page navigation, zoom and a search over the manual's text. showManual() is the help command:
// it finds the manual with the shipped files and runs the window maximised, or says that the manual
// is missing.
#include "ui/help/manual_search.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QSpinBox;
class QToolButton;

namespace wl::ui {

class CHelpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 145;

    // Reads the manual at path; ready() tells whether it could be read.
    explicit CHelpDlg(const QString& path, QWidget* parent = nullptr);
    ~CHelpDlg() override;

    bool ready() const;
    int pageCount() const;
    // 0-based, as the view shows it.
    int currentPage() const;
    void goToPage(int page);
    void nextPage();
    void previousPage();
    void zoomBy(double factor);
    void fitWidth();

    // Looks for words from the current page on (new words) or steps to the next or previous place
    // (the same words again); the view goes to the page of the place.
    void find(const QString& words, bool forwards = true);
    const QList<ManualMatch>& matches() const { return matches_; }
    int currentMatch() const { return currentMatch_; }

    QPdfView* pdfView() const { return view_; }
    QPdfDocument* document() const { return document_; }
    QLineEdit* searchField() const { return search_; }
    QLabel* searchStatus() const { return status_; }
    QSpinBox* pageBox() const { return pageBox_; }
    QToolButton* nextPageButton() const { return next_; }
    QToolButton* previousPageButton() const { return previous_; }

private:
    QToolButton* addButton(QWidget* bar, int textId, const QIcon& icon);
    void pageShown(int page);
    void showMatch();
    const ManualIndex& searchIndex();

    QPdfDocument* document_ = nullptr;
    QPdfView* view_ = nullptr;
    QSpinBox* pageBox_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLabel* status_ = nullptr;
    QString path_;
    ManualIndex index_;
    bool indexRead_ = false;
    QString searchedWords_;
    QList<ManualMatch> matches_;
    int currentMatch_ = -1;
};

// The help command: the manual from the shipped files of programFolder in the help window, shown
// maximised and modal; when there is none, message 30173 and no window.
void showManual(QWidget* parent, const QString& programFolder);

} // namespace wl::ui
