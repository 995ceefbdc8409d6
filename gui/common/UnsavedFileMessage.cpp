/*
 * Words the message for a failed save, by whether a reason is known.
 */
#include "gui/common/UnsavedFileMessage.h"

namespace tavol {

QString unsavedFileMessage(const QString& path, const QString& reason)
{
  if (reason.isEmpty())
    return QStringLiteral("The file \"%1\" could not be written; nothing was saved.").arg(path);
  // One arg call fills both places, so a "%2" within the path stays as it is.
  return QStringLiteral("The file \"%1\" could not be written: %2; nothing was saved.")
      .arg(path, reason);
}

}  // namespace tavol
