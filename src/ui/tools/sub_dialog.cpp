/*
 * Edits a text style and its placement on a private copy, m_, and redraws a preview after each
 * change. The constructor builds the fields, the label-only part, the preview frame and the
 * buttons, then renders once and again shortly after from a timer. Every control writes its value
 * into m_ and calls renderPreview, which turns m_ into an image that paintEvent puts on the
 * dialog. For a picture slip, paintEvent also draws the picture and passes its rectangle back to
 * the next rendering. The replay state is only referenced and must outlive the dialog.
 */
#include "ui/tools/sub_dialog.h"

#include "model/colour.h"
#include "replay/fitted_slip_picture.h"
#include "replay/style_preview.h"
#include "text/cp932.h"
#include "text/string_table.h"
#include "ui/base/tick_timer.h"
#include "ui/base/user_choices.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

namespace wl::ui {
namespace {

namespace s = wl::strings;

QString text(int id) {
    return wl::stringText(id);
}

// A number edit that takes what is typed once it is committed (Enter, or the focus leaving, which OK
// does too): text that is not a number reads as 0 and a value outside the range becomes the nearest
// limit, in the edit's text too unless told not to. Clamping at every keystroke would turn the "1" of
// "14" into the minimum before the "4" arrives. While typing, a number within the range is taken at
// once, so the preview follows.
class CommittingSpinBox final : public QSpinBox {
public:
    CommittingSpinBox(QWidget* parent, bool rewrite) : QSpinBox(parent), rewrite_(rewrite) {
        // With tracking off, valueChanged stays silent while the user types, so the textEdited
        // handler below supplies the live values. In a range of 7 to 36, typing "14" skips the "1"
        // and passes on 14.
        setKeyboardTracking(false);
        lineEdit()->installEventFilter(this);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& typed) {
            bool ok = false;
            const int n = typed.trimmed().toInt(&ok);
            if (ok && n >= minimum() && n <= maximum() && taken)
                taken(n);
        });
    }
    // Hears in-range numbers during typing and, in a box that keeps its text, the clamped value at
    // commit. It may be empty, so it is tested before each call.
    std::function<void(int)> taken;

protected:
    // Nothing typed is rejected here; valueFromText does the clamping. In a range of 20 to 130,
    // "abc" reads as 0 and becomes 20, and "500" becomes 130.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    int valueFromText(const QString& typed) const override {
        bool ok = false;
        const int n = typed.trimmed().toInt(&ok);
        return std::clamp(ok ? n : 0, minimum(), maximum());
    }
    void focusOutEvent(QFocusEvent* event) override {
        if (rewrite_) {
            QSpinBox::focusOutEvent(event); // the clamped number replaces the text
            return;
        }
        takeAsTyped();
        QWidget::focusOutEvent(event);
    }
    // Enter reaches the edit inside the box first, which would put the clamped number in its text: a
    // box that keeps its text takes the value itself and hands Enter on to the dialog's default button.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!rewrite_ && watched == lineEdit() && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                takeAsTyped();
                if (QWidget* dialog = window(); dialog && dialog != this)
                    QCoreApplication::sendEvent(dialog, event);
                return true;
            }
        }
        return QSpinBox::eventFilter(watched, event);
    }

private:
    // The text stays as typed; the value in force (and the spin position the arrows step from) is
    // the clamped one.
    void takeAsTyped() {
        // The text is saved first because setValue rewrites the edit. Typing "150" in a range of
        // 20 to 130 sets the value to 130, puts "150" back and passes 130 to taken. The blocker
        // keeps valueChanged from reporting the same value a second time.
        const QString typed = lineEdit()->text();
        const int value = valueFromText(typed);
        {
            const QSignalBlocker quiet(this);
            setValue(value);
        }
        lineEdit()->setText(typed);
        if (taken)
            taken(value);
    }

    bool rewrite_;
};

// The object name made from the id is what CSubDlg::control searches for, so ids must be unique
// within the dialog.
QRadioButton* radio(QWidget* parent, int id, const QString& caption) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QStringLiteral("control%1").arg(id));
    return button;
}

QComboBox* list(QWidget* parent, int id, const QString& name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("control%1").arg(id));
    box->setAccessibleName(name);
    return box;
}

} // namespace

