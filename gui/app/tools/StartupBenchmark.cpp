// Start-up of the program to its first window with the reference water model, on Qt's offscreen
// platform: the controller writes the missing preferences and reads the built-in tables, then
// a new document builds its two model objects, its six panels and its diagrams, runs its first
// saturation calculation and is shown. The application object is made once.
// For every other water model the program offers, the wait at start-up or after a change of
// the preference: the model's saturation and spinodal tables traced on a temporary object.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <clocale>

#include "bench/QuietStdout.h"
#include "gui/app/AppController.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/SharedTables.h"

namespace {

void BM_FirstWindow(benchmark::State& state)
{
  QTemporaryDir dir;
  QSettings settings(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
  for (auto _ : state) {
    settings.clear();
    tavol::AppController controller(&settings);
    controller.finishLaunching();
    tavol::DocumentWindow* window = controller.newDocument();
    window->show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window);
  }
}
BENCHMARK(BM_FirstWindow)->Unit(benchmark::kMillisecond);

void BM_WaterModelTables(benchmark::State& state)
{
  const int number = static_cast<int>(state.range(0));
  tavol::SharedTablesPtr tables;
  {
    QuietStdout quiet;
    for (auto _ : state) {
      tables = tavol::computeWaterModelTables(number);
      benchmark::DoNotOptimize(tables.get());
    }
  }
  state.counters["saturation_rows"] = static_cast<double>(tables->saturationRows());
  state.counters["liquid_spinodal_rows"] =
      static_cast<double>(tables->splProperties.size() / tavol::SharedTables::kSpinodalStride);
  state.counters["gas_spinodal_rows"] =
      static_cast<double>(tables->spgProperties.size() / tavol::SharedTables::kSpinodalStride);
}
BENCHMARK(BM_WaterModelTables)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
