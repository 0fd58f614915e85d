/*
 * Creates a stacked pair of up and down arrow tool buttons that never take the focus, splitting
 * one height between them.
 */
#include "widgets/SpinButtons.h"

#include <QToolButton>

namespace pageloom {
namespace {

QToolButton* MakeSpinButton(QWidget* parent, Qt::ArrowType arrow, QSize size, QSize arrowSize) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(size);
    if (arrowSize.isValid())
        button->setIconSize(arrowSize);
    return button;
}

} // namespace

SpinButtons MakeSpinButtons(QWidget* parent, int width, int height, QSize arrow) {
    const QSize upper(width, height / 2);
    // The lower button takes the odd pixel: a height of 21 gives 10 pixels above and 11 below.
    const QSize lower(width, height - height / 2);
    SpinButtons buttons{MakeSpinButton(parent, Qt::UpArrow, upper, arrow),
                        MakeSpinButton(parent, Qt::DownArrow, lower, arrow)};
    // Without a parent, no position is set and placement is left to a layout.
    if (parent)
        buttons.down->move(0, upper.height());
    return buttons;
}

} // namespace pageloom
