#include "reader/engine/pages/BookCore.h"

#include "core/text/GbBig5.h"
#include "reader/engine/text/Pipeline.h"
#include "reader/engine/text/Readme.h"

namespace pageloom {

FileStatus BookCore::Open(const std::string& file, const std::string& name,
                          EncodingChoice encoding) {
    if (FileStatus loaded = LoadDocument(file, name, store_, switches_, progress_, encoding);
        !loaded)
        return loaded;
    pages_.ResetLineWalk();
    ++textChanges_;
    CurFileName_ = name;
    Init_Page();
    ChangeYe(1);
    return {};
}

void BookCore::ShowReadme() {
    CurFileName_.clear();
    Init_Page();
    ChangeYe(1);
}

void BookCore::ShowClipboard() {
    CurFileName_ = ClipboardDocumentName;
    Init_Page();
    ChangeYe(1);
}

void BookCore::Init_Page_Do() {
    pageloom::Init_Page_Do(store_, switches_, progress_);
    ++textChanges_;
}

std::vector<Chunk> BookCore::ShareText() {
    std::vector<Chunk> chunks;
    chunks.reserve(store_.ChunkCount);
    for (int i = 1; i <= store_.ChunkCount; ++i)
        chunks.push_back(store_.Processed(i).Share());
    return chunks;
}

void BookCore::LoadReadme() {
    store_.Raw(1) = ReadmeText();
    store_.Processed(1) = store_.Raw(1).Share();
    store_.ChunkCount = 1;
    pages_.ResetLineWalk();
    ++textChanges_;
    switches_.BIG5 = false;
    switches_.GB = false;
    switches_.Html = false;
    switches_.Chap = false;
}

void BookCore::LoadClipboard() {
    pages_.ResetLineWalk();
    store_.SetRawText(clipboard_.ClipboardText());
    store_.CopyRawToProcessed();
    Init_Page_Do();
}

void BookCore::Init_Page() {
    if (CurFileName_.empty())
        LoadReadme();
    else if (CurFileName_ == ClipboardDocumentName)
        LoadClipboard();
    Paginate();
}

void BookCore::Paginate() {
    pages_.Paginate(store_, switches_.HangD);
}

void BookCore::Init_Page_String() {
    if (WriteBackMode_) {
        for (int chunk : pages_.WriteBack(store_, EditorLeft_, EditorRight_))
            FollowWrittenBack(chunk);
    } else if (EditMode_) {
        Spread spread = pages_.ComposeEdit(store_);
        EditorLeft_ = std::move(spread.left);
        EditorRight_ = std::move(spread.right);
    } else {
        Spread spread = pages_.ComposeView(store_, switches_.HangD);
        LabelPage1_ = std::move(spread.left);
        LabelPage2_ = std::move(spread.right);
    }
}

void BookCore::WriteBack(const std::string& left, const std::string& right) {
    EditorLeft_ = left;
    EditorRight_ = right;
    WriteBackMode_ = true;
    Init_Page_String();
    WriteBackMode_ = false;
    ++textChanges_;
}

// The raw chunk keeps its own encoding: when the edited text and the raw chunk differ in
// encoding the edit is converted back; otherwise the raw chunk takes the edited text, so
// a later rebuild from the raw chunks keeps the edit.
void BookCore::FollowWrittenBack(int chunk) {
    const Chunk& edited = store_.Processed(chunk);
    const bool rawBig5 = IsBIG5Text(store_.Raw(chunk));
    const bool editedBig5 = IsBIG5Text(edited);
    if (rawBig5 && !editedBig5)
        store_.Raw(chunk) = GBToBIG5(edited);
    else if (!rawBig5 && editedBig5)
        store_.Raw(chunk) = BIG5ToGB(edited);
    else
        store_.Raw(chunk) = edited;
}

void BookCore::ChangeYe(int page) {
    pages_.GoToPage(page);
    Init_Page_String();
}

} // namespace pageloom
