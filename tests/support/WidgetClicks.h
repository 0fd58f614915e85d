// Clicks on widgets as a person makes them.
#pragma once

#include <QAbstractButton>
#include <QTest>

namespace pageloom {

// A click on the box of a check box. A check box that its layout makes wider than its caption
// takes clicks only on the box and the caption, not in the middle of the widget.
inline void ClickCheckBox(QAbstractButton* box) {
    const int middle = box->height() / 2;
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(middle, middle));
}

} // namespace pageloom
