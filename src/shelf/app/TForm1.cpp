/*
 * Builds the shelf window's fifteen slots, keeps the book list in books_, and sends each slot's
 * buttons and cover to the two shared dialogs. Start-up runs in two steps. The constructor creates
 * the list files if needed, reads the book list and holds any errors in createErrors_. The first
 * show then reports those errors and loads the covers. Form2 reads books_ by reference and hands
 * confirmed edits back through BookConfirmed, which updates books_, the label and the accessible
 * names before saving; Form3 writes the cover list itself.
 */
#include "shelf/app/TForm1.h"

#include "core/text/Gbk.h"
#include "shelf/app/CoverAccessible.h"
#include "shelf/app/Covers.h"
#include "widgets/GbkText.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Placement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace pageloom::shelf {
namespace {

constexpr char EmptyName[] = "未添加    ";
constexpr int ColumnX[] = {16, 152, 288, 424, 560};
constexpr int RowY[] = {40, 200, 352};

// The framework's message for a picture it cannot show.
FileError CoverFailed(const QString& path) {
    return FileError::Failed("载入图片", path.toStdString(), "文件不存在，或不是支持的图片格式。");
}

} // namespace

TForm1::TForm1(Clock& clock, const ShelfOptions& options)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      Button31(new QPushButton("初始化书籍信息", this)), options_(options),
      files_(options.dataDir) {
    setWindowTitle("青灯书屋 - 书架    V1.1  for 青灯书屋 V2.2");
    setFixedSize(691, 527);
    setWindowIcon(DefaultCover());
    for (int slot = 1; slot <= ShelfSlots; ++slot)
        CreateSlot(slot);
    Button31->setGeometry(496, 8, 137, 25);
    connect(Button31, &QPushButton::clicked, this, [this] { Button31Click(); });
    auto* notice = new QLabel("公告：双击书籍图片即可更换图片", this);
    notice->setGeometry(16, 502, 400, 18);
    // Form2 keeps a reference to books_, which is still empty here; FormCreate fills it
    // afterwards, and the dialog reads whatever books_ holds when it fills its fields.
    Form2 = new TForm2(this, clock, books_,
                       [this](int slot, const std::string& name, const std::string& path) {
                           BookConfirmed(slot, name, path);
                       });
    Form3 = new TForm3(this, files_);
    // FormCreate runs last because it sets the labels and accessible names that CreateSlot has
    // just made.
    FormCreate();
}

void TForm1::CreateSlot(int slot) {
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Five slots per row: slot 7 gives (7 - 1) % 5 = 1 and (7 - 1) / 5 = 1, so it sits at
    // ColumnX[1], RowY[1].
    panel->setGeometry(ColumnX[(slot - 1) % 5], RowY[(slot - 1) / 5], 113, 145);
    Slot& s = Slots[slot - 1];
    s.Image = new ClickArea(panel, {});
    // Every slot starts on the built-in cover; FormShow replaces it only where the cover list
    // names a picture that loads.
    ShowCover(slot, DefaultCover());
    s.Image->onDoubleClick = [this, slot] { Form3->Open(slot); };
    MakeCoverAccessible(s.Image);
    s.Image->setAccessibleDescription("双击更换图片");
    s.Label = new QLabel(EmptyName, panel);
    s.Label->setTextFormat(Qt::PlainText); // a book's name is shown as it is, never as markup
    s.Label->move(16, 100);
    s.Label->setFixedWidth(95);
    s.EditButton = new QPushButton("添/改", panel);
    s.EditButton->setGeometry(8, 116, 41, 25);
    s.ReadButton = new QPushButton("阅读", panel);
    s.ReadButton->setGeometry(56, 116, 49, 25);
    connect(s.EditButton, &QPushButton::clicked, this, [this, slot] { OpenBookDialog(slot); });
    connect(s.ReadButton, &QPushButton::clicked, this, [this, slot] { ReadBook(slot); });
    // books_ is still empty at this point, so every slot is first named as empty; FormCreate names
    // them again after reading the list.
    NameSlot(slot);
}

// Fifteen covers and buttons look alike: their accessible names tell the slot and its book.
void TForm1::NameSlot(int slot) {
    const QString name = FromGbk(books_.Line(NameLine(slot)));
    const QString of = QString(" %1：%2").arg(slot).arg(name.isEmpty() ? "空" : name);
    Slot& s = Slots[slot - 1];
    s.Image->setAccessibleName("封面" + of);
    s.EditButton->setAccessibleName("添/改" + of);
    s.ReadButton->setAccessibleName("阅读" + of);
}

