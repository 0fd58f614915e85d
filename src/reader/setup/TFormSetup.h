// The settings dialog "设置": four tabs editing every setting the book remembers, facts about
// the document on show, and "默认(&D)..." which asks for the defaults at the next start. The
// settings change only with OK, and the apply flags say what the book must redo for them.
#pragma once

#include "reader/engine/session/Settings.h"
#include "reader/window/ReaderOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <ui_TFormSetup.h>

#include <array>
#include <cstdint>
#include <string>

namespace pageloom {

// What the dialog shows about the document on show.
struct SetupFacts {
    std::string fileName; // empty for the built-in help text
    int pages = 0;
    std::uint64_t bytes = 0;
    int currentPage = 1;
    std::string music; // the background-music files; empty when there are none
};

// The controls of one page number.
struct PageNumberControls {
    QComboBox* Before;                     // "页码前缀:"
    QComboBox* After;                      // "页码后缀:"
    std::array<QRadioButton*, 5> Location; // 靠左, 中间, 靠右, 靠上, 靠下
    QCheckBox* Count;                      // "显示总页数"
};

// The controls are laid out in TFormSetup.ui under the system's names (CheckBoxMove, BtnOk,
// PageControl1, ...), which the dialog's base Ui::TFormSetup makes its members.
class TFormSetup : public QDialog, public Ui::TFormSetup {
    Q_OBJECT

public:
    // How the dialog closed besides OK and Cancel: "默认(&D)..." confirmed.
    static constexpr int Defaults = 2;

    // Filled from `settings`, which OK changes; `flags` collects what the book must redo and
    // is cleared by Cancel. Both must outlive the dialog; `appDir` finds the theme pictures.
    TFormSetup(QWidget* parent, Settings& settings, const SetupFacts& facts, ApplyFlags& flags,
               std::string appDir);

    // A theme's changes made to the controls (code 1: the built-in book, 2..6: a theme
    // picture), as if the person had made them.
    void ApplyTheme(int code);
    // Takes the values over into the settings and closes with OK; a field that is no whole
    // number keeps the dialog open on its tab with the field selected.
    void BtnOkClick();

    // The controls of each page number (Ye1Before, Ye1Left, ... in the layout) by their part.
    PageNumberControls Ye1;
    PageNumberControls Ye2;

    // The dialog's own copies, taken over with OK.
    const std::string& BackImageFile() const { return backFile_; }
    const std::string& LabelImageFile() const { return labelFile_; }

private:
    void ShowFacts(const SetupFacts& facts);
    void Fill();
    void FillPageNumber(PageNumberControls& controls, const std::string& before,
                        const std::string& after, const std::string& location, bool count);
    void TakePageNumber(const PageNumberControls& controls, std::string& before, std::string& after,
                        std::string& location, bool& count) const;
    void ConnectFlags();
    // The enabled states that hang on other boxes; a box that gets disabled is unticked.
    void UpdateDependents();
    void ShowAutoGB();
    void ShowColour(QPushButton* button, int colour);
    void ChooseColour(QPushButton* button, int& colour);
    void ChooseFont(FontSetting& font, QLabel* face, const QString& title, bool& flag);
    // Beside each font button (LabelYeFontFace, LabelPageFontFace), in that font: its name and
    // size as the settings keep them, and the face drawn for it when that is another.
    void ShowFontFace(QLabel* label, const FontSetting& font);
    void ChoosePicture(std::string& file);
    // The number in `field`, or nothing after switching to `tab` and selecting it.
    bool ReadNumber(QLineEdit* field, int tab, int& value);
    void BtnDefaultClick();

    Settings& settings_;
    ApplyFlags& flags_;
    std::string appDir_;
    bool autoGB_;
    int underLineColour_;
    FontSetting yeFont_;
    FontSetting pageFont_;
    std::string backFile_;
    std::string labelFile_;
};

} // namespace pageloom
