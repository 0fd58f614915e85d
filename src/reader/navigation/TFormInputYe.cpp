/*
 * Implements the small frameless go-to-page box: a yellow sunken panel with a label, a number
 * edit, a second label and up/down spin buttons, placed so the mouse lands on the upper spin
 * button. Ask runs it modally and returns the page only when it is accepted. Keys in the edit,
 * right clicks on the spin buttons and mouse drags on the background are all caught by one event
 * filter, which routes them to EditInputYeKeyDown, DoneText and BackgroundMouse. The spin steps
 * clamp to 1 through the page count, but a typed number is returned as entered.
 */
#include "reader/navigation/TFormInputYe.h"

#include "widgets/SpinButtons.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace pageloom {

namespace {

// The panel's fixed size; the whole dialog takes this size, and LayOutPanel1 fits the parts inside
// it.
constexpr int kPanel1Width = 120;
constexpr int kPanel1Height = 29;
constexpr int kEditWidth = 53;
constexpr int kPanel2Width = 19;
constexpr int kPanel2Height = 16;

void FillWith(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

} // namespace

TFormInputYe::TFormInputYe(QWidget* parent, int curYe, int yeCount, QPoint mousePos)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Panel1(new QFrame(this)),
      LabelInput1(new QLabel("翻到第", Panel1)), EditInputYe(new QLineEdit("1", Panel1)),
      LabelInput2(new QLabel("页", Panel1)), Panel2(new QFrame(Panel1)), curYe_(curYe),
      yeCount_(yeCount), mousePos_(mousePos), chosenPage_(curYe) {
    setWindowTitle("指定页");
    setAutoFillBackground(true);
    FillWith(this, QPalette::Window, Qt::yellow);

    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    FillWith(Panel1, QPalette::Window, Qt::yellow);
    Panel1->setGeometry(0, 0, kPanel1Width, kPanel1Height);
    FillWith(EditInputYe, QPalette::Base, Qt::white);
    // MakeSpinButtons fills Panel2 with an up and a down button: up steps to the next page, down
    // to the previous one.
    const SpinButtons spin = MakeSpinButtons(Panel2, kPanel2Width, kPanel2Height, QSize(7, 4));
    BtnNextYe = spin.up;
    BtnPrevYe = spin.down;
    LayOutPanel1();
    // The dialog is exactly the panel's size, so the panel is the whole visible box.
    setFixedSize(Panel1->size());

    connect(BtnNextYe, &QToolButton::clicked, this, [this] { MouseYe(YeStep::Next); });
    connect(BtnPrevYe, &QToolButton::clicked, this, [this] { MouseYe(YeStep::Prev); });
    // One filter on each part routes its keys and clicks; see eventFilter.
    EditInputYe->installEventFilter(this);
    BtnNextYe->installEventFilter(this);
    BtnPrevYe->installEventFilter(this);
    Panel1->installEventFilter(this);
    LabelInput1->installEventFilter(this);
    LabelInput2->installEventFilter(this);
}

// Places "翻到第", the edit, "页" and the spin buttons in a row inside the bevel. The panel's
// size is fixed, so the labels take the largest font (up to the usual 12 pixels) that leaves
// a little room between the parts.
void TFormInputYe::LayOutPanel1() {
    const int frame = Panel1->frameWidth();
    const int inner = kPanel1Width - 2 * frame;
    const int minSpare = 6;
    QFont font = LabelInput1->font();
    int labelWidth1 = 0;
    int labelWidth2 = 0;
    // Tries 12, 11, 10 and 9 pixels. If none fits, the loop ends on 9 and keeps the widths
    // measured at 9.
    for (int pixels = 12; pixels >= 9; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        labelWidth1 = metrics.horizontalAdvance(LabelInput1->text());
        labelWidth2 = metrics.horizontalAdvance(LabelInput2->text());
        if (labelWidth1 + kEditWidth + labelWidth2 + kPanel2Width + minSpare <= inner)
            break;
    }
    LabelInput1->setFont(font);
    LabelInput2->setFont(font);

    // Five gaps: before the first label, between the four parts, after the spin buttons.
    const int spare = std::max(0, inner - labelWidth1 - kEditWidth - labelWidth2 - kPanel2Width);
    // Three gaps go between the four parts, and the rest is halved before and after; for example,
    // spare 6 gives gap 1 and margin (6 − 3) / 2 = 1.
    const int gap = spare / 5;
    const int margin = (spare - 3 * gap) / 2;
    const int labelHeight = QFontMetrics(font).height();
    const int labelTop = (kPanel1Height - labelHeight) / 2;
    // The edit is never taller than the inside of the frame.
    const int editHeight = std::min(EditInputYe->sizeHint().height(), kPanel1Height - 2 * frame);

    int x = frame + margin;
    LabelInput1->setGeometry(x, labelTop, labelWidth1, labelHeight);
    x += labelWidth1 + gap;
    EditInputYe->setGeometry(x, (kPanel1Height - editHeight) / 2, kEditWidth, editHeight);
    x += kEditWidth + gap;
    LabelInput2->setGeometry(x, labelTop, labelWidth2, labelHeight);
    x += labelWidth2 + gap;
    Panel2->setGeometry(x, (kPanel1Height - kPanel2Height) / 2, kPanel2Width, kPanel2Height);
}

void TFormInputYe::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The mouse stands over the upper spin button, a quarter down the pair.
    const QPoint panel2 = Panel2->mapTo(this, QPoint(0, 0));
    move(mousePos_.x() - Panel2->width() / 2 - panel2.x(),
         mousePos_.y() - Panel2->height() / 4 - panel2.y());
    // The current page is written and selected on each show, so typing replaces it.
    EditInputYe->setText(QString::number(curYe_));
    EditInputYe->setFocus();
    EditInputYe->selectAll();
}