QStringList CSubDlg::fontFaces() {
    QStringList faces;
    for (const QString& family : QFontDatabase::families()) {
        // The cap applies before sorting, so beyond 1000 faces it is the database's order that
        // decides which ones are offered.
        if (faces.size() >= 1000)
            break;
        if (family.isEmpty() || QStringLiteral("%$&@").contains(family.front()) || faces.contains(family))
            continue;
        const auto bytes = wl::toCp932(family);
        // A face must be expressible in CP932 and take at most 31 bytes, the same limit the font
        // list's handler applies before it stores a name in the style.
        if (!bytes || bytes->size() >= 32)
            continue;
        faces << family;
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

CSubDlg::CSubDlg(const wl::ReplayState& state, const Members& members, QWidget* parent)
    : QDialog(parent), state_(state), m_(members) {
    setObjectName(QStringLiteral("CSubDlg"));
    const bool slipMode = m_.slipIndex >= 0;
    setWindowTitle(text(slipMode ? s::kSubTitleSlip : s::kSubTitleLabel));

    // The style fields and the label part are built before the preview frame exists. This works
    // because every control gets its initial value before its handler is connected, so nothing
    // calls renderPreview until previewFrame_ is there.
    auto* left = new QVBoxLayout;
    left->addLayout(buildStyleFields());
    left->addWidget(buildLabelPart());
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(buildPreview(), 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(buildButtons());

    if (slipMode) {
        cutForSlipMode();
        // A picture slip has no box of its own colour or shape; a text slip has no caption place.
        backColour_->setEnabled(m_.hasPicture == 0);
        shape_->setEnabled(m_.hasPicture == 0);
        captionPlace_->setEnabled(m_.hasPicture != 0);
    }

    renderPreview();
    // Once laid out and painted, the preview is rendered again at its real size and around the
    // picture drawn by then.
    previewTimer_ = makeTickTimer().release();
    // The timer was released from its smart pointer, so from here on the dialog owns and deletes
    // it.
    previewTimer_->setParent(this);
    connect(previewTimer_, &TickTimer::ticked, this, [this] {
        // Stopping makes the timer fire just once. It also lets paintEvent queue renderings of its
        // own, which it leaves out while the timer is running.
        previewTimer_->stop();
        renderPreview();
    });
    previewTimer_->start(5);
}

QWidget* CSubDlg::radioPair(QWidget* parent, int firstId, const QString& first, int secondId,
                            const QString& second, bool firstOn, std::function<void(bool)> onFirst) {
    // Radio buttons exclude each other among siblings of one parent, so each pair needs a widget
    // of its own; otherwise weight and box shape would act as a single group.
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QRadioButton* a = radio(box, firstId, first);
    QRadioButton* b = radio(box, secondId, second);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addStretch();
    (firstOn ? a : b)->setChecked(true);
    // Listening to the first button is enough: choosing the second switches the first off, and
    // onFirst hears false.
    connect(a, &QRadioButton::toggled, this, [this, onFirst](bool on) {
        onFirst(on);
        renderPreview();
    });
    return box;
}

QGridLayout* CSubDlg::buildStyleFields() {
    // The handlers below keep this reference or pointers into it. They stay valid because m_ is a
    // member and lives as long as the controls.
    TextStyle& st = m_.style;
    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](int labelId, QWidget* field, const QString& note = QString()) {
        auto* label = new QLabel(text(labelId), this);
        label->setBuddy(field);
        // Fields that come without a name take the label's text less its last character; the lists
        // have already been named by the same rule.
        if (field->accessibleName().isEmpty())
            field->setAccessibleName(label->text().chopped(1));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (!note.isEmpty())
            grid->addWidget(new QLabel(note, this), row, 2);
        ++row;
    };

    addRow(s::kSubTextColour, colourButton(1054, &st.textColor));
    addRow(s::kSubWeight, radioPair(this, 1019, text(s::kSubWeightNormal), 1020, text(s::kSubWeightBold),
                                    st.fontBold == 0, [&st](bool normal) { st.fontBold = normal ? 0 : 1; }));
    QSpinBox* size = numberEdit(1007, 7, 36, st.fontPointSize, true, [this](int v) {
        m_.style.fontPointSize = static_cast<uint16_t>(v);
        renderPreview();
    });
    addRow(s::kSubSize, size, text(s::kSubSizeRange));

    QComboBox* faces = list(this, 1000, text(s::kSubFontFace).chopped(1));
    faces->addItems(fontFaces());
    const QString face = wl::fromCp932Field(st.fontFace, sizeof st.fontFace);
    // addItems selects the first entry of an empty list, which would show a face the style does
    // not have.
    faces->setCurrentIndex(-1);
    // The first face that begins with the stored name wins. Because the list is sorted, "Arial"
    // comes before "Arial Black" and is found first when both are present. An empty name matches
    // nothing and leaves the list without a selection.
    for (int i = 0; i < faces->count(); ++i)
        if (!face.isEmpty() && faces->itemText(i).startsWith(face, Qt::CaseInsensitive)) {
            faces->setCurrentIndex(i);
            break;
        }
    if (faces->currentIndex() < 0 && !face.isEmpty()) {
        // A face this machine lacks (a document from elsewhere) is still shown by its name, in its
        // sorted place; the preview draws it with the face Qt falls back to.
        int at = 0;
        while (at < faces->count() && faces->itemText(at).compare(face, Qt::CaseInsensitive) < 0)
            ++at;
        faces->insertItem(at, face);
        faces->setCurrentIndex(at);
    }
    connect(faces, &QComboBox::currentTextChanged, this, [this](const QString& chosen) {
        if (const auto bytes = wl::toCp932(chosen); bytes && bytes->size() < 32) {
            // The whole field is cleared first so that no bytes of a longer former name remain
            // behind the new one.
            std::memset(m_.style.fontFace, 0, sizeof m_.style.fontFace);
            std::memcpy(m_.style.fontFace, bytes->constData(), static_cast<std::size_t>(bytes->size()));
        }
        renderPreview();
    });
    addRow(s::kSubFontFace, faces);

    QComboBox* align = list(this, 1028, text(s::kSubAlign).chopped(1));
    align->addItems({text(s::kSubAlignLeft), text(s::kSubAlignCentre), text(s::kSubAlignRight)});
    // The clamp affects only the entry shown: a stored 5 appears as the last entry and stays 5 in
    // the style until the user picks another.
    align->setCurrentIndex(std::clamp<int>(st.textAlign, 0, 2));
    connect(align, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The index is -1 when a list has no selection; it is stored as 0 instead of wrapping
        // round in the unsigned field.
        m_.style.textAlign = static_cast<uint16_t>(std::max(i, 0));
        renderPreview();
    });
    addRow(s::kSubAlign, align);

    QSpinBox* margin = numberEdit(1001, 1, 25, st.margin, true, [this](int v) {
        m_.style.margin = static_cast<uint16_t>(v);
        renderPreview();
    });
    addRow(s::kSubMargin, margin, text(s::kSubMarginRange));
    backColour_ = colourButton(1052, &st.backColor);
    addRow(s::kSubBackColour, backColour_);
    shape_ = radioPair(this, 1023, text(s::kSubShapeSquare), 1024, text(s::kSubShapeRound),
                       st.squareFrame != 0, [&st](bool square) { st.squareFrame = square ? 1 : 0; });
    addRow(s::kSubShape, shape_);
    QSpinBox* frameWidth = numberEdit(1030, 0, 5, st.frameWidth, true, [this](int v) {
        m_.style.frameWidth = static_cast<uint16_t>(v);
        renderPreview();
    });
    addRow(s::kSubFrameWidth, frameWidth, text(s::kSubFrameWidthRange));
    addRow(s::kSubFrameColour, colourButton(1053, &st.frameColor));

    captionPlace_ = list(this, 1005, text(s::kSubCaptionPlace).chopped(1));
    captionPlace_->addItems({text(s::kSubCaptionNone), text(s::kSubCaptionAbove), text(s::kSubCaptionBelow)});
    captionPlace_->setCurrentIndex(std::clamp(m_.captionPlace, 0, 2));
    connect(captionPlace_, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_.captionPlace = std::max(i, 0);
        renderPreview();
    });
    addRow(s::kSubCaptionPlace, captionPlace_, text(s::kSubCaptionNote));
    return grid;
}

