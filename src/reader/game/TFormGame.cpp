/*
 * Runs the hidden game's window: it builds the pieces, the move boxes, the computer's labels and
 * the menus, and plays turns on board_. A human move comes from the boxes, or from clicking
 * pieces, which fills them. BtnChangeClick checks and applies that move, computes the computer's
 * answer at once and starts Timer1; Timer1 shows the answer and Timer2 applies it and hands the
 * turn back. busy_ and the disabled change button keep input out while an answer is pending, and
 * StopComputerMove cancels it. When fewer than two pieces are left, GameOver ends the game.
 */
#include "reader/game/TFormGame.h"

#include "reader/game/AboutGameBox.h"
#include "widgets/Command.h"
#include "widgets/Placement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace pageloom {
namespace {

using namespace std::chrono_literals;

// The board has a fixed size; every piece, label, box and the button are placed inside it by hand.
constexpr int BoardWidth = 307;
constexpr int BoardHeight = 174;
// Where the pieces stand: the columns of the longest row; rows 1 and 2 stand under its middle.
constexpr std::array<int, 7> PieceColumns = {25, 62, 100, 137, 174, 212, 249};
constexpr std::array<int, NimRows> RowTops = {15, 52, 90};

// GameOver draws one entry from these at random, clamping the index to the four entries.
const char* const WonTexts[] = {"你赢了！", "厉害！", "了不得", "我要砍了你！"};
const char* const LostTexts[] = {"你输了！", "笨蛋！", "弱智！", "白痴！"};

// Each line becomes a menu entry of its own, with no handler, just to be read.
const char* const RuleLines[] = {
    "游戏说明",
    "    共三行棋子，双方轮流拿子，拿最后一子的一方为输。",
    "游戏规则",
    "    每次只能在某一行中拿棋子，个数不限。",
    "操作方法",
    "    1、在框中直接输入行数和个数，然后换手。",
    "    2、使用左键单击棋子，然后右键单击选中棋子。",
};

// The value of a box holding exactly one digit from "1" to `max`; 0 otherwise.
int BoxValue(const QLineEdit* box, int max) {
    const QString text = box->text();
    // A character test rather than a number parse: "12", " 3" and "0" all give 0, and with max 3
    // only "1" to "3" pass.
    if (text.size() != 1 || text[0] < '1' || text[0] > QChar('0' + max))
        return 0;
    return text[0].digitValue();
}

// The default width of 14 serves the one-character labels 第, 行, 拿 and 个.
QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y, int width = 14) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 20);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// The timers can be made in the initializer list because clock_ and random_ are declared before
// them; FormShow runs after MakeBoard and MakeMenus have made every widget it touches.
TFormGame::TFormGame(QWidget* parent, Clock& clock, GameRandom random)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      clock_(clock), random_(std::move(random)),
      Timer1(clock_.CreateTimer([this] { Timer1Timer(); })),
      Timer2(clock_.CreateTimer([this] { Timer2Timer(); })) {
    setWindowTitle("隐藏游戏");
    setFont(QFont("宋体", 9));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeBoard());
    MakeMenus();
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FormShow();
}

TFormGame::~TFormGame() = default;

QWidget* TFormGame::MakeBoard() {
    auto* board = new QWidget;
    board->setFixedSize(BoardWidth, BoardHeight);
    for (int row = 1; row <= NimRows; ++row) {
        // Centres shorter rows under the seven columns: with row maxima of 3, 5 and 7, a row of 3
        // skips (7 - 3) / 2 = 2 columns and a row of 5 skips 1.
        const int skip = (static_cast<int>(PieceColumns.size()) - NimRowMaxima[row - 1]) / 2;
        for (int piece = NimBoard::FirstPiece(row); piece <= NimBoard::LastPiece(row); ++piece) {
            auto* image = new GamePiece(board, piece);
            // The piece's offset within its row picks its column, and Image holds piece n in slot
            // n - 1.
            image->move(PieceColumns[skip + piece - NimBoard::FirstPiece(row)], RowTops[row - 1]);
            image->onClick = [this, piece] { OnImageDogsClick(piece); };
            image->onRightDown = [this, piece] { OnImageDogsMouseDown(piece); };
            Image[piece - 1] = image;
        }
    }

    // The human's side on the left, the computer's on the right, "换手" between them.
    const auto side = [board](const QString& who, int left) {
        AddLabel(board, who, left, 130, 104);
        AddLabel(board, "第", left, 150);
        AddLabel(board, "行", left + 38, 150);
        AddLabel(board, "拿", left + 56, 150);
        AddLabel(board, "个", left + 94, 150);
    };
    side("人脑", 10);
    side("电脑", 193);
    EditManLine = new QLineEdit(board);
    EditManNumber = new QLineEdit(board);
    for (auto [box, x] : {std::pair{EditManLine, 25}, std::pair{EditManNumber, 81}}) {
        box->setGeometry(x, 150, 22, 20);
        box->setAlignment(Qt::AlignCenter);
        // The filter gives both boxes their Enter and arrow handling in eventFilter.
        box->installEventFilter(this);
        // textChanged also fires for text set by code, which is why SetManBoxes raises
        // suppressChange_.
        connect(box, &QLineEdit::textChanged, this, [this, box] { OnEditManChange(box); });
    }
    LabelPCLine = AddLabel(board, "", 208, 150, 22);
    LabelPCNumber = AddLabel(board, "", 264, 150, 22);
    for (QLabel* label : {LabelPCLine, LabelPCNumber})
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    BtnChange = new QPushButton("换手(&S)", board);
    BtnChange->setGeometry(121, 140, 66, 26);
    connect(BtnChange, &QPushButton::clicked, this, [this] { BtnChangeClick(); });
    setTabOrder(EditManLine, EditManNumber);
    setTabOrder(EditManNumber, BtnChange);
    return board;
}