void TForm1::ShowCover(int slot, const QPixmap& picture) {
    ClickArea* image = Slots[slot - 1].Image;
    // The area takes the picture's own size, so ClickArea's stretch over its rectangle draws the
    // picture unscaled.
    image->setGeometry(16, 2, picture.width(), picture.height());
    image->SetPicture(picture);
}

// A list that cannot be read leaves the names at their design caption; a missing book list
// leaves the shelf empty until the first edit writes a whole one.
void TForm1::FormCreate() {
    // A failure to create the files is only recorded; loading still goes on and records its own
    // error if a list is missing.
    if (const FileStatus created = files_.CreateMissing(); !created)
        createErrors_.push_back(created.error());
    FileResult<LineList> books = files_.LoadBooks();
    if (!books) {
        createErrors_.push_back(books.error());
        return;
    }
    books_ = books.value();
    // The cover list is read here only to check that it can be; if it cannot, the labels keep
    // EmptyName although books_ is already set.
    if (FileResult<LineList> covers = files_.LoadCovers(); !covers) {
        createErrors_.push_back(covers.error());
        return;
    }
    for (int slot = 1; slot <= ShelfSlots; ++slot) {
        Slots[slot - 1].Label->setText(FromGbk(books_.Line(NameLine(slot))));
        NameSlot(slot);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The guard makes centring and the deferred reports happen on the first show only.
    if (shown_)
        return;
    shown_ = true;
    CentreOnScreen(this);
    // The boxes come once the window is up.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

// A cover that cannot be shown is reported, and the later slots still get theirs.
void TForm1::FormShow() {
    ShowFileErrors(this, createErrors_);
    createErrors_.clear();
    // The cover list is read afresh rather than kept from FormCreate, so it is the file as it
    // stands at show time.
    FileResult<LineList> covers = files_.LoadCovers();
    if (!covers) {
        ShowFileError(this, covers.error());
        return;
    }
    for (int slot = 1; slot <= ShelfSlots; ++slot) {
        const std::string path = covers.value().Line(CoverLine(slot));
        // An empty line keeps the built-in cover.
        if (path.empty())
            continue;
        const QString name = FromGbk(path);
        const QPixmap picture = LoadCover(name);
        if (picture.isNull())
            ShowFileError(this, CoverFailed(name));
        else
            ShowCover(slot, picture);
    }
}

void TForm1::OpenBookDialog(int slot) {
    Form2->Open(slot);
}

void TForm1::BookConfirmed(int slot, const std::string& name, const std::string& path) {
    // EditBook works on a copy; on PathMissing the copy is dropped, and books_, the label and the
    // file stay as they were.
    LineList books = books_;
    const BookEdit edit = EditBook(books, slot, name, path);
    if (edit == BookEdit::PathMissing) {
        ShowInfo(this, "请输入路径。");
        return;
    }
    // books_, the label and the accessible names change before the save and stay changed if it
    // fails; the failure is only reported.
    books_ = books;
    Slots[slot - 1].Label->setText(edit == BookEdit::Stored ? FromGbk(name) : EmptyName);
    NameSlot(slot);
    if (const FileStatus saved = files_.SaveBooks(books_); !saved)
        ShowFileError(this, saved.error());
}

void TForm1::ReadBook(int slot) {
    // The stored path is GBK; it is turned into UTF-8 only for the reader's argument list.
    const std::string path = books_.Line(PathLine(slot));
    if (path.empty()) {
        ShowInfo(this, "未添加小说。");
        return;
    }
    // "--" ends the reader's options: a path that starts with "-" is a path all the same.
    options_.startProgram(options_.appDir + "/book", {"--", GbkToUtf8(path)});
}

void TForm1::Button31Click() {
    if (!AskOkCancel(this, "初始化后，所有书籍信息将被删除，且不可恢复，您真的要初始化吗？",
                     "警告告"))
        return;
    // A failed reset leaves this window open on its current shelf.
    if (const FileStatus reset = files_.Reset(); !reset) {
        ShowFileError(this, reset.error());
        return;
    }
    // After a reset a new shelf process is started from appDir and this window closes, so the
    // shelf is built again from the reset lists.
    options_.startProgram(options_.appDir + "/shelf", {});
    close();
}

} // namespace pageloom::shelf
