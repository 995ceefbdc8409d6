#pragma once
// A document window of a new document, loaded as the program loads it and driven as a user
// would: typing into a field ends its edit, fields are read as shown, reports go to a
// recording log.
#include <QLineEdit>
#include <memory>

#include "RecordingResultsLog.h"
#include "gui/app/DocumentWindow.h"

struct WindowDriver {
  // a document of the water model of that number (the reference model by default)
  explicit WindowDriver(tavol::SharedTablesPtr tables = nullptr, int modelNumber = 0)
      : window(nullptr, std::make_unique<tavol::DocumentCore>(modelNumber, std::move(tables)))
  {
    window.setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
    window.loadWindow();
  }
  void type(const char* field, const char* text)
  {
    window.field(field)->setText(QString::fromUtf8(text));
    emit window.field(field)->editingFinished();
  }
  QString shown(const char* field) const { return window.field(field)->text(); }

  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
  tavol::DocumentWindow window;
};
