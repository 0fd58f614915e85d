// The engine of the book window: the open document, its processing and its pages. The
// window owns one BookCore, calls it for every change and draws what it holds.
#pragma once

#include "core/ChunkStore.h"
#include "core/Host.h"
#include "core/Pagination.h"
#include "core/ProcessingSwitches.h"

#include <string>

namespace pageloom {

class BookCore {
public:
    // The processing switches belong to the settings; the engine reads and, for the
    // readme, switches them.
    BookCore(Host& host, ProcessingSwitches& switches)
        : switches(switches), pages(host), host_(host) {}

    ChunkStore store;
    ProcessingSwitches& switches;
    Pagination pages;
    // The open document: empty for the readme, "剪贴板" for the clipboard, else a path or
    // an archive entry reference.
    std::string CurFileName;

    // Spread composition: edit mode fills the editors, write-back mode writes the editors
    // back into the document, otherwise the page labels are filled.
    bool EditMode = false;
    bool WriteBackMode = false;
    std::string LabelPage1;
    std::string LabelPage2;
    std::string EditorLeft;
    std::string EditorRight;

    // Reads a file into the raw chunks; the pages still show the old document until
    // the caller runs the rest of the opening sequence.
    bool OpenFile(const std::string& path);
    void Init_Text();
    void Init_Page_Do();
    // Rebuilds the readme or the clipboard document when one is open, then paginates.
    void Init_Page();
    // Composes the spread of CurYe according to the mode.
    void Init_Page_String();
    // Goes to a page (clamped; an even page shows with the odd page before it).
    void ChangeYe(int page);

private:
    void LoadReadme();
    void LoadClipboard();
    void FollowWrittenBack(int chunk);

    Host& host_;
};

} // namespace pageloom
