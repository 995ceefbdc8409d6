/*
 * Asks for the save path with a modal Qt dialog and keeps one shared chooser.
 */
#include "gui/plot/FileChooser.h"

#include <QFileDialog>

namespace tavol {

std::optional<QString> DialogSaveFileChooser::chooseSaveFile(const QString& proposedName,
                                                             const QString& suffix)
{
  QFileDialog dialog(mParent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("*.%1").arg(suffix));
  // The dialog appends this to a name typed without an extension, so "data" becomes "data.itx".
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

SaveFileChooser& defaultSaveFileChooser()
{
  // Built on the first call, without a parent widget; callers borrow it and must not delete it.
  static DialogSaveFileChooser chooser;
  return chooser;
}

}  // namespace tavol
