// tavol-saturation-screenshot OUT.png: opens a document the way the program does (built-in
// tables of the reference model, defaults, first calculation at 200 degrees C and 1 bar),
// grabs its window with the saturation diagrams and saves it as a PNG. Run it on Qt's
// offscreen platform (QT_QPA_PLATFORM=offscreen). Preferences go to a temporary file, never
// to the user's. Prints the time from the application object to the first window shown.
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

#include "gui/app/AppController.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/LogWindowResultsLog.h"
#include "kaldux/platform/ResultsLog.h"

int main(int argc, char** argv)
{
  if (argc != 2) {
    std::fprintf(stderr, "usage: tavol-saturation-screenshot OUT.png\n");
    return 2;
  }
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QTemporaryDir dir;
  if (!dir.isValid()) {
    std::fprintf(stderr, "tavol-saturation-screenshot: no temporary directory\n");
    return 1;
  }
  QSettings settings(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);

  tavol::LogWindowResultsLog resultsLog;
  kaldux::setResultsLog(&resultsLog);
  int status = 0;
  {
    tavol::AppController controller(&settings);
    controller.finishLaunching();
    tavol::DocumentWindow* window = controller.newDocument();
    window->resize(1280, 900);
    window->show();
    QApplication::processEvents();
    std::printf("first window: %.1f ms\n", clock.nsecsElapsed() * 1e-6);
    const QPixmap picture = window->grab();
    if (picture.isNull() || !picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
      std::fprintf(stderr, "tavol-saturation-screenshot: cannot write %s\n", argv[1]);
      status = 1;
    }
  }
  kaldux::setResultsLog(nullptr);
  return status;
}
