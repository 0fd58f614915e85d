#include "core/BookCore.h"

#include "core/DocumentLoader.h"
#include "core/GbBig5.h"
#include "core/Pipeline.h"
#include "core/Readme.h"

namespace pageloom {

bool BookCore::OpenFile(const std::string& path) {
    if (!pageloom::OpenFile(host_, path, store))
        return false;
    pages.ResetLineWalk();
    return true;
}

void BookCore::Init_Text() {
    pageloom::Init_Text(store, host_);
}

void BookCore::Init_Page_Do() {
    pageloom::Init_Page_Do(store, switches, host_);
}

void BookCore::LoadReadme() {
    store.Raw(1) = ReadmeText();
    store.Processed(1) = store.Raw(1);
    store.ChunkCount = 1;
    pages.ResetLineWalk();
    switches.BIG5 = false;
    switches.GB = false;
    switches.Html = false;
    switches.Chap = false;
}

void BookCore::LoadClipboard() {
    pages.ResetLineWalk();
    store.SetRawText(host_.ClipboardText());
    store.CopyRawToProcessed();
    Init_Page_Do();
}

void BookCore::Init_Page() {
    if (CurFileName.empty())
        LoadReadme();
    else if (CurFileName == ClipboardDocumentName)
        LoadClipboard();
    pages.Paginate(store, switches.HangD);
}

void BookCore::Init_Page_String() {
    if (WriteBackMode) {
        for (int chunk : pages.WriteBack(store, EditorLeft, EditorRight))
            FollowWrittenBack(chunk);
    } else if (EditMode) {
        Spread spread = pages.ComposeEdit(store);
        EditorLeft = std::move(spread.left);
        EditorRight = std::move(spread.right);
    } else {
        Spread spread = pages.ComposeView(store, switches.HangD);
        LabelPage1 = std::move(spread.left);
        LabelPage2 = std::move(spread.right);
    }
}

// The raw chunk keeps its own encoding: when the edited text and the raw chunk differ in
// encoding the edit is converted back; otherwise the raw chunk takes the edited text, so
// a later rebuild from the raw chunks keeps the edit.
void BookCore::FollowWrittenBack(int chunk) {
    const std::string& edited = store.Processed(chunk);
    const bool rawBig5 = IsBIG5Text(store.Raw(chunk));
    const bool editedBig5 = IsBIG5Text(edited);
    if (rawBig5 && !editedBig5)
        store.Raw(chunk) = GBToBIG5(edited);
    else if (!rawBig5 && editedBig5)
        store.Raw(chunk) = BIG5ToGB(edited);
    else
        store.Raw(chunk) = edited;
}

void BookCore::ChangeYe(int page) {
    pages.GoToPage(page);
    Init_Page_String();
}

} // namespace pageloom