void TFormInputYe::MouseYe(YeStep step) {
    bool ok = false;
    // Unreadable text counts as 0, so Next gives 1 and Prev clamps to 1.
    int value = EditInputYe->text().toInt(&ok);
    if (!ok)
        value = 0;
    value += step == YeStep::Next ? 1 : -1;
    // Clamped to 1 through yeCount_; for example, with 10 pages, a value of 11 becomes 10.
    value = std::max(1, std::min(value, yeCount_));
    EditInputYe->setText(QString::number(value));
    EditInputYe->selectAll();
}

void TFormInputYe::DoneText() {
    bool ok = false;
    // Any integer is accepted as typed, including one outside 1 through yeCount_; text that is not
    // a number rejects the box.
    const int value = EditInputYe->text().toInt(&ok);
    if (!ok) {
        reject();
        return;
    }
    chosenPage_ = value;
    accept();
}

bool TFormInputYe::EditInputYeKeyDown(QKeyEvent* event) {
    // Handled keys return true so the edit never sees them; other keys fall through to normal
    // editing.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        DoneText();
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    // Up and Down step the page exactly like the spin buttons.
    case Qt::Key_Up:
        MouseYe(YeStep::Next);
        return true;
    case Qt::Key_Down:
        MouseYe(YeStep::Prev);
        return true;
    default:
        return false;
    }
}

bool TFormInputYe::BackgroundMouse(QMouseEvent* event) {
    const QPoint global = event->globalPosition().toPoint();
    // Every mouse type handled here returns true, so the press never reaches the panel or the
    // labels themselves.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton) {
            dragging_ = true;
            pressGlobal_ = global;
            // The drag keeps the offset between the press point and the box's position, so the box
            // moves with the cursor.
            pressBoxPos_ = pos();
        }
        return true;
    case QEvent::MouseMove:
        if (dragging_ && (event->buttons() & Qt::LeftButton))
            move(pressBoxPos_ + (global - pressGlobal_));
        return true;
    case QEvent::MouseButtonRelease:
        if (event->button() == Qt::LeftButton)
            dragging_ = false;
        else if (event->button() == Qt::RightButton)
            reject();
        return true;
    default:
        return false;
    }
}

bool TFormInputYe::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditInputYe) {
        if (event->type() == QEvent::KeyPress)
            return EditInputYeKeyDown(static_cast<QKeyEvent*>(event));
        return false;
    }
    // A right release on either spin button takes the typed page at once, while left clicks still
    // reach the button.
    if (watched == BtnNextYe || watched == BtnPrevYe) {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            DoneText();
            return true;
        }
        return false;
    }
    if (watched == Panel1 || watched == LabelInput1 || watched == LabelInput2) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            return BackgroundMouse(static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Mouse events on the dialog itself are handled the same way as those on the panel and labels.
void TFormInputYe::mousePressEvent(QMouseEvent* event) {
    BackgroundMouse(event);
}

void TFormInputYe::mouseMoveEvent(QMouseEvent* event) {
    BackgroundMouse(event);
}

void TFormInputYe::mouseReleaseEvent(QMouseEvent* event) {
    BackgroundMouse(event);
}

std::optional<int> TFormInputYe::Ask(QWidget* parent, int curYe, int yeCount, QPoint mousePos) {
    // The box lives on the stack for the modal run, and ChosenPage is read before it is destroyed.
    TFormInputYe box(parent, curYe, yeCount, mousePos);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.ChosenPage();
}

} // namespace pageloom
