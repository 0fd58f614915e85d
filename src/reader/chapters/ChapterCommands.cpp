/*
 * Keeps the chapter table in step with the book. StartBuild hands the book's text chunks and the
 * current rule to a jthread running FindChapters. The thread posts Collect back through receiver_,
 * and Collect keeps the result only while its generation is still the one pending. Staleness
 * compares the book's TextChanges counter with the value the table, or the pending build, was
 * started for. Table() collects a pending build at once, waiting for its thread. The display line
 * of each entry is cached per pagination count.
 */
#include "reader/chapters/ChapterCommands.h"

#include "reader/engine/pages/Search.h"
#include "reader/pageview/PageView.h"
#include "reader/search/SearchCommands.h"

#include <algorithm>
#include <string_view>

namespace pageloom {

ChapterCommands::ChapterCommands(BookWindow& window, PageView& view, AutoPageTurning& turning)
    : ItemChapters(new Command(window.Widget(), "章节目录", QKeySequence("F4"),
                               [this] { ItemChaptersClick(); })),
      ItemChapterPrev(new Command(window.Widget(), "上一章", {}, [this] { ChapterPrev(); })),
      ItemChapterNext(new Command(window.Widget(), "下一章", {}, [this] { ChapterNext(); })),
      window_(window), view_(view), turning_(turning), receiver_(std::make_unique<QObject>()) {}

// Stopping and joining here ensures the worker, which captures this, has ended before any member
// is destroyed.
ChapterCommands::~ChapterCommands() {
    StopBuild();
}

TFormChapters* ChapterCommands::FormChapters() {
    if (!form_) {
        form_ = std::make_unique<TFormChapters>(window_.Widget());
        form_->onChoice = [this](const ChapterChoice& choice) { SetChoice(choice); };
    }
    return form_.get();
}

ChapterChoice ChapterCommands::Choice() const {
    const ReaderSession& session = window_.Session();
    // A named document with a recent-file entry keeps its rule in that entry; any other text uses
    // unlistedChoice_, which lives only in memory.
    const int position = session.recent.RecentPosition();
    if (session.DocumentNamed() && position >= 0)
        return ParseChapterChoice(session.recent.Chapters(position));
    return unlistedChoice_;
}

void ChapterCommands::SetChoice(const ChapterChoice& choice) {
    ReaderSession& session = window_.Session();
    // Stores the rule under the same test Choice uses, so Choice reads back what was stored. The
    // build restarts even when the rule is unchanged.
    if (session.DocumentNamed() && session.recent.RecentPosition() >= 0)
        session.recent.SetChapters(session.book.CurFileName(), ChapterChoiceSetting(choice));
    else
        unlistedChoice_ = choice;
    StartBuild();
}

bool ChapterCommands::Stale() const {
    const int textChanges = window_.Session().book.TextChanges();
    // Example: a table built at change 3 while the book is at 4 is stale. Once a build for 4 is
    // pending, the comparison uses that build's 4, so later paints do not restart it.
    return (pending_ ? pending_->textChanges : tableTextChanges_) != textChanges;
}

void ChapterCommands::BookPainted() {
    if (!Stale())
        return;
    // The restart is posted so that it runs after the paint returns. The second check skips it
    // when a build started in the meantime.
    QMetaObject::invokeMethod(
        receiver_.get(),
        [this] {
            if (Stale())
                StartBuild();
        },
        Qt::QueuedConnection);
}

void ChapterCommands::StartBuild() {
    // Only one build runs at a time; the previous one is stopped and joined first.
    StopBuild();
    BookCore& book = window_.Session().book;
    Pending& pending = pending_.emplace();
    // A Collect queued by an older thread carries another generation and is ignored.
    pending.generation = ++generations_;
    pending.textChanges = book.TextChanges();
    // The result is shared with the thread. The thread writes it before posting Collect, and
    // Collect joins the thread before reading it.
    pending.result = std::make_shared<std::optional<ChapterTable>>();
    // The thread works from its own captures, the text, the rule chosen now and the generation,
    // and never reads the session.
    pending.thread = std::jthread([chunks = book.ShareText(), choice = Choice(),
                                   result = pending.result, receiver = receiver_.get(),
                                   generation = pending.generation, this](std::stop_token stop) {
        std::vector<std::string_view> memos(chunks.begin(), chunks.end());
        *result = FindChapters(memos, choice, stop);
        // A stopped build posts nothing. Only a build that ran to its end asks the GUI thread to
        // collect it.
        if (!stop.stop_requested())
            QMetaObject::invokeMethod(
                receiver, [this, generation] { Collect(generation); }, Qt::QueuedConnection);
    });
    if (form_)
        form_->ShowBuilding();
}

void ChapterCommands::StopBuild() {
    if (!pending_)
        return;
    // The stop request lets FindChapters return early; after the join, the result is dropped
    // unread.
    pending_->thread.request_stop();
    pending_->thread.join();
    pending_.reset();
}

void ChapterCommands::Collect(int generation) {
    // Drops deliveries for an older build, and those that arrive after Table() already collected
    // this build.
    if (!pending_ || pending_->generation != generation)
        return;
    pending_->thread.join();
    // An empty result keeps the previous table. A new table resets linesPaginations_ so that
    // EntryLines recomputes the entry lines.
    if (*pending_->result) {
        table_ = std::move(**pending_->result);
        tableTextChanges_ = pending_->textChanges;
        linesPaginations_ = -1;
    }
    pending_.reset();
    if (form_ && form_->isVisible())
        form_->ShowTable(table_, CurrentEntry());
}

// Any call can start a build and then wait for it, because Collect joins the thread.
const ChapterTable& ChapterCommands::Table() {
    if (Stale())
        StartBuild();
    if (pending_)
        Collect(pending_->generation);
    return table_;
}

const std::vector<int>& ChapterCommands::EntryLines() {
    const Pagination& pages = window_.Session().book.pages();
    // CurrentEntry runs a binary search over this list, so it relies on entries coming in text
    // order; the finder produces them line by line.
    if (linesPaginations_ != pages.Paginations()) {
        lines_.clear();
        lines_.reserve(table_.entries.size());
        for (const ChapterEntry& entry : table_.entries)
            lines_.push_back(pages.LineOf(entry.at.memo, entry.at.offset));
        linesPaginations_ = pages.Paginations();
    }
    return lines_;
}

int ChapterCommands::ReadingLine() const {
    const Pagination& pages = window_.Session().book.pages();
    const int first = (pages.CurYe() - 1) * pages.PageLines();
    if (!window_.Options().switches.UnderLine)
        return first + 1;
    const UnderlineGuide& guide = view_.Guide();
    return first + (guide.onRightPage ? pages.PageLines() : 0) + guide.line;
}

int ChapterCommands::CurrentEntry() {
    Table();
    const std::vector<int>& lines = EntryLines();
    const auto after = std::upper_bound(lines.begin(), lines.end(), ReadingLine());
    return static_cast<int>(after - lines.begin()) - 1;
}

void ChapterCommands::GoToEntry(int index) {
    const ChapterTable& table = Table();
    // An index out of range, including -1 from CurrentEntry, does nothing.
    if (index < 0 || index >= static_cast<int>(table.entries.size()))
        return;
    const int line = EntryLines()[index];
    // Goes through the same path as a search hit, built at the heading's line.
    ShowFoundLine(window_, view_, turning_,
                  HitAtLine(line, window_.Session().book.pages().PageLines()));
}

void ChapterCommands::ItemChaptersClick() {
    window_.ShowMainForm();
    if (window_.Session().book.EditMode())
        return;
    TFormChapters* form = FormChapters();
    form->ShowChoice(Choice());
    // While a build runs, the list shows it as building and Collect fills it in later. Otherwise
    // Table() may itself start a build and wait for it.
    if (Building())
        form->ShowBuilding();
    else
        form->ShowTable(Table(), CurrentEntry());
    if (form->exec() == QDialog::Accepted)
        GoToEntry(form->SelectedEntry());
}

void ChapterCommands::ChapterPrev() {
    const std::vector<ChapterEntry>& entries = Table().entries;
    // Counts non-volume entries backwards from the current one: the first is the chapter being
    // read, the second is its predecessor. Example: current 5, 4 a volume, 3 a chapter, so the
    // book goes to 3. At -1 the loop does not run.
    for (int i = CurrentEntry(), seen = 0; i >= 0; --i)
        if (!entries[i].volume && ++seen == 2)
            return GoToEntry(i);
}

void ChapterCommands::ChapterNext() {
    const std::vector<ChapterEntry>& entries = Table().entries;
    // Goes to the first non-volume entry after the current one; when there is none, nothing
    // happens.
    for (int i = CurrentEntry() + 1; i < static_cast<int>(entries.size()); ++i)
        if (!entries[i].volume)
            return GoToEntry(i);
}

} // namespace pageloom