QWidget* CSubDlg::buildLabelPart() {
    TextStyle& st = m_.style;
    // Everything that only labels use sits inside this one widget, so hiding it is all that slip
    // mode has to do.
    labelOnlyPart_ = new QWidget(this);
    auto* labelGrid = new QGridLayout(labelOnlyPart_);
    labelGrid->setContentsMargins(0, 0, 0, 0);
    labelGrid->addWidget(new QLabel(text(s::kSubWordWrap), labelOnlyPart_), 0, 0);
    labelGrid->addWidget(radioPair(labelOnlyPart_, 1021, text(s::kSubWordWrapOn), 1022,
                                   text(s::kSubWordWrapOff), st.wordWrap != 0,
                                   [&st](bool wrap) { st.wordWrap = wrap ? 1 : 0; }),
                         0, 1);
    // This edit keeps an out-of-range text as typed while the clamped distance takes effect. It is
    // created as a child of the dialog and moves under labelOnlyPart_ when the grid takes it in.
    QSpinBox* distance = numberEdit(1032, 20, 130, m_.labelDistance, false, [this](int v) {
        m_.labelDistance = v;
        renderPreview();
    });
    distance->setAccessibleName(text(s::kSubDistance).chopped(1));
    labelGrid->addWidget(new QLabel(text(s::kSubDistance), labelOnlyPart_), 1, 0);
    labelGrid->addWidget(distance, 1, 1);
    labelGrid->addWidget(new QLabel(text(s::kSubDistanceRange), labelOnlyPart_), 1, 2);
    labelGrid->addWidget(new QLabel(text(s::kSubPosition), labelOnlyPart_), 2, 0);
    auto* compass = new QWidget(labelOnlyPart_);
    auto* compassGrid = new QGridLayout(compass);
    auto* positions = new QButtonGroup(this);
    // Compass places of positions 0 (centre) and 1 .. 8, clockwise from the upper right.
    const QPoint places[] = {{1, 1}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}, {1, 0}};
    const int radioIds[] = {1035, 1037, 1038, 1039, 1040, 1041, 1042, 1043, 1044};
    // The button id is the stored position itself. Position 1 goes to column 2, row 0, and
    // position 4, the default, to column 1, row 2, directly below the centre. The captions of 1 to
    // 8 are read from consecutive string ids.
    for (int p = 0; p <= 8; ++p) {
        QRadioButton* r =
            radio(compass, radioIds[p], p == 0 ? text(s::kSubOnIcon) : text(s::kSubPositionFirst + p - 1));
        compassGrid->addWidget(r, places[p].y(), places[p].x());
        positions->addButton(r, p);
    }
    // A position outside 0 to 8 is shown as the centre, but m_ keeps it until a button is clicked.
    const int current = m_.labelPosition >= 0 && m_.labelPosition <= 8 ? m_.labelPosition : 0;
    positions->button(current)->setChecked(true);
    connect(positions, &QButtonGroup::idClicked, this, [this](int p) {
        m_.labelPosition = p;
        renderPreview();
    });
    labelGrid->addWidget(compass, 2, 1, 1, 2);
    mainLayerNote_ = new QLabel(text(s::kSubMainLayerNote), labelOnlyPart_);
    mainLayerNote_->setObjectName(QStringLiteral("control1033"));
    mainLayerNote_->setVisible(m_.slipIndex < 0 && m_.sampleLayer == state_.map.mainLayer);
    labelGrid->addWidget(mainLayerNote_, 3, 0, 1, 3);
    return labelOnlyPart_;
}

