/*
 * Runs the settings dialog: the constructor shows the document facts, fills every control from the
 * settings and only then connects the controls that set apply flags. The dialog keeps its own
 * copies of the auto-conversion direction, the underline colour, both fonts and both picture
 * files, and the colour, font and picture choosers change only these copies. OK reads the five
 * number fields first and stops at the first one that is not a whole number; only then does it
 * copy every control and copy into `settings_` and accept. Cancel clears the flags and rejects.
 * "默认(&D)..." closes with `Defaults` after the person confirms.
 */
#include "reader/setup/TFormSetup.h"

#include "reader/clock/TFormAlarm.h"
#include "reader/setup/Themes.h"
#include "reader/window/FontSettings.h"
#include "widgets/FileFilters.h"
#include "widgets/FontStandIns.h"
#include "widgets/MessageBoxes.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QPainter>
#include <QScreen>

namespace pageloom {
namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

} // namespace

// The copies start from the settings, so a chooser that is cancelled or a dialog that is cancelled
// leaves the settings as they were.
TFormSetup::TFormSetup(QWidget* parent, Settings& settings, const SetupFacts& facts,
                       ApplyFlags& flags, std::string appDir)
    : QDialog(parent), settings_(settings), flags_(flags), appDir_(std::move(appDir)),
      autoGB_(settings.switches.AutoToGB), underLineColour_(settings.UnderLineColor),
      yeFont_(settings.YeFont), pageFont_(settings.PageFont), backFile_(settings.BackPictureFile),
      labelFile_(settings.LabelPictureFile) {
    // setupUi creates the widgets. The two page-number control sets and everything below read
    // those widget pointers, so it must come first.
    setupUi(this);
    // Location follows the order left, centre, right, top, bottom. FillPageNumber and
    // TakePageNumber index it as 0..2 for across and 3..4 for up and down.
    Ye1 = {Ye1Before, Ye1After, {Ye1Left, Ye1Center, Ye1Right, Ye1Top, Ye1Bottom}, Ye1Count};
    Ye2 = {Ye2Before, Ye2After, {Ye2Left, Ye2Center, Ye2Right, Ye2Top, Ye2Bottom}, Ye2Count};
    // A prefix or suffix is taken as typed, never completed from the list.
    for (QComboBox* box : {Ye1Before, Ye1After, Ye2Before, Ye2After})
        box->setCompleter(nullptr);
    // Runs before Fill because it reads the automatic paging values from `settings_`, not from the
    // controls.
    ShowFacts(facts);

    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        // Cancel throws away what the controls had marked, so the book redoes nothing.
        flags_ = {};
        reject();
    });
    connect(BtnDefault, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });

    // Fill comes before ConnectFlags, and Fill ends by clearing the flags, so filling marks no
    // change. ApplyTheme needs ConnectFlags to be in place, because it clicks boxes and relies on
    // their handlers.
    Fill();
    ConnectFlags();
    // Centres the dialog on the available area of its screen by taking half the size hint off the
    // centre. With no screen, the dialog stays where Qt places it.
    if (const QScreen* screen = QWidget::screen())
        move(screen->availableGeometry().center() -
             QPoint(sizeHint().width(), sizeHint().height()) / 2);
}

void TFormSetup::ShowFacts(const SetupFacts& facts) {
    // An empty name stands for the built-in help text, which gets its own caption.
    EditFilename->setText(facts.fileName.empty() ? "说明文件" : Text(facts.fileName));
    LabelYeCount->setText(QString("共%1页").arg(facts.pages));
    LabelWordCount->setText(QString("共%1字").arg(facts.bytes));
    LabelYeCurrent->setText(QString("第%1页").arg(facts.currentPage));
    LabelAutoPageMove->setText(settings_.AutoPageMove ? "允许自动翻页" : "不允许自动翻页");
    // The seconds appear only while automatic paging is on; otherwise the label is emptied.
    LabelAutoVal->setText(settings_.AutoPageMove ? QString("%1秒").arg(settings_.AutoPageMoveTime)
                                                 : QString());
    EditSoundFilename->setText(facts.music.empty() ? "没有选择音乐文件" : Text(facts.music));
}