void TFormGame::MakeMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);

    QMenu* game = bar->addMenu("游戏(&G)");
    ItemNewGame = game->addMenu("新游戏(&N)");
    ItemPCFirst = new Command(this, "电脑先走(&D)", {}, [this] { ItemPCFirstClick(); });
    ItemManFirst = new Command(this, "人脑先走(&R)", {}, [this] { ItemManFirstClick(); });
    ItemNewGame->addAction(ItemPCFirst);
    ItemNewGame->addAction(ItemManFirst);
    // F3 reaches the same BtnChangeClick, whose test of the button's enabled state blocks it while
    // an answer is pending.
    ItemChange = new Command(this, "换手(&S)", Qt::Key_F3, [this] { BtnChangeClick(); });
    game->addAction(ItemChange);
    game->addSeparator();
    ItemExit = new Command(this, "退出(&X)", {}, [this] { close(); });
    game->addAction(ItemExit);

    QMenu* help = bar->addMenu("帮助(&H)");
    ItemRules = help->addMenu("游戏说明");
    for (const char* line : RuleLines)
        ItemRules->addAction(line);
    help->addSeparator();
    ItemAbout = new Command(this, "关于 隐藏游戏(&A)", {}, [this] {
        AboutGameBox about(this);
        about.exec();
    });
    help->addAction(ItemAbout);
}

void TFormGame::showEvent(QShowEvent* event) {
    // Only showings the program asks for, not ones the window system sends, reset the game, so
    // each show() starts afresh.
    if (!event->spontaneous()) {
        FormShow();
        CentreOnScreen(this);
        FocusAndSelect(EditManLine);
    }
    QWidget::showEvent(event);
}

void TFormGame::closeEvent(QCloseEvent* event) {
    // Stopping the timers keeps a pending answer from landing in a hidden window.
    StopComputerMove();
    QWidget::closeEvent(event);
}

