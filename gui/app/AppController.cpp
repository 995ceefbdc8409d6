#include "gui/app/AppController.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QtGlobal>

#include "gui/app/DocumentCore.h"
#include "gui/app/DocumentFile.h"
#include "gui/app/DocumentWindow.h"
#include "gui/app/PreferencesDialog.h"
#include "gui/app/TableResources.h"
#include "gui/app/WaterModels.h"

namespace tavol {

AppController::AppController(QSettings* settings, QObject* parent)
    : QObject(parent), mPreferences(settings), mTables(std::make_shared<const SharedTables>())
{
}

AppController::~AppController()
{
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

void AppController::buildArrays(int number)
{
  if (number >= 1 && number < kWaterModelCount)
    mTables = computeWaterModelTables(number);
  else
    mTables = readReferenceTables();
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
  mDocuments.removeAll(QPointer<DocumentWindow>());
  mDocuments.append(window);
  return window;
}

DocumentWindow* AppController::newDocument()
{
  auto core = std::make_unique<DocumentCore>(getEquationNumber(), mTables);
  auto* window = new DocumentWindow(this, std::move(core));
  window->loadWindow();
  return addWindow(window);
}

DocumentWindow* AppController::openDocument(const QString& path, QString* error)
{
  auto fail = [&](const QString& why) -> DocumentWindow* {
    if (error)
      *error = QStringLiteral("The document \"%1\" could not be opened: %2.")
                   .arg(QFileInfo(path).fileName(), why);
    return nullptr;
  };
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return fail(file.errorString());
  // refused before it is read into memory
  if (file.size() > static_cast<qint64>(kMaximumDocumentFileSize))
    return fail(QStringLiteral("the file is too large to be a Tavol document"));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return fail(file.errorString());
  auto core = std::make_unique<DocumentCore>(getEquationNumber(), mTables);
  std::string why;
  if (!core->readFileData(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                          static_cast<std::size_t>(bytes.size()), why))
    return fail(QString::fromStdString(why));
  auto* window = new DocumentWindow(this, std::move(core));
  window->setFilePath(path);
  window->loadWindow();
  return addWindow(window);
}

QList<DocumentWindow*> AppController::documents() const
{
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
}

}  // namespace tavol