void TFormSetup::Fill() {
    const Settings& s = settings_;
    PageControl1->setCurrentIndex(0);
    EditBookLeft->setText(QString::number(s.window.left));
    EditBookTop->setText(QString::number(s.window.top));
    EditBookWidth->setText(QString::number(s.window.width));
    EditBookHeight->setText(QString::number(s.window.height));
    CheckBoxMove->setChecked(s.WindowMove);
    CheckBoxResize->setChecked(s.WindowResize);
    CheckBoxPageMove->setChecked(s.PageClickMove);
    CheckBoxPageYe->setChecked(s.PageClickTurn);
    CheckBoxMax->setChecked(s.MaxShow);
    CheckBoxAutoPageMove->setChecked(s.AutoPageMove);
    EditAutoVal->setText(QString::number(s.AutoPageMoveTime));
    CheckBoxBIG5->setChecked(s.switches.BIG5);
    CheckBoxGB->setChecked(s.switches.GB);
    CheckBoxHtml->setChecked(s.switches.Html);
    CheckBoxChap->setChecked(s.switches.Chap);
    CheckBoxHangD->setChecked(s.switches.HangD);
    CheckBoxUnderLine->setChecked(s.switches.UnderLine);
    FillPageNumber(Ye1, s.Ye1Prefix, s.Ye1Suffix, s.Ye1Position, s.Ye1ShowTotal);
    FillPageNumber(Ye2, s.Ye2Prefix, s.Ye2Suffix, s.Ye2Position, s.Ye2ShowTotal);
    CheckBoxBackImage->setChecked(s.BackPicture);
    CheckBoxLabelImage->setChecked(s.LabelPicture);
    CheckBoxShowTime->setChecked(s.ShowTime);
    CheckBoxFlat->setChecked(s.FlatButtons);
    CheckBoxViewCtrl->setChecked(s.ShowControlButtons);
    CheckBoxChangeItem->setChecked(s.ChangeNewOrder);
    CheckBoxOpenCloseFile->setChecked(s.OpenLastFile);
    CheckBoxClearLabel->setChecked(s.ClearLabelInfo);
    CheckBoxClearNewItem->setChecked(s.ClearNewFiles);
    CheckBoxYeView->setChecked(s.ShowYe);
    ShowAutoGB();
    UpdateDependents();
    ShowColour(BtnChangeUnderLineColor, underLineColour_);
    ShowColour(BtnChangeYeColor, yeFont_.color);
    ShowColour(BtnChangePageColor, pageFont_.color);
    ShowFontFace(LabelYeFontFace, yeFont_);
    ShowFontFace(LabelPageFontFace, pageFont_);
    for (QPushButton* button : {BtnChangeUnderLineColor, BtnChangeBackImage, BtnChangeLabelImage,
                                BtnChangeAlarm, BtnChangeYeFont, BtnChangePageFont})
        button->setFlat(s.FlatButtons);
    // Clears any flag set while filling, so a dialog that is opened and then closed with OK redoes
    // nothing beyond what every apply redoes.
    flags_ = {};
}

void TFormSetup::FillPageNumber(PageNumberControls& c, const std::string& before,
                                const std::string& after, const std::string& location, bool count) {
    c.Before->setEditText(Text(before));
    c.After->setEditText(Text(after));
    // The stored position has two digits: across ('1' left, '2' centre, '3' right) and then up or
    // down ('1' top, anything else bottom). For example, "21" ticks centre and top. An empty
    // string falls back to "12", which is left and bottom.
    const char across = location.size() > 0 ? location[0] : '1';
    const char upDown = location.size() > 1 ? location[1] : '2';
    // The clamp maps any out-of-range digit onto an end button: '0' gives left and '9' gives
    // right.
    c.Location[std::clamp(across - '1', 0, 2)]->setChecked(true);
    c.Location[upDown == '1' ? 3 : 4]->setChecked(true);
    c.Count->setChecked(count);
}

