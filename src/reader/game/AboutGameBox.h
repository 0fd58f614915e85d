// "关于 隐藏游戏": the game's name and version, and "确定".
#pragma once

#include <QDialog>

namespace pageloom {

class AboutGameBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutGameBox(QWidget* parent);
};

} // namespace pageloom
