/*
 * Drives the two search commands through one lazily made TFormSearch. DoSearch turns the dialog's
 * text and case check box into a forward search of the book's store from a computed start line. A
 * hit is shown by ShowFoundLine, which stops automatic turning, turns the underline guide on and
 * places it on the found line.
 */
#include "reader/search/SearchCommands.h"

#include "reader/autoturn/AutoPageTurning.h"
#include "reader/pageview/PageView.h"
#include "widgets/GbkText.h"
#include "widgets/MessageBoxes.h"

namespace pageloom {

SearchCommands::SearchCommands(BookWindow& window, PageView& view, AutoPageTurning& turning)
    : ItemSearch(new Command(window.Widget(), "查找...", QKeySequence("Ctrl+F3"),
                             [this] { ItemSearchClick(); })),
      ItemSearchNext(new Command(window.Widget(), "查找下一个", QKeySequence("F3"),
                                 [this] { ItemSearchNextClick(); })),
      window_(window), view_(view), turning_(turning) {}

TFormSearch* SearchCommands::FormSearch() {
    if (!form_)
        form_ = std::make_unique<TFormSearch>(window_.Widget());
    return form_.get();
}

void SearchCommands::ItemSearchClick() {
    window_.ShowMainForm();
    TFormSearch* form = FormSearch();
    // A cancelled dialog or an empty text searches nothing.
    if (form->exec() == QDialog::Accepted && !form->EditFindText->currentText().isEmpty())
        DoSearch(form->EditFindText->currentText(), form->CheckBoxCaps->isChecked());
}

void SearchCommands::ItemSearchNextClick() {
    window_.ShowMainForm();
    TFormSearch* form = FormSearch();
    // Without a previous text, find-next falls back to the full dialog.
    if (form->EditFindText->currentText().isEmpty())
        ItemSearchClick();
    else
        DoSearch(form->EditFindText->currentText(), form->CheckBoxCaps->isChecked());
}

void SearchCommands::DoSearch(const QString& text, bool caseSensitive) {
    const std::string gbk = ToEngineText(text);
    // A text with nothing left after conversion is dropped without a message.
    if (gbk.empty())
        return;
    Settings& settings = window_.Options();
    const BookCore& book = window_.Session().book;
    const Pagination& pages = book.pages();
    // The start line is computed from the current page, the lines per page, the underline switch
    // and the guide's position.
    const int from = FirstSearchLine(pages.CurYe(), pages.PageLines(), settings.switches.UnderLine,
                                     view_.Guide());
    const std::optional<SearchHit> hit = FindFrom(book.store(), pages, gbk, caseSensitive, from);
    if (!hit) {
        ShowInfo(window_.Widget(),
                 "没有查找到 “" + FromGbk(FoldSearchText(gbk, caseSensitive)) + "”。");
        return;
    }
    ShowFoundLine(window_, view_, turning_, *hit);
}

void ShowFoundLine(BookWindow& window, PageView& view, AutoPageTurning& turning, SearchHit hit) {
    // Turning stops first so the found page is not turned away.
    turning.SwitchOff();
    window.Options().switches.UnderLine = true;
    window.ChangeYe(hit.page);
    // The first field is true when the hit's page number is even.
    view.PlaceGuide({hit.page % 2 == 0, hit.line});
}

} // namespace pageloom