QWidget* CSubDlg::buildPreview() {
    // This widget only reserves the place and size of the preview; the dialog itself paints the
    // image there in paintEvent.
    previewFrame_ = new QWidget(this);
    previewFrame_->setObjectName(QStringLiteral("control1049"));
    previewFrame_->setMinimumSize(260, 200);
    previewFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The picture of a picture slip goes into the middle of the preview, with room for its caption
    // above or below; the area is placed whenever the preview is resized.
    pictureArea_ = new QWidget(previewFrame_);
    pictureArea_->setObjectName(QStringLiteral("control1026"));
    // Hidden for good: only its geometry is used, as the box the picture is fitted into.
    pictureArea_->hide();
    previewFrame_->installEventFilter(this);
    return previewFrame_;
}

QDialogButtonBox* CSubDlg::buildButtons() {
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(text(s::kDayNightSave), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("control1"));
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(text(s::kDayNightCancel), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("control2"));
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancelling does not restore m_, so members() still returns the edits and the caller has to
    // go by the dialog's result.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void CSubDlg::cutForSlipMode() {
    labelOnlyPart_->hide();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The size must shrink to the remaining fields before the window is centred, since rect()
        // supplies the half size. A 600 x 400 dialog on a 1920 x 1040 area at the origin moves to
        // (660, 320).
        adjustSize();
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget* CSubDlg::control(int id) const {
    return findChild<QWidget*>(QStringLiteral("control%1").arg(id));
}

QRect CSubDlg::previewArea() const {
    return previewFrame_->geometry();
}

QRect CSubDlg::pictureArea() const {
    // pictureArea_ is a child of the preview frame, so its geometry is shifted by the frame's
    // origin to reach dialog coordinates.
    return pictureArea_->geometry().translated(previewArea().topLeft());
}

bool CSubDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == previewFrame_ && event->type() == QEvent::Resize) {
        const QRect area = previewFrame_->rect();
        // A tenth of the width is left free on each side and a quarter of the height above and
        // below: a 260 x 200 frame gives a 208 x 100 picture area at (26, 50).
        pictureArea_->setGeometry(
            area.adjusted(area.width() / 10, area.height() / 4, -area.width() / 10, -area.height() / 4));
    }
    return QDialog::eventFilter(watched, event);
}

