// The archive chooser and the file dialogs' preview: listing an archive of 10,000 entries
// into the chooser, and the preview of the largest novel the reader opens.
#include "NovelFixture.h"

#include "core/text/Gbk.h"
#include "reader/archives/TFormZipPrev.h"
#include "reader/files/FileDialogs.h"
#include "reader/files/TextDialogs.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdlib>
#include <deque>
#include <filesystem>

namespace pageloom::bench {
namespace {

constexpr int EntryCount = 10'000;

// An archive of EntryCount small novels in 100 folders, named in GBK as Chinese Windows
// stores them; written once to a private folder.
const std::string& LargeArchive() {
    static const std::string path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "pageloom-bench-XXXXXX");
        if (!mkdtemp(folder.data()))
            std::abort();
        const std::string file = folder + "/novels.zip";
        int error = 0;
        zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        static const char text[] = "第一章\r\n";
        for (int i = 0; i < EntryCount; ++i) {
            const std::string name =
                Utf8ToGbk("卷" + std::to_string(i / 100) + "/第" + std::to_string(i) + "章.txt");
            zip_source_t* source = zip_source_buffer(archive, text, sizeof text - 1, 0);
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_CP437);
        }
        if (!archive || zip_close(archive) != 0)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); });
        return file;
    }();
    return path;
}

void BM_ListArchiveIntoChooser(benchmark::State& state) {
    const std::string& archive = LargeArchive();
    std::vector<std::string> chosen;
    for (auto _ : state) {
        TFormZipPrev form(nullptr, archive, chosen);
        form.show();
        QApplication::processEvents();
        if (form.RowCount() != EntryCount)
            state.SkipWithError("not every entry listed");
    }
}
BENCHMARK(BM_ListArchiveIntoChooser)->Unit(benchmark::kMillisecond);

void BM_PreviewOfLargestNovel(benchmark::State& state) {
    const QString novel = QString::fromStdString(NovelFile(false));
    TOpenTextDialog dialog(nullptr, "打开小说文件", OpenFilter);
    for (auto _ : state) {
        dialog.DoSelectionChange(novel);
        if (dialog.MemoText->document()->isEmpty())
            state.SkipWithError("nothing previewed");
    }
}
BENCHMARK(BM_PreviewOfLargestNovel)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pageloom::bench
