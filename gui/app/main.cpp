// Tavol: the desktop program. Builds the application, then sets the "C" numeric locale (the
// application object sets the user's, which would put decimal commas into reports and files),
// lets the controller write the missing preferences and build the shared tables, registers
// the log window as the library's results log and opens a new document.
#include <QApplication>
#include <clocale>

#include "gui/app/AppController.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/LogWindowResultsLog.h"
#include "kaldux/platform/PreparedTemporaries.h"
#include "kaldux/platform/ResultsLog.h"

int main(int argc, char** argv)
{
  // a file over the size limit fails its save with the reason; a session ended by a signal
  // leaves no temporary file of a save
  kaldux::installProgramSignalHandlers();
  QApplication::setOrganizationName(QStringLiteral("Tavol"));
  QApplication::setApplicationName(QStringLiteral("Tavol"));
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");

  tavol::LogWindowResultsLog resultsLog;
  kaldux::setResultsLog(&resultsLog);
  int status;
  {
    tavol::AppController controller;
    controller.finishLaunching();
    controller.newDocument()->show();
    status = app.exec();
  }
  kaldux::setResultsLog(nullptr);
  return status;
}