// target must point into m_, as the click handler writes through it for the dialog's whole life.
// An invalid colour means that the choice was cancelled, and nothing changes.
QToolButton* CSubDlg::colourButton(int id, Colour* target) {
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("control%1").arg(id));
    button->setIconSize(QSize(36, 14));
    showColour(button, *target);
    connect(button, &QToolButton::clicked, this, [this, button, target] {
        const QColor chosen = userChoices().colour(this, wl::qColourOf(*target));
        if (!chosen.isValid())
            return;
        *target = wl::colourOf(chosen);
        showColour(button, *target);
        renderPreview();
    });
    return button;
}

void CSubDlg::showColour(QToolButton* button, Colour colour) {
    QPixmap swatch(36, 14);
    swatch.fill(wl::qColourOf(colour));
    QPainter p(&swatch);
    p.setPen(Qt::darkGray);
    // An outline drawn with a one-pixel pen extends one pixel past the given size, so 35 x 13
    // reaches the edges of the 36 x 14 swatch.
    p.drawRect(0, 0, 35, 13);
    button->setIcon(QIcon(swatch));
    button->setToolTip(wl::qColourOf(colour).name());
}

QSpinBox* CSubDlg::numberEdit(int id, int minimum, int maximum, int value, bool rewriteOutOfRange,
                              std::function<void(int)> apply) {
    auto* spin = new CommittingSpinBox(this, rewriteOutOfRange);
    spin->setObjectName(QStringLiteral("control%1").arg(id));
    spin->setRange(minimum, maximum);
    spin->setValue(std::clamp(value, minimum, maximum));
    // taken serves what is typed, and valueChanged serves the arrows and committed changes. Both
    // can report the same number, so apply must tolerate repeated calls.
    spin->taken = apply;
    connect(spin, &QSpinBox::valueChanged, this, apply);
    return spin;
}

void CSubDlg::renderPreview() {
    wl::StylePreviewInput in;
    in.area = previewFrame_->size();
    in.slip = m_.slipIndex;
    in.hasPicture = m_.hasPicture != 0;
    in.captionPlace = m_.captionPlace;
    in.labelPosition = m_.labelPosition;
    in.labelDistance = m_.labelDistance;
    in.sampleLayer = m_.sampleLayer;
    in.style = m_.style;
    // The picture was recorded in dialog coordinates, while the rendering starts at the frame's
    // corner: with the frame at (300, 10), a picture at (326, 60) becomes (26, 50).
    in.pictureRect = pictureRect_.translated(-previewArea().topLeft());
    in.dpiY = logicalDpiY();
    const QImage rendered = wl::renderStylePreview(state_, in);
    // A failed rendering leaves the previous image on screen.
    if (rendered.isNull())
        return;
    preview_ = rendered;
    update(previewArea());
}

void CSubDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    const QRect area = previewArea();
    // The rendered image goes down first, then the border, and the slip's picture on top; any
    // other order would cover the picture.
    p.drawImage(area.topLeft(), preview_);
    p.setPen(Qt::gray);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    if (m_.slipIndex < 0 || m_.hasPicture == 0)
        return;
    // A frame width of 0 means no outline at all, whatever frame colour is set.
    const std::optional<Colour> outline =
        m_.style.frameWidth > 0 ? std::optional<Colour>(m_.style.frameColor) : std::nullopt;
    const QRect drawn = wl::drawFittedSlipPicture(p, state_, m_.slipIndex, pictureArea(), outline);
    // Rendering needs the picture's place, which is known only after drawing. A changed rectangle
    // therefore queues one more rendering, whose update paints again; once the rectangle comes out
    // the same, the cycle ends. The call is queued so that it runs after this paint, and a running
    // timer will do the rendering anyway.
    if (drawn != pictureRect_) {
        pictureRect_ = drawn;
        // Rendered before this paint (or the window changed size): the box follows the picture.
        if (!previewTimer_->isActive())
            QMetaObject::invokeMethod(this, &CSubDlg::renderPreview, Qt::QueuedConnection);
    }
}

} // namespace wl::ui
