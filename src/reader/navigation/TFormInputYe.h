// The go-to-page box: a small borderless yellow box "翻到第 [n] 页" with two stacked spin
// buttons, shown modally where the mouse stands so that the mouse lies over the upper button.
// The box only reports the typed number; the book clamps it when it turns the page.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QToolButton>

#include <optional>

namespace pageloom {

class TFormInputYe : public QDialog {
    Q_OBJECT

public:
    enum class YeStep { Prev, Next };

    // mousePos is the global mouse position the box is placed at when it is shown.
    TFormInputYe(QWidget* parent, int curYe, int yeCount, QPoint mousePos);

    // The typed page after OK (not clamped).
    int ChosenPage() const { return chosenPage_; }

    // Steps the number in the edit by one, clamped to 1..yeCount; a non-number counts as 0.
    void MouseYe(YeStep step);
    // Accepts with the typed number, or cancels when the text is not a number.
    void DoneText();

    // Shows the box modally; the typed page on OK.
    static std::optional<int> Ask(QWidget* parent, int curYe, int yeCount, QPoint mousePos);

    QFrame* Panel1;
    QLabel* LabelInput1;
    QLineEdit* EditInputYe;
    QLabel* LabelInput2;
    QFrame* Panel2;
    QToolButton* BtnNextYe;
    QToolButton* BtnPrevYe;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LayOutPanel1();
    bool EditInputYeKeyDown(QKeyEvent* event);
    // Mouse on the background (the box, Panel1 and the labels): drag with the left button,
    // cancel on a right-button release.
    bool BackgroundMouse(QMouseEvent* event);

    int curYe_;
    int yeCount_;
    QPoint mousePos_;
    int chosenPage_;
    bool dragging_ = false;
    QPoint pressGlobal_;
    QPoint pressBoxPos_;
};

} // namespace pageloom
