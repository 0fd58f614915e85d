// The novel editor opening the largest novel the reader opens (28,405,000 bytes, half a million
// lines) into an empty editor: reading the file, GBK to text, filling the document and painting
// the first screen; and saving it. Beside them, the same text given to a plain QPlainTextEdit
// with a block for every line, which is what the editor's blocks of many lines save.
#include "NovelFixture.h"

#include "core/files/RegularFile.h"
#include "reader/engine/document/ChunkStore.h"
#include "reader/noveleditor/Txsbjq.h"
#include "widgets/GbkText.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>

namespace pageloom::bench {
namespace {

void BM_OpenLargestNovelInEditor(benchmark::State& state) {
    const QString novel = QString::fromStdString(NovelFile(false));
    Txsbjq editor(nullptr);
    editor.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!editor.OpenFile(novel))
            state.SkipWithError("the novel did not open");
        editor.Memo1->viewport()->repaint();
        state.PauseTiming();
        editor.ToolButton8->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargestNovelInEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

// "保存" of the largest novel to the file it came from: the text as GBK, checked to hold every
// character, and written to the disk. The novel's last byte, half a character, is left out, as
// the editor would not save it.
void BM_SaveLargestNovelFromEditor(benchmark::State& state) {
    const std::string copy = NovelFile(false) + ".saved";
    std::filesystem::copy_file(NovelFile(false), copy,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(copy, MaxFileSize - 1);
    Txsbjq editor(nullptr);
    if (!editor.OpenFile(QString::fromStdString(copy)) ||
        FirstCharacterNotInGbk(editor.Memo1->toPlainText()) >= 0) {
        state.SkipWithError("the novel did not open as text GBK holds");
        return;
    }
    for (auto _ : state)
        editor.ToolButton2->click();
    if (std::filesystem::file_size(copy) != MaxFileSize - 1)
        state.SkipWithError("the novel was not saved whole");
    std::filesystem::remove(copy);
}
BENCHMARK(BM_SaveLargestNovelFromEditor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenLargestNovelOneBlockPerLine(benchmark::State& state) {
    const std::string novel = NovelFile(false);
    QPlainTextEdit editor;
    editor.resize(555, 330);
    editor.show();
    QApplication::processEvents();
    for (auto _ : state) {
        const FileResult<std::string> bytes = ReadRegularFile(novel, "", MaxFileSize);
        if (!bytes)
            state.SkipWithError("the novel was not read");
        editor.setPlainText(FromGbk(bytes.value()));
        editor.viewport()->repaint();
        state.PauseTiming();
        editor.clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargestNovelOneBlockPerLine)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pageloom::bench
