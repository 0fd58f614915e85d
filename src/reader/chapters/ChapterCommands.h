// "章节目录" (F4), "上一章" ([) and "下一章" (]): the book's table of contents.
//
// The table is found in the processed text on a thread of its own once a spread showing the
// text has been painted, so it never delays a page; it is found again whenever the text
// changes (another document, a processing switch, an edit written back, a refresh) or the
// reader chooses another rule for the book. The rule is kept with the book's recent-file entry.
#pragma once

#include "reader/chapters/ChapterFinder.h"
#include "reader/chapters/TFormChapters.h"
#include "reader/window/BookWindow.h"
#include "widgets/Command.h"

#include <QObject>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace pageloom {

class AutoPageTurning;
class PageView;

class ChapterCommands {
public:
    // Everything given must outlive the commands; they belong to the book.
    ChapterCommands(BookWindow& window, PageView& view, AutoPageTurning& turning);
    // Stops a table being found and waits for its thread.
    ~ChapterCommands();

    Command* ItemChapters;    // "章节目录" (F4)
    Command* ItemChapterPrev; // "上一章" ([)
    Command* ItemChapterNext; // "下一章" (])

    void ItemChaptersClick();
    // To the chapter before the one being read, and to the next one; volumes are passed over.
    void ChapterPrev();
    void ChapterNext();

    // The book painted a spread: when the text changed since the table was made (or the one
    // being found was started), finding it again starts once the paint is done. Choosing a
    // rule starts finding the table at once, so the paint checks a counter only.
    void BookPainted();
    // The table of the text on show by the rule chosen for it, waiting for it to be found.
    const ChapterTable& Table();
    // Whether a table is being found now, and whether the one there is the text's on show.
    bool Building() const { return pending_.has_value(); }
    bool TableReady() const { return !pending_ && !Stale(); }
    // The entry being read (the last one that begins at or before the guide's line, or the
    // spread's first line without the guide), -1 before the first.
    int CurrentEntry();
    // Goes to entry `index` of the table: its page, the guide under its heading.
    void GoToEntry(int index);

    // The rule for the document on show, and choosing another (remembered with its entry).
    ChapterChoice Choice() const;
    void SetChoice(const ChapterChoice& choice);

    // The list, made on first use and kept for the book's life.
    TFormChapters* FormChapters();

private:
    struct Pending {
        int generation = 0;
        int textChanges = 0;
        std::shared_ptr<std::optional<ChapterTable>> result; // written by the thread
        std::jthread thread;
    };

    bool Stale() const;
    void StartBuild();
    void StopBuild();
    // Takes the table of build `generation` when it is the one pending.
    void Collect(int generation);
    // The display line of each entry in the pages as they are now.
    const std::vector<int>& EntryLines();
    int ReadingLine() const;

    BookWindow& window_;
    PageView& view_;
    AutoPageTurning& turning_;
    std::unique_ptr<QObject> receiver_; // where threads deliver; gone with the commands
    std::unique_ptr<TFormChapters> form_;

    ChapterTable table_;
    int tableTextChanges_ = -1;
    ChapterChoice unlistedChoice_; // for the readme, the clipboard and unlisted documents
    std::optional<Pending> pending_;
    int generations_ = 0;
    std::vector<int> lines_;
    int linesPaginations_ = -1; // the pagination lines_ belong to; -1 when none
};

} // namespace pageloom
