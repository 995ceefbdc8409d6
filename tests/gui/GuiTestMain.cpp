// gtest main for the GUI tests: one QApplication on the offscreen platform, and settings kept
// in a temporary directory so that no test reads or writes the user's preferences.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <cstdlib>

#include "TempDir.h"

int main(int argc, char** argv)
{
  // the tests never open a window, also when run by hand or listed at build time
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests))
    return RUN_ALL_TESTS();  // listing needs no application
  TempDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromStdString(settings.path().string()));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(settings.path().string()));
  QCoreApplication::setOrganizationName(QStringLiteral("TavolTests"));
  QCoreApplication::setApplicationName(QStringLiteral("TavolGuiTests"));
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
