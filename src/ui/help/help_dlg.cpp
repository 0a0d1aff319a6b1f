/*
 * Shows a PDF manual in a modal window with page navigation, zoom and text search. The constructor
 * loads the document and builds the widgets, and showManual() asks ready() before it runs the
 * window. Page moves go through goToPage(), and the view's navigator reports the page back to
 * pageShown(), which updates the page box and the arrow buttons. A search goes from find() through
 * the index that searchIndex() reads on first use to showMatch(), which moves the view and fills
 * the status line. Page numbers are 0-based inside and 1-based wherever the user sees them.
 */
#include "ui/help/help_dlg.h"

#include "install/shipped_files.h"
#include "text/message.h"
#include "text/message_ids.h"
#include "text/string_table.h"
#include "ui/base/modal_dialogs.h"
#include "ui/base/ribbon_images.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfSelection>
#include <QPdfView>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace wl::ui {
namespace {

// Seven steps up from 1.0 would give about 4.77, so the last one stops at 4.0; a step down from
// there gives 3.2, not the earlier 3.81.
constexpr double kZoomStep = 1.25;
constexpr double kSmallestZoom = 0.25;
constexpr double kLargestZoom = 4.0;

// Removes the '&' that marks a mnemonic, which tooltips and accessible names would otherwise show
// or read out as a character.
QString plainText(int textId) {
    return stringText(textId).remove(QLatin1Char('&'));
}

// The index is a few hundred kilobytes; anything far larger is not one.
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;

} // namespace