void TFormSetup::TakePageNumber(const PageNumberControls& c, std::string& before,
                                std::string& after, std::string& location, bool& count) const {
    before = c.Before->currentText().toStdString();
    after = c.After->currentText().toStdString();
    location.clear();
    // Writes back the same two-digit form as FillPageNumber reads; centre with bottom gives "22".
    for (int i = 0; i < 3; ++i)
        if (c.Location[i]->isChecked())
            location += static_cast<char>('1' + i);
    location += c.Location[3]->isChecked() ? '1' : '2';
    count = c.Count->isChecked();
}

void TFormSetup::ConnectFlags() {
    // Each marked control sets the given member of `flags_` through a pointer to that member, and
    // only on a click by the person. `clicked` does not fire on setChecked, so Fill sets no flag.
    auto mark = [this](QAbstractButton* box, bool ApplyFlags::*flag) {
        connect(box, &QAbstractButton::clicked, this, [this, flag] { flags_.*flag = true; });
    };
    // `textEdited` fires only on typing, not on setText. Of the four window fields, only width and
    // height mark the window flag.
    connect(EditBookWidth, &QLineEdit::textEdited, this, [this] { flags_.window = true; });
    connect(EditBookHeight, &QLineEdit::textEdited, this, [this] { flags_.window = true; });
    mark(CheckBoxMax, &ApplyFlags::maximize);
    mark(CheckBoxHangD, &ApplyFlags::page);
    for (QAbstractButton* box : {CheckBoxHtml, CheckBoxChap, CheckBoxBIG5, CheckBoxGB})
        mark(box, &ApplyFlags::processing);
    for (QAbstractButton* box : {CheckBoxBackImage, CheckBoxLabelImage, CheckBoxViewCtrl})
        mark(box, &ApplyFlags::picture);
    mark(CheckBoxYeView, &ApplyFlags::pageNumber);
    for (PageNumberControls* c : {&Ye1, &Ye2}) {
        for (QRadioButton* place : c->Location)
            mark(place, &ApplyFlags::pageNumber);
        mark(c->Count, &ApplyFlags::pageNumber);
        for (QComboBox* text : {c->Before, c->After})
            connect(text, &QComboBox::editTextChanged, this, [this] { flags_.pageNumber = true; });
    }
    // These boxes decide the enabled state of other controls, so each click recomputes them all.
    for (QAbstractButton* box :
         {CheckBoxMove, CheckBoxAutoPageMove, CheckBoxBIG5, CheckBoxGB, CheckBoxUnderLine,
          CheckBoxYeView, CheckBoxBackImage, CheckBoxLabelImage})
        connect(box, &QAbstractButton::clicked, this, [this] { UpdateDependents(); });
    // The box never shows as unticked. A click flips `autoGB_`, ShowAutoGB ticks it again with the
    // caption for the new direction, and the processing flag is marked.
    connect(CheckBoxAutoGB, &QCheckBox::clicked, this, [this] {
        autoGB_ = !autoGB_;
        ShowAutoGB();
        flags_.processing = true;
    });
    connect(BtnChangeUnderLineColor, &QPushButton::clicked, this,
            [this] { ChooseColour(BtnChangeUnderLineColor, underLineColour_); });
    connect(BtnChangeYeColor, &QPushButton::clicked, this, [this] {
        ChooseColour(BtnChangeYeColor, yeFont_.color);
        flags_.pageNumber = true;
    });
    connect(BtnChangePageColor, &QPushButton::clicked, this,
            [this] { ChooseColour(BtnChangePageColor, pageFont_.color); });
    // Each font button marks its own flag: the page-number font marks pageNumber and the page font
    // marks page.
    connect(BtnChangeYeFont, &QPushButton::clicked, this,
            [this] { ChooseFont(yeFont_, LabelYeFontFace, "页码字体", flags_.pageNumber); });
    connect(BtnChangePageFont, &QPushButton::clicked, this,
            [this] { ChooseFont(pageFont_, LabelPageFontFace, "页面字体", flags_.page); });
    connect(BtnChangeBackImage, &QPushButton::clicked, this, [this] { ChoosePicture(backFile_); });
    connect(BtnChangeLabelImage, &QPushButton::clicked, this,
            [this] { ChoosePicture(labelFile_); });
    connect(BtnChangeAlarm, &QPushButton::clicked, this,
            [this] { TFormAlarm::Ask(this, settings_.alarms); });
}

