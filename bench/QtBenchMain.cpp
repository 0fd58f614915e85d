// The main of the benchmarks that need Qt: one QApplication on the offscreen platform, set up
// as the reader sets up its own, for the whole run.
#include "widgets/ApplicationSetup.h"

#include <QApplication>
#include <QFontMetricsF>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pageloom::SetUpApplication("青灯书屋");
    // The font database is read once at start, before the book's fonts; the children share it.
    QFontMetricsF(QApplication::font()).horizontalAdvance("PageLoom");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