CHelpDlg::CHelpDlg(const QString& path, QWidget* parent) : QDialog(parent), path_(path) {
    setObjectName(QStringLiteral("CHelpDlg"));
    setWindowTitle(stringText(strings::kManualBaseName));
    setWindowIcon(ribbonIcon(RibbonImage::Question));
    setSizeGripEnabled(true);
    resize(900, 700);

    // Loaded before the widgets are built, because the page box and the count label take their
    // numbers from it. A failure is not reported here; ready() tells the caller.
    document_ = new QPdfDocument(this);
    document_->load(path);

    auto* bar = new QWidget(this);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    previous_ = addButton(bar, strings::kHelpPreviousPage, style()->standardIcon(QStyle::SP_ArrowUp));
    next_ = addButton(bar, strings::kHelpNextPage, style()->standardIcon(QStyle::SP_ArrowDown));
    pageBox_ = new QSpinBox(bar);
    // With no pages the range is still 1 to 1 instead of an upper bound below the lower one.
    pageBox_->setRange(1, std::max(1, document_->pageCount()));
    pageBox_->setAccessibleName(stringText(strings::kHelpPageNumber));
    pageBox_->setToolTip(stringText(strings::kHelpPageNumberTip));
    pageBox_->setAccessibleDescription(pageBox_->toolTip());
    pageCountLabel_ = new QLabel(stringText(strings::kHelpPageCount).arg(document_->pageCount()), bar);
    QToolButton* zoomOut = addButton(bar, strings::kHelpZoomOut, QIcon());
    QToolButton* zoomIn = addButton(bar, strings::kHelpZoomIn, QIcon());
    QToolButton* fit = addButton(bar, strings::kHelpFitWidth, QIcon());
    search_ = new QLineEdit(bar);
    search_->setPlaceholderText(stringText(strings::kHelpSearch));
    search_->setClearButtonEnabled(true);
    search_->setAccessibleName(stringText(strings::kHelpSearch));
    search_->setToolTip(stringText(strings::kHelpSearchTip));
    search_->setAccessibleDescription(search_->toolTip());
    search_->setMinimumWidth(220);
    QToolButton* findPrevious = addButton(bar, strings::kHelpFindPrevious, QIcon());
    QToolButton* findNext = addButton(bar, strings::kHelpFindNext, QIcon());
    // Where a search found its words: a line of its own under the pages, so that a long context
    // never widens the window.
    status_ = new QLabel(this);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QToolButton* close =
        addButton(bar, strings::kHelpClose, style()->standardIcon(QStyle::SP_DialogCloseButton));
    close->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The raw string replaces the one addButton() stripped, so an '&' in it works as the button's
    // mnemonic.
    close->setText(stringText(strings::kHelpClose));
    close->setToolTip(stringText(strings::kHelpCloseTip));
    close->setAccessibleDescription(close->toolTip());

    for (QWidget* w : std::initializer_list<QWidget*>{previous_, next_, pageBox_, pageCountLabel_})
        barLayout->addWidget(w);
    barLayout->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{zoomOut, zoomIn, fit})
        barLayout->addWidget(w);
    barLayout->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{search_, findPrevious, findNext})
        barLayout->addWidget(w);
    barLayout->addStretch();
    barLayout->addWidget(close);

    view_ = new QPdfView(this);
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(document_);
    view_->setAccessibleName(stringText(strings::kHelpPages));
    view_->setAccessibleDescription(stringText(strings::kHelpPagesDescription));
    view_->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(view_, 1);
    layout->addWidget(status_);

    connect(previous_, &QToolButton::clicked, this, &CHelpDlg::previousPage);
    connect(next_, &QToolButton::clicked, this, &CHelpDlg::nextPage);
    // editingFinished comes on Return or when the focus leaves, so typing 12 does not jump to page
    // 1 on the way.
    connect(pageBox_, &QSpinBox::editingFinished, this, [this] { goToPage(pageBox_->value() - 1); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { zoomBy(kZoomStep); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { zoomBy(1.0 / kZoomStep); });
    connect(fit, &QToolButton::clicked, this, &CHelpDlg::fitWidth);
    // The bar holds tool buttons, which QDialog does not treat as default buttons, so Return here
    // searches without closing the window.
    connect(search_, &QLineEdit::returnPressed, this, [this] { find(search_->text(), true); });
    connect(findNext, &QToolButton::clicked, this, [this] { find(search_->text(), true); });
    connect(findPrevious, &QToolButton::clicked, this, [this] { find(search_->text(), false); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &CHelpDlg::pageShown);

    auto* findShortcut = new QShortcut(QKeySequence::Find, this);
    connect(findShortcut, &QShortcut::activated, this, [this] {
        search_->setFocus();
        search_->selectAll();
    });
    auto* nextShortcut = new QShortcut(QKeySequence::FindNext, this);
    connect(nextShortcut, &QShortcut::activated, this, [this] { find(search_->text(), true); });
    auto* previousShortcut = new QShortcut(QKeySequence::FindPrevious, this);
    connect(previousShortcut, &QShortcut::activated, this, [this] { find(search_->text(), false); });
    // No page change has been signalled yet, so the box and the arrow buttons get their first
    // state here.
    pageShown(0);
}

CHelpDlg::~CHelpDlg() {
    // The view lets go of the document before the document goes.
    view_->setDocument(nullptr);
}

// Creates the button as a child of bar but does not lay it out; the constructor places it. Without
// an icon the button shows its text, otherwise the text serves as tooltip and accessible name.
QToolButton* CHelpDlg::addButton(QWidget* bar, int textId, const QIcon& icon) {
    auto* button = new QToolButton(bar);
    button->setIcon(icon);
    button->setText(plainText(textId));
    button->setToolTip(plainText(textId));
    button->setAccessibleName(plainText(textId));
    button->setAccessibleDescription(plainText(textId));
    button->setAutoRaise(true);
    if (icon.isNull())
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

bool CHelpDlg::ready() const {
    return document_->status() == QPdfDocument::Status::Ready && document_->pageCount() > 0;
}

int CHelpDlg::pageCount() const {
    return document_->pageCount();
}

int CHelpDlg::currentPage() const {
    return view_->pageNavigator()->currentPage();
}

// Takes any number and clamps it: with 10 pages, nextPage() on page 9 asks for 10 and stays on 9.
// The early return is needed because std::clamp is undefined when the upper bound, here -1, lies
// below the lower.
void CHelpDlg::goToPage(int page) {
    if (pageCount() <= 0)
        return;
    view_->pageNavigator()->jump(std::clamp(page, 0, pageCount() - 1), QPointF(), view_->zoomFactor());
}

void CHelpDlg::nextPage() {
    goToPage(currentPage() + 1);
}

void CHelpDlg::previousPage() {
    goToPage(currentPage() - 1);
}

void CHelpDlg::zoomBy(double factor) {
    const double zoom = std::clamp(view_->zoomFactor() * factor, kSmallestZoom, kLargestZoom);
    // The factor counts only in Custom mode; while fitting, the view works out the scale from its
    // own width.
    view_->setZoomMode(QPdfView::ZoomMode::Custom);
    view_->setZoomFactor(zoom);
}

void CHelpDlg::fitWidth() {
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

// Runs for every page change, by scrolling as well as by button or search. On the last of 10
// pages, page is 9, the box shows 10 and the next button is disabled.
void CHelpDlg::pageShown(int page) {
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setValue(page + 1);
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < pageCount());
}

// The index typeset beside the manual; without one (or one that does not fit the manual), each page
// is searched as one text.
const ManualIndex& CHelpDlg::searchIndex() {
    if (indexRead_)
        return index_;
    // Set before the reading, so that a missing or unusable index is not tried again at each
    // search.
    indexRead_ = true;
    QFile file(manualIndexPath(path_));
    if (QFileInfo(file).isFile() && file.size() <= kMaxIndexBytes && file.open(QIODevice::ReadOnly))
        index_ = readManualIndex(file.read(kMaxIndexBytes));
    // A single piece with a page beyond the document rejects the whole index, since its matches
    // could point at pages that do not exist. An empty index passes this test, hence the separate
    // check below.
    const bool fits = std::all_of(index_.cbegin(), index_.cend(), [this](const ManualUnit& unit) {
        return std::all_of(unit.pieces.cbegin(), unit.pieces.cend(),
                           [this](const ManualPiece& piece) { return piece.page < pageCount(); });
    });
    if (index_.isEmpty() || !fits) {
        QStringList pageTexts;
        for (int page = 0; page < pageCount(); ++page)
            pageTexts.append(document_->getAllText(page).text());
        index_ = pageManualIndex(pageTexts);
    }
    return index_;
}

void CHelpDlg::find(const QString& words, bool forwards) {
    // Words are compared in their searchable form, so a difference that searchableText() removes
    // still steps on. A search that found nothing is run again.
    if (searchableText(words) != searchableText(searchedWords_) || matches_.isEmpty()) {
        searchedWords_ = words;
        matches_ = findInManual(searchIndex(), words);
        // A new search starts at the page on view.
        currentMatch_ = -1;
        // With matches on pages 2, 5 and 9 and page 4 on view, the match on page 5 is taken,
        // whichever direction was asked for.
        const int from = currentPage();
        for (int i = 0; i < matches_.size() && currentMatch_ < 0; ++i)
            if (matches_[i].page >= from)
                currentMatch_ = i;
        // All matches lie before the page on view, or there are none; stepMatch() then decides
        // from -1.
        if (currentMatch_ < 0)
            currentMatch_ = stepMatch(-1, static_cast<int>(matches_.size()), forwards);
    } else {
        currentMatch_ = stepMatch(currentMatch_, static_cast<int>(matches_.size()), forwards);
    }
    showMatch();
}

void CHelpDlg::showMatch() {
    // No current match: an empty search clears the line, other words get the no-match text.
    if (currentMatch_ < 0) {
        status_->setText(searchableText(searchedWords_).isEmpty() ? QString()
                                                                  : stringText(strings::kHelpNoMatch));
        status_->setAccessibleName(status_->text());
        return;
    }
    const ManualMatch& match = matches_[currentMatch_];
    goToPage(match.page);
    const QString where =
        stringText(strings::kHelpMatchPage).arg(match.page + 1).arg(matchContext(searchIndex(), match));
    // The context is joined with + because a later arg() could replace a "%1" occurring in the
    // manual's own text.
    status_->setText(stringText(strings::kHelpMatchCount).arg(currentMatch_ + 1).arg(matches_.size()) +
                     QStringLiteral("  ") + where);
    status_->setAccessibleName(status_->text());
}

void showManual(QWidget* parent, const QString& programFolder) {
    const QString path = findManual(programFolder);
    if (path.isEmpty()) {
        showMessage(msg::kManualMissing, parent, QString(), MessageIcon::Information);
        return;
    }
    CHelpDlg dialog(path, parent);
    // The document is loaded by the constructor, so an unreadable file is noticed before the
    // window is shown.
    if (!dialog.ready()) {
        showMessage(msg::kOpenFailed, parent, QDir::toNativeSeparators(path) + QLatin1Char('\n'),
                    MessageIcon::Error);
        return;
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    modalDialogs().exec(dialog);
}

} // namespace wl::ui
