#pragma once
// The program's controller: the preferences (water model, plot colours), the preferences
// panel, the shared tables of the current water model that every new document takes, and the
// open documents. It writes the missing preferences and builds the tables before the first
// document opens; validating another water model rebuilds the tables, while open documents
// keep theirs.
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "gui/app/Preferences.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/app/SharedTables.h"

class QMenuBar;
class QSettings;
class QWidget;

namespace tavol {

class CurveListProgressUi;
class DocumentWindow;

class AppController : public QObject {
  Q_OBJECT

public:
  // The application's settings unless others are given (kept by the caller).
  explicit AppController(QSettings* settings = nullptr, QObject* parent = nullptr);
  ~AppController() override;

  // Before the first document: the missing preferences, then the tables of the current model.
  void finishLaunching();

  Preferences& preferences() { return mPreferences; }
  int getEquationNumber() const { return mPreferences.getEquationNumber(); }
  // Replaces the shared tables by those of a water model: the built-in resources for the
  // reference model (and any number outside 1 to 6), traced ones for the others.
  void buildArrays(int number);
  const SharedTablesPtr& tables() const { return mTables; }
  // The tables of any water model: the shared ones of the current model, else those another
  // open document holds, else built anew (a document reopened on the model it was made with).
  SharedTablesPtr tablesOfModel(int number);
  // Why the tables are empty, or "".
  QString tablesMessage() const;

  // Documents: a new one, or one read from a file (null with a message when the file is no
  // document), calculated with the water model the file names (the preferred one when it names
  // none or one this version cannot build, which its opening message says). Each window
  // deletes itself when it is closed.
  DocumentWindow* newDocument();
  DocumentWindow* openDocument(const QString& path, QString* error);
  QList<DocumentWindow*> documents() const;
  // Where an opened document shows the progress of its metastable curves (the application's
  // dialog when null).
  void setCurveListProgressUi(CurveListProgressUi* ui) { mCurveListProgressUi = ui; }

  // The preferences panel (non-modal): shown with the stored choices; validating stores the
  // model and colours and rebuilds the tables when the model changed.
  void showPreferencesPanel();
  PreferencesDialog* preferencesPanel() const { return mPreferencesPanel; }
  void validatePreferences(int number, const QColor& plotArea, const QColor& marginArea);

  // Menu actions shared by every window. Quit closes the documents first, each asking for its
  // unsaved changes; one that stays open keeps the program running.
  void onNewDocument();
  void onOpenDocument(QWidget* parent);
  void onQuit();
  // The File menu of a window that is no document: New, Open and Quit.
  void addFileMenu(QMenuBar* bar, QWidget* window);

private:
  DocumentWindow* addWindow(DocumentWindow* window);

  Preferences mPreferences;
  SharedTablesPtr mTables;
  QList<QPointer<DocumentWindow>> mDocuments;
  QPointer<PreferencesDialog> mPreferencesPanel;
  CurveListProgressUi* mCurveListProgressUi = nullptr;
};

}  // namespace tavol
