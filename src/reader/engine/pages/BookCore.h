// The engine of the book window: the open document, its processing and its pages. The
// window owns one BookCore (through the session), calls it for every change and draws what it
// holds.
#pragma once

#include "core/files/FileError.h"
#include "core/ports/Clipboard.h"
#include "core/ports/Progress.h"
#include "core/ports/TextMeasure.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/engine/pages/Pagination.h"
#include "reader/engine/text/ProcessingSwitches.h"

#include <string>
#include <vector>

namespace pageloom {

class BookCore {
public:
    // The ports and the processing switches must outlive the book. The switches belong to
    // the settings; the book reads them and, for the readme, switches them off.
    BookCore(Progress& progress, TextMeasure& measure, Clipboard& clipboard,
             ProcessingSwitches& switches)
        : pages_(progress, measure), progress_(progress), clipboard_(clipboard),
          switches_(switches) {}

    const ChunkStore& store() const { return store_; }
    const Pagination& pages() const { return pages_; }
    ProcessingSwitches& switches() { return switches_; }

    // How many times the processed text has changed (opened, processed again, rebuilt,
    // written back): what was worked out from the text before is stale when it changed.
    int TextChanges() const { return textChanges_; }
    // The processed chunks 1..ChunkCount as chunks that share their bytes and stay as they are
    // whatever the book does next, for reading them on another thread.
    std::vector<Chunk> ShareText();

    // The open document: empty for the readme, "剪贴板" for the clipboard, else a path or
    // an archive entry reference.
    const std::string& CurFileName() const { return CurFileName_; }

    // Opening a document, the one sequence: reads `file` (in `encoding`), names the document
    // `name`, processes it, paginates and shows page 1. On failure the document on show stays
    // as it was.
    FileStatus Open(const std::string& file, const std::string& name,
                    EncodingChoice encoding = EncodingChoice::Auto);
    // Shows the built-in readme on page 1.
    void ShowReadme();
    // Shows the clipboard's text as a document on page 1; it is read anew at every Init_Page.
    void ShowClipboard();

    // The page area in pixels, from the window's layout; the next Init_Page uses it.
    void SetPageArea(int width, int height) { pages_.SetPageArea(width, height); }
    // The page font changed: characters are measured again at the next Init_Page.
    void FontChanged() { pages_.FontChanged(); }

    // Runs the processing pipeline again from the raw chunks (a switch changed).
    void Init_Page_Do();
    // Rebuilds the readme or the clipboard document when one is open, then paginates.
    void Init_Page();
    // Cuts the document as it stands into pages again.
    void Paginate();
    // Composes the spread of CurYe according to the mode.
    void Init_Page_String();
    // Goes to a page (clamped; an even page shows with the odd page before it).
    void ChangeYe(int page);

    // Spread composition: in edit mode Init_Page_String fills the editors, otherwise the page
    // labels.
    bool EditMode() const { return EditMode_; }
    void SetEditMode(bool on) { EditMode_ = on; }
    const std::string& LabelPage1() const { return LabelPage1_; }
    const std::string& LabelPage2() const { return LabelPage2_; }
    const std::string& EditorLeft() const { return EditorLeft_; }
    const std::string& EditorRight() const { return EditorRight_; }
    // Writes the two edited pages back into the document in place of the spread of CurYe
    // (Init_Page_String in write-back mode). The pages are stale until the next Init_Page.
    void WriteBack(const std::string& left, const std::string& right);

private:
    void LoadReadme();
    void LoadClipboard();
    void FollowWrittenBack(int chunk);

    ChunkStore store_;
    Pagination pages_;
    Progress& progress_;
    Clipboard& clipboard_;
    ProcessingSwitches& switches_;
    std::string CurFileName_;
    int textChanges_ = 0;
    bool EditMode_ = false;
    bool WriteBackMode_ = false;
    std::string LabelPage1_;
    std::string LabelPage2_;
    std::string EditorLeft_;
    std::string EditorRight_;
};

} // namespace pageloom
