/*
 * Builds the novel editor's window, a text box under a menu bar and a toolbar, and runs its file
 * and font commands. Each menu command clicks its toolbar button, so both run the same handler.
 * Opening reads the file's bytes and passes them through EditorText. Saving first turns the whole
 * text into GBK and stops with a warning on a character GBK lacks, then writes to the current file
 * or to one picked in a kept dialog. Only a successful open or write changes the current file.
 */
#include "reader/noveleditor/Txsbjq.h"

#include "reader/engine/document/EditorFile.h"
#include "reader/noveleditor/EditorText.h"
#include "widgets/FileFilters.h"
#include "widgets/GbkText.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Placement.h"

#include <QFontDialog>
#include <QMenuBar>
#include <QShowEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace pageloom {
namespace {

// Captions and their patterns, all joined by '|', in the form NameFilters takes.
const char OpenFilter[] = "支持的格式|*.ldf;*.txt|青灯书屋LDF格式(*.ldf)|*.ldf|"
                          "文本文档(*.txt)|*.txt|所有文件|*.*";
const char SaveFilter[] = "青灯书屋LDF文件(*.ldf)|*.ldf|文本文档(*.txt)|*.txt|所有文档|*.*";

// An open dialog takes only an existing file, a save dialog any name; a typed name with no suffix
// gets ".ldf".
QFileDialog* NewFileDialog(QWidget* owner, const QString& title, const char* filter,
                           QFileDialog::AcceptMode mode) {
    auto* dialog = new QFileDialog(owner, title);
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
    dialog->setNameFilters(NameFilters(filter));
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setDefaultSuffix("ldf");
    return dialog;
}

// Runs the dialog modally; empty on cancel or when nothing is selected.
QString ChosenFile(QFileDialog* dialog) {
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

} // namespace

Txsbjq::Txsbjq(QWidget* owner)
    : QWidget(owner, Qt::Window), Memo1(new QPlainTextEdit(this)),
      ToolButton8(new QToolButton(this)), ToolButton1(new QToolButton(this)),
      ToolButton2(new QToolButton(this)), ToolButton3(new QToolButton(this)),
      ToolButton5(new QToolButton(this)), ToolButton7(new QToolButton(this)),
      N11(new Command(this, "新建", {}, [this] { N11Click(); })),
      N3(new Command(this, "打开", {}, [this] { N3Click(); })),
      N4(new Command(this, "保存", {}, [this] { N4Click(); })),
      N5(new Command(this, "另存为", {}, [this] { N5Click(); })),
      N7(new Command(this, "退出", {}, [this] { N7Click(); })),
      N9(new Command(this, "字体", {}, [this] { N9Click(); })),
      ItemAbout(new Command(this, "关于", {}, [this] { ItemAboutClick(); })) {
    setWindowTitle("青灯书屋 - 小说编辑器");
    resize(555, 383);
    // Lines wrap at the widget's width, at a word boundary or inside a word too long for a line,
    // so the horizontal scroll bar is never needed.
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFont(QFont("MS Sans Serif", 8));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MakeMenus();
    MakeToolBar();
    // The toolbar joins the layout before the text box, so it sits above it; the menu bar is the
    // layout's own menu bar.
    layout->addWidget(Memo1);
    // Focus given to the window goes to the text box.
    setFocusProxy(Memo1);
}

void Txsbjq::MakeMenus() {
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu("文件");
    file->addActions({N11, N3, N4, N5});
    file->addSeparator();
    file->addAction(N7);
    bar->addMenu("视图")->addAction(N9);
    bar->addMenu("帮助")->addAction(ItemAbout);
}

void Txsbjq::MakeToolBar() {
    auto* bar = new QToolBar(this);
    // Sets up one text-only toolbar button and connects its click to the given handler.
    const auto add = [this, bar](QToolButton* button, const QString& caption, const QString& hint,
                                 void (Txsbjq::*click)()) {
        button->setText(caption);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, click);
        bar->addWidget(button);
    };
    add(ToolButton8, "新建", "新建一个文件", &Txsbjq::ToolButton8Click);
    add(ToolButton1, "打开", "打开一个文件", &Txsbjq::ToolButton1Click);
    add(ToolButton2, "保存", "保存到文件", &Txsbjq::ToolButton2Click);
    add(ToolButton3, "另存为", "另存为", &Txsbjq::ToolButton3Click);
    bar->addSeparator();
    add(ToolButton5, "字体", "设置阅读字体", &Txsbjq::ToolButton5Click);
    bar->addSeparator();
    add(ToolButton7, "退出", "退出小说编辑器", &Txsbjq::ToolButton7Click);
    layout()->addWidget(bar);
}

