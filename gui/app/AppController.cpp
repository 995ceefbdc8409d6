/*
 * Creates, opens, tracks and closes document windows around one pointer to constant water-model
 * tables. A new document is given that shared pointer, while an opened one gets its set through
 * tablesOfModel, which looks for a loaded set before it builds another. Replacing mTables on a
 * preference change therefore leaves existing documents on the set they hold. finishLaunching must
 * run before newDocument, since until then the tables are the empty set made in the constructor.
 * Windows are kept as QPointers, and documents() skips those already deleted.
 */
#include "gui/app/AppController.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <new>
#include <vector>

#include "gui/app/DocumentCore.h"
#include "gui/app/DocumentFile.h"
#include "gui/app/DocumentPanelState.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/app/TableResources.h"
#include "gui/app/WaterModels.h"
#include "gui/common/WindowMenu.h"

namespace tavol {

AppController::AppController(QSettings* settings, QObject* parent)
    : QObject(parent), mPreferences(settings), mTables(std::make_shared<const SharedTables>())
{
  // the log and plot windows get the File menu, so that it stays while any window is open
  setWindowMenuInstaller([this](QWidget* window) {
    auto* bar = new QMenuBar(window);
    addFileMenu(bar, window);
    if (QLayout* layout = window->layout())
      layout->setMenuBar(bar);
  });
}

AppController::~AppController()
{
  // The installed lambda holds this controller, so it is withdrawn first; the windows go next,
  // while the members they can reach through their controller pointer still exist.
  setWindowMenuInstaller(nullptr);
  for (const QPointer<DocumentWindow>& w : mDocuments)
    delete w.data();
  delete mPreferencesPanel.data();
}

void AppController::finishLaunching()
{
  for (const QString& note : mPreferences.setValuesByDefault())
    qInfo("%s", qPrintable(note));
  buildArrays(getEquationNumber());
  const QString message = tablesMessage();
  if (!message.isEmpty())
    qWarning("%s", qPrintable(message));
}

namespace {

SharedTablesPtr buildTables(int number)
{
  if (number >= 1 && number < kWaterModelCount)
    return computeWaterModelTables(number);
  return readReferenceTables();
}

}  // namespace

void AppController::buildArrays(int number)
{
  mTables = buildTables(number);
}

SharedTablesPtr AppController::tablesOfModel(int number)
{
  // Both numbers are normalised, so two numbers for the same model share one set. The sources run
  // from cheapest to dearest, and a set built here is returned without replacing mTables.
  number = normalizedWaterModelNumber(number);
  if (number == normalizedWaterModelNumber(getEquationNumber()))
    return mTables;
  // the tables another open document already took, else built once more
  for (DocumentWindow* w : documents())
    if (w->core().modelNumber() == number)
      return w->core().sharedTables();
  return buildTables(number);
}

QString AppController::tablesMessage() const
{
  if (!mTables->satProperties.empty())
    return {};
  return QStringLiteral(
      "Tavol: the saturation and spinodal tables of the water model are not available in this "
      "build; the saturation diagrams stay empty.");
}

DocumentWindow* AppController::addWindow(DocumentWindow* window)
{
  // Entries of deleted windows have turned null and equal a default QPointer, so each addition
  // also clears out closed documents.
  mDocuments.removeAll(QPointer<DocumentWindow>());
  mDocuments.append(window);
  return window;
}

DocumentWindow* AppController::newDocument()
{
  auto core = std::make_unique<DocumentCore>(getEquationNumber(), mTables);
  auto* window = new DocumentWindow(this, std::move(core));
  // the lowest number no other untitled document shows
  const QList<DocumentWindow*> open = documents();
  const auto taken = [&open](int n) {
    return std::any_of(open.begin(), open.end(), [n](const DocumentWindow* w) {
      return w->filePath().isEmpty() && w->untitledNumber() == n;
    });
  };
  // With untitled 1 and 3 open, 1 is taken and 2 is free, so the new window gets 2; a document
  // with a file path holds no number back.
  int number = 1;
  while (taken(number))
    ++number;
  window->setUntitledNumber(number);
  window->loadWindow();
  return addWindow(window);
}

DocumentWindow* AppController::openDocument(const QString& path, QString* error)
{
  // The two-argument arg() fills both places in one pass, so a file name containing "%2" is left
  // as it is.
  auto fail = [&](const QString& why) -> DocumentWindow* {
    if (error)
      *error = QStringLiteral("The document \"%1\" could not be opened: %2.")
                   .arg(QFileInfo(path).fileName(), why);
    return nullptr;
  };
  // a regular file only, read to at most its size limit (a device or a FIFO never is)
  std::vector<std::uint8_t> bytes;
  std::string why;
  if (!readDocumentFileBytes(QFile::encodeName(path).toStdString(), bytes, why))
    return fail(QString::fromStdString(why));
  // running out of memory fails this document alone
  try {
    DocumentFileContents contents;
    if (!readDocumentFileData(bytes.data(), bytes.size(), contents, why))
      return fail(QString::fromStdString(why));
    // Assigning an empty vector frees the raw bytes, where clear() would keep their storage beside
    // the decoded contents while the tables and window are built.
    bytes = std::vector<std::uint8_t>();
    // the model the document was made with, when this version can build it
    const int number = documentWaterModel(contents.panels, getEquationNumber());
    auto core = std::make_unique<DocumentCore>(number, tablesOfModel(number));
    core->takeFileContents(std::move(contents));
    // unique_ptr owns the window until loadWindow has returned, so an exception on the way deletes
    // it before it enters the document list.
    auto window = std::make_unique<DocumentWindow>(this, std::move(core));
    window->setFilePath(path);
    window->setCurveListProgressUi(mCurveListProgressUi);
    window->loadWindow();
    return addWindow(window.release());
  } catch (const std::bad_alloc&) {
    return fail(QStringLiteral("there is not enough memory to open it"));
  }
}

QList<DocumentWindow*> AppController::documents() const
{
  // A copy, so that callers can close windows while they walk it; its raw pointers hold only as
  // long as the windows do.
  QList<DocumentWindow*> out;
  for (const QPointer<DocumentWindow>& w : mDocuments)
    if (w)
      out.append(w.data());
  return out;
}

void AppController::showPreferencesPanel()
{
  if (!mPreferencesPanel)
    mPreferencesPanel = new PreferencesDialog(this);
  mPreferencesPanel->showWithStoredChoices();
}

void AppController::validatePreferences(int number, const QColor& plotArea,
                                        const QColor& marginArea)
{
  mPreferences.setColor(Preferences::kPlotAreaKey, plotArea);
  mPreferences.setColor(Preferences::kMarginAreaKey, marginArea);
  // Read before and after storing, so that what Preferences returns is compared, not the raw
  // argument; an equal result spares the rebuild.
  const int previous = getEquationNumber();
  mPreferences.setEquationNumber(number);
  const int now = getEquationNumber();
  if (previous != now)
    buildArrays(now);
}

void AppController::onNewDocument()
{
  DocumentWindow* w = newDocument();
  w->show();
}

void AppController::onOpenDocument(QWidget* parent)
{
  const QString path = QFileDialog::getOpenFileName(
      parent, QStringLiteral("Open"), QString(),
      QStringLiteral("Tavol documents (*.tavol);;All files (*)"));
  if (path.isEmpty())
    return;
  QString error;
  DocumentWindow* w = openDocument(path, &error);
  if (!w) {
    QMessageBox::warning(parent, QStringLiteral("Tavol"), error);
    return;
  }
  w->show();
  if (!w->openingMessage().isEmpty())
    QMessageBox::information(w, QStringLiteral("Tavol"), w->openingMessage());
}

void AppController::onQuit()
{
  // close() returns false when a window refuses, and the loop then stops with the remaining
  // documents open; those closed before it stay closed.
  for (DocumentWindow* w : documents())
    if (!w->close())
      return;
  QApplication::closeAllWindows();
  // the program's event loop ends (a hidden window left would keep it running)
  if (QThread::currentThread()->loopLevel() > 0)
    QCoreApplication::quit();
}

void AppController::addFileMenu(QMenuBar* bar, QWidget* window)
{
  // The window is the context object of each connection, so the lambdas go with it and may hold it
  // as a plain pointer; the controller can go first, hence the QPointer.
  const QPointer<AppController> self(this);
  QMenu* file = bar->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&New"), QKeySequence::New, window, [self] {
    if (self)
      self->onNewDocument();
  });
  file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, window, [self, window] {
    if (self)
      self->onOpenDocument(window);
  });
  file->addSeparator();
  file->addAction(QStringLiteral("&Quit"), QKeySequence::Quit, window, [self] {
    if (self)
      self->onQuit();
  });
}

}  // namespace tavol
