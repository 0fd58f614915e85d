/*
 * Builds the about box of the hidden game: one centred line of text and a default button that
 * accepts the dialog.
 */
#include "reader/game/AboutGameBox.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pageloom {

AboutGameBox::AboutGameBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle("关于 隐藏游戏");
    auto* line = new QLabel("三行棋游戏  版本 2.22");
    auto* ok = new QPushButton("确定");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->setSpacing(14);
    layout->addWidget(line, 0, Qt::AlignCenter);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace pageloom
