// The small pair of stacked arrow buttons beside a number, as the programs' number boxes show
// them: the upper button steps up, the lower one down. They never take the focus, so typing
// goes on in the number's edit.
#pragma once

#include <QSize>

class QToolButton;
class QWidget;

namespace pageloom {

struct SpinButtons {
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
};

// Two buttons `width` wide sharing `height` (the upper one takes the smaller half), children of
// `parent` (may be null: a layout takes them). With a parent the upper one sits at (0, 0) and
// the lower one right below it. A valid `arrow` sets the size of the arrows.
SpinButtons MakeSpinButtons(QWidget* parent, int width, int height, QSize arrow = {});

} // namespace pageloom