void Txsbjq::ShowEditor() {
    // Clears only the minimised bit, so a maximised window stays maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

// Centred on the book at the first showing; after that it stays where it was put.
void Txsbjq::showEvent(QShowEvent* event) {
    if (!placed_ && parentWidget()) {
        CentreOn(this, parentWidget());
        placed_ = true;
    }
    QWidget::showEvent(event);
}

bool Txsbjq::OpenFile(const QString& path) {
    const FileResult<std::string> bytes = ReadEditorFile(path.toStdString());
    if (!bytes) {
        ShowFileError(this, bytes.error());
        return false;
    }
    // setPlainText also clears the undo history, so an open cannot be undone.
    Memo1->setPlainText(EditorText(bytes.value()));
    currentFile_ = path;
    return true;
}

std::optional<std::string> Txsbjq::SavableText() {
    const QString text = Memo1->toPlainText();
    std::optional<std::string> bytes = ToGbkExactly(text);
    if (!bytes)
        ShowWarning(this, NotInGbkMessage(text, FirstCharacterNotInGbk(text)));
    return bytes;
}

bool Txsbjq::WriteTo(const QString& path, std::string bytes) {
    if (const FileStatus written = WriteEditorFile(path.toStdString(), std::move(bytes));
        !written) {
        ShowFileError(this, written.error());
        return false;
    }
    // Reached only after a successful write, so a failed save keeps the old current file.
    currentFile_ = path;
    return true;
}

QString Txsbjq::ChooseOpenFile() {
    // Made once as a child of the editor and reused, so it opens in the folder used last.
    if (!openDialog_)
        openDialog_ = NewFileDialog(this, "打开一个文件", OpenFilter, QFileDialog::AcceptOpen);
    return ChosenFile(openDialog_);
}

QString Txsbjq::ChooseSaveFile() {
    if (!saveDialog_)
        saveDialog_ = NewFileDialog(this, "保存到文件", SaveFilter, QFileDialog::AcceptSave);
    return ChosenFile(saveDialog_);
}

void Txsbjq::ToolButton8Click() {
    Memo1->clear();
    currentFile_.clear();
}

void Txsbjq::ToolButton1Click() {
    if (const QString file = ChooseOpenFile(); !file.isEmpty())
        OpenFile(file);
}

// A file chosen here is written once: writing the same text to it again changes nothing.
void Txsbjq::ToolButton2Click() {
    std::optional<std::string> bytes = SavableText();
    if (!bytes)
        return;
    // The text is checked before any dialog opens, so a bad character stops the save before a file
    // is asked for; a cancelled dialog writes nothing.
    const QString file = currentFile_.isEmpty() ? ChooseSaveFile() : currentFile_;
    if (!file.isEmpty())
        WriteTo(file, std::move(*bytes));
}

void Txsbjq::ToolButton3Click() {
    std::optional<std::string> bytes = SavableText();
    if (!bytes)
        return;
    // Always asks; on success the chosen file becomes the current one.
    if (const QString file = ChooseSaveFile(); !file.isEmpty())
        WriteTo(file, std::move(*bytes));
}

void Txsbjq::ToolButton5Click() {
    bool chosen = false;
    // The dialog starts from the text's font; on cancel `chosen` stays false and the font is kept.
    const QFont font = QFontDialog::getFont(&chosen, Memo1->font(), this);
    if (chosen)
        Memo1->setFont(font);
}

void Txsbjq::ToolButton7Click() {
    // Hides the window; the object, with its text and current file, goes on living.
    close();
}

void Txsbjq::N11Click() {
    // click() emits clicked, which runs ToolButton8Click through the connection made in
    // MakeToolBar.
    ToolButton8->click();
}

void Txsbjq::N3Click() {
    ToolButton1->click();
}

void Txsbjq::N4Click() {
    ToolButton2->click();
}

void Txsbjq::N5Click() {
    ToolButton3->click();
}

void Txsbjq::N9Click() {
    ToolButton5->click();
}

void Txsbjq::N7Click() {
    ToolButton7->click();
}

void Txsbjq::ItemAboutClick() {
    ShowInfo(this, "竹溪坊小说编辑器 V1.0 beta\n青灯书屋内置插件", "关于 小说编辑器");
}

} // namespace pageloom