void TFormSetup::UpdateDependents() {
    CheckBoxPageMove->setEnabled(CheckBoxMove->isChecked());
    // A box that cannot be changed is also unticked, so OK never stores "page click moves" while
    // "window moves" is off.
    if (!CheckBoxPageMove->isEnabled())
        CheckBoxPageMove->setChecked(false);
    EditAutoVal->setEnabled(CheckBoxAutoPageMove->isChecked());
    BtnChangeUnderLineColor->setEnabled(CheckBoxUnderLine->isChecked());
    BtnChangeBackImage->setEnabled(CheckBoxBackImage->isChecked());
    BtnChangeLabelImage->setEnabled(CheckBoxLabelImage->isChecked());
    BtnChangeYeFont->setEnabled(CheckBoxYeView->isChecked());
}

// Always ticked; a click turns its direction.
void TFormSetup::ShowAutoGB() {
    CheckBoxAutoGB->setChecked(true);
    CheckBoxAutoGB->setText(autoGB_ ? "自动转换为GB码" : "自动转换为BIG5码");
}

void TFormSetup::ShowColour(QPushButton* button, int colour) {
    QPixmap swatch(16, 10);
    // The swatch is 16 by 10 pixels, filled with the stored colour value converted by
    // WindowsColor.
    swatch.fill(WindowsColor(colour));
    button->setIcon(QIcon(swatch));
}

void TFormSetup::ChooseColour(QPushButton* button, int& colour) {
    const QColor chosen = QColorDialog::getColor(WindowsColor(colour), this);
    // QColorDialog returns an invalid colour when the person cancels, and then the copy and the
    // swatch stay as they were.
    if (!chosen.isValid())
        return;
    // The copy is kept in the same stored form that WindowsColor reads, which is the form OK
    // writes to the settings.
    colour = WindowsColorValue(chosen);
    ShowColour(button, colour);
}

void TFormSetup::ChooseFont(FontSetting& font, QLabel* face, const QString& title, bool& flag) {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, MakeFont(font), this, title);
    // When the font dialog is cancelled, `ok` is false and the copy, the label and the flag are
    // left alone.
    if (!ok)
        return;
    TakeFont(chosen, font);
    ShowFontFace(face, font);
    flag = true;
}

void TFormSetup::ShowFontFace(QLabel* label, const FontSetting& font) {
    QFont drawn = MakeFont(font);
    // DrawnFamily gives the face actually used for the stored font. When that differs from the
    // stored name, the face is added in brackets, for example a name A at 12 points drawn as B
    // reads "A 12 磅（B）".
    const QString family = DrawnFamily(drawn);
    const QString name = QString::fromStdString(font.name);
    QString text = QString("%1 %2 磅").arg(name).arg(drawn.pointSize());
    if (family != name)
        text += QString("（%1）").arg(family);
    // In the face itself, at the dialog's size, so that a large font keeps the dialog's layout.
    drawn.setPointSizeF(this->font().pointSizeF());
    label->setFont(drawn);
    // The name comes from the settings file: shown as it is, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    // convertFromPlainText escapes the family so the tooltip's rich text shows it literally.
    label->setToolTip(Qt::convertFromPlainText(QString("页面上以 %1 显示").arg(family)));
}

void TFormSetup::ChoosePicture(std::string& file) {
    const QString chosen = ChoosePictureFile(this, QString::fromStdString(file));
    // An empty result means nothing was chosen: the copy keeps its file and no flag is set.
    if (chosen.isEmpty())
        return;
    file = chosen.toStdString();
    flags_.picture = true;
}