// Down or Enter in the row box moves to the count box; Up or Down in the count box moves back;
// Enter there plays the move. Handled keys are consumed.
bool TFormGame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == EditManLine && (key == Qt::Key_Down || enter)) {
        FocusAndSelect(EditManNumber);
        return true;
    }
    if (watched == EditManNumber && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        FocusAndSelect(EditManLine);
        return true;
    }
    if (watched == EditManNumber && enter) {
        BtnChangeClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormGame::FormShow() {
    // Resets the board and the turn state but leaves the timers alone; the new-game handlers call
    // StopComputerMove first.
    board_ = NimBoard();
    pcMove_ = {};
    pcToMove_ = false;
    busy_ = false;
    SetManBoxes("", "");
    LabelPCLine->clear();
    LabelPCNumber->clear();
    SetChangeEnabled(true);
    ShowPieces();
}

void TFormGame::ItemPCFirstClick() {
    // The new-game menu stays disabled until GameOver enables it again.
    ItemNewGame->menuAction()->setEnabled(false);
    StopComputerMove();
    FormShow();
    // pcToMove_ makes the next BtnChangeClick skip the boxes and go straight to the computer's
    // move.
    pcToMove_ = true;
    BtnChangeClick();
}

void TFormGame::ItemManFirstClick() {
    ItemNewGame->menuAction()->setEnabled(false);
    StopComputerMove();
    FormShow();
    FocusAndSelect(EditManLine);
}

void TFormGame::BtnChangeClick() {
    if (!BtnChange->isEnabled())
        return;
    if (pcToMove_) {
        pcToMove_ = false;
    } else {
        const NimMove move = ManMoveFromBoxes();
        const NimPosition& position = board_.Position();
        // Row 0 means an empty or out-of-range row box; an empty row is treated the same way, and
        // the row box is focused to be retyped.
        if (move.row == 0 || position.Count(move.row) == 0) {
            FocusAndSelect(EditManLine);
            return;
        }
        // A move the position rejects sends focus to the count box.
        if (!position.IsLegal(move)) {
            FocusAndSelect(EditManNumber);
            return;
        }
        DrawDogsSelected(move);
        DrawDogs(move);
    }

    busy_ = true;
    SetChangeEnabled(false);
    // total is counted after the human's move. With 2 or more left, the computer answers; with 1
    // left, the computer would have to take it, so GameOver(true); with 0, the human took the last
    // piece and loses.
    const int total = board_.Position().Total();
    pcMove_ = ComputerMove(board_.Position(), random_).move;
    if (total >= 2) {
        Timer1->Start(1000ms);
        return;
    }
    GameOver(total == 1);
}

// Step one of the answer: stopping the timer makes it fire once, the labels show the row and
// count, and the pieces show the selection for 500 ms.
void TFormGame::Timer1Timer() {
    Timer1->Stop();
    LabelPCLine->setText(QString::number(pcMove_.row));
    LabelPCNumber->setText(QString::number(pcMove_.count));
    DrawDogsSelected(pcMove_);
    Timer2->Start(500ms);
}

// Step two: the move is applied, the boxes are cleared and the turn is handed back; busy_ is
// cleared last.
void TFormGame::Timer2Timer() {
    Timer2->Stop();
    SetChangeEnabled(true);
    SetManBoxes("", "");
    FocusAndSelect(EditManLine);
    DrawDogs(pcMove_);
    busy_ = false;
}

void TFormGame::GameOver(bool manWon) {
    // The clamp keeps the index inside the four texts, whatever random_ returns.
    const int draw = std::clamp(random_(4), 0, 3);
    // The shared boxes are titled "提示"; these two carry the game's own titles.
    QMessageBox box(QMessageBox::Information, manWon ? "隐藏游戏 - 你赢了" : "隐藏游戏 - 你输了",
                    manWon ? WonTexts[draw] : LostTexts[draw], QMessageBox::Ok, this);
    box.button(QMessageBox::Ok)->setText("确定");
    box.exec();
    // The change button stays disabled, so only a new game goes on from here.
    ItemNewGame->menuAction()->setEnabled(true);
    busy_ = false;
}

void TFormGame::OnEditManChange(QLineEdit* box) {
    if (suppressChange_)
        return;
    FocusAndSelect(box);
    // While the computer's move is pending the pieces keep showing it; what is typed counts at
    // the next "换手".
    if (busy_)
        return;
    // Typing previews the move: a legal one shows as selected, and anything else clears the
    // selection.
    const NimMove move = ManMoveFromBoxes();
    if (move.row != 0 && board_.Position().IsLegal(move))
        DrawDogsSelected(move);
    else
        DrawDogsSelected({});
}

void TFormGame::OnImageDogsClick(int piece) {
    if (busy_)
        return;
    const NimMove move = board_.MoveForClick(piece);
    if (move.IsNone())
        return;
    // SetManBoxes keeps OnEditManChange from previewing the same move a second time.
    SetManBoxes(QString::number(move.row), QString::number(move.count));
    DrawDogsSelected(move);
}

void TFormGame::OnImageDogsMouseDown(int piece) {
    // A right press on a selected piece plays the shown selection as if 换手 were pressed.
    if (!busy_ && board_.State(piece) == PieceState::Selected)
        BtnChangeClick();
}

NimMove TFormGame::ManMoveFromBoxes() const {
    // The row is bounded by NimRows and the count by the last row's maximum.
    return {BoxValue(EditManLine, NimRows), BoxValue(EditManNumber, NimRowMaxima.back())};
}

void TFormGame::DrawDogsSelected(NimMove move) {
    board_.ShowSelection(move);
    ShowPieces();
}

void TFormGame::DrawDogs(NimMove move) {
    board_.Apply(move);
    ShowPieces();
}

void TFormGame::ShowPieces() {
    for (GamePiece* piece : Image)
        piece->SetState(board_.State(piece->Number()));
}

void TFormGame::SetChangeEnabled(bool enabled) {
    BtnChange->setEnabled(enabled);
    ItemChange->setEnabled(enabled);
}

void TFormGame::SetManBoxes(const QString& line, const QString& number) {
    // Each setText emits textChanged, so the flag covers both writes.
    suppressChange_ = true;
    EditManLine->setText(line);
    EditManNumber->setText(number);
    suppressChange_ = false;
}

void TFormGame::FocusAndSelect(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

// Cancels the pending answer at either step; pcMove_ stays until FormShow clears it.
void TFormGame::StopComputerMove() {
    Timer1->Stop();
    Timer2->Stop();
    busy_ = false;
}

} // namespace pageloom
