/*
 * Passes the library's results log calls on to the shared log window. The window is asked for at
 * each call, so the class keeps no state of its own.
 */
#include "gui/app/LogWindowResultsLog.h"

#include "gui/log/CLogWindow.h"

namespace tavol {

bool LogWindowResultsLog::isVisible() const
{
  return CLogWindow::sharedLogWindowCtroller()->isVisible();
}

void LogWindowResultsLog::show()
{
  CLogWindow::sharedLogWindowCtroller()->showWindow();
}

void LogWindowResultsLog::appendString(const std::string& text)
{
  // fromStdString reads the bytes as UTF-8, so the text must be in that encoding; RTF fragments
  // are passed on unconverted.
  CLogWindow::sharedLogWindowCtroller()->appendString(QString::fromStdString(text));
}

void LogWindowResultsLog::beginEditingRTF()
{
  CLogWindow::sharedLogWindowCtroller()->beginEditingRTF();
}

void LogWindowResultsLog::appendRTF(const std::string& fragment)
{
  CLogWindow::sharedLogWindowCtroller()->appendRTF(fragment);
}

void LogWindowResultsLog::endEditingRTF()
{
  CLogWindow::sharedLogWindowCtroller()->endEditingRTF();
}

void LogWindowResultsLog::scrollToEnd()
{
  CLogWindow::sharedLogWindowCtroller()->scrollToEnd();
}

}  // namespace tavol