void TFormSetup::ApplyTheme(int code) {
    // Code 1, the built-in book, only unticks the background picture. It uses click() rather than
    // setChecked, so the connected handlers mark the picture flag and update the dependent
    // buttons.
    if (code == 1) {
        if (CheckBoxBackImage->isChecked())
            CheckBoxBackImage->click();
        return;
    }
    // Codes 2..6 index the table at 1..5.
    const Theme& theme = Themes[code - 1];
    if (!CheckBoxBackImage->isChecked())
        CheckBoxBackImage->click();
    // Both the background and the label picture become the theme's picture. Only the background
    // box is ticked here; the label box keeps its state.
    backFile_ = ThemePicturePath(appDir_, theme.file);
    labelFile_ = backFile_;
    flags_.picture = true;
}

bool TFormSetup::ReadNumber(QLineEdit* field, int tab, int& value) {
    bool ok = false;
    // Base 10 only: an empty field or a field like "12a" fails. On failure the field is left
    // selected on its tab so it can be retyped at once.
    value = field->text().toInt(&ok, 10);
    if (ok)
        return true;
    PageControl1->setCurrentIndex(tab);
    field->setFocus();
    field->selectAll();
    return false;
}

// Both number pages are checked before anything is taken over, so a dialog that stays open
// has changed no setting.
void TFormSetup::BtnOkClick() {
    Bounds window;
    int seconds = 0;
    // `||` stops at the first bad field, so only that field is selected. Tab 0 holds the four
    // window numbers and tab 1 holds the paging seconds.
    if (!ReadNumber(EditBookLeft, 0, window.left) || !ReadNumber(EditBookTop, 0, window.top) ||
        !ReadNumber(EditBookWidth, 0, window.width) ||
        !ReadNumber(EditBookHeight, 0, window.height) || !ReadNumber(EditAutoVal, 1, seconds))
        return;
    Settings& s = settings_;
    s.window = window;
    s.WindowMove = CheckBoxMove->isChecked();
    s.WindowResize = CheckBoxResize->isChecked();
    s.PageClickMove = CheckBoxPageMove->isChecked();
    s.PageClickTurn = CheckBoxPageYe->isChecked();
    s.MaxShow = CheckBoxMax->isChecked();
    s.AutoPageMove = CheckBoxAutoPageMove->isChecked();
    s.AutoPageMoveTime = seconds;
    s.switches.BIG5 = CheckBoxBIG5->isChecked();
    s.switches.GB = CheckBoxGB->isChecked();
    s.switches.Html = CheckBoxHtml->isChecked();
    s.switches.Chap = CheckBoxChap->isChecked();
    s.switches.HangD = CheckBoxHangD->isChecked();
    s.switches.UnderLine = CheckBoxUnderLine->isChecked();
    s.UnderLineColor = underLineColour_;
    TakePageNumber(Ye1, s.Ye1Prefix, s.Ye1Suffix, s.Ye1Position, s.Ye1ShowTotal);
    TakePageNumber(Ye2, s.Ye2Prefix, s.Ye2Suffix, s.Ye2Position, s.Ye2ShowTotal);
    s.BackPicture = CheckBoxBackImage->isChecked();
    s.BackPictureFile = backFile_;
    s.LabelPicture = CheckBoxLabelImage->isChecked();
    s.LabelPictureFile = labelFile_;
    s.ShowTime = CheckBoxShowTime->isChecked();
    s.FlatButtons = CheckBoxFlat->isChecked();
    s.ShowControlButtons = CheckBoxViewCtrl->isChecked();
    s.ChangeNewOrder = CheckBoxChangeItem->isChecked();
    s.OpenLastFile = CheckBoxOpenCloseFile->isChecked();
    s.ClearLabelInfo = CheckBoxClearLabel->isChecked();
    s.ClearNewFiles = CheckBoxClearNewItem->isChecked();
    // The direction comes from `autoGB_`, not from the box, because the box is always ticked.
    s.switches.AutoToGB = autoGB_;
    s.ShowYe = CheckBoxYeView->isChecked();
    s.YeFont = yeFont_;
    s.PageFont = pageFont_;
    // Accepting leaves `flags_` as the controls marked it, for the caller's apply step.
    accept();
}

void TFormSetup::BtnDefaultClick() {
    if (AskOkCancel(this, "恢复为默认设置？"))
        done(Defaults);
}

} // namespace pageloom
