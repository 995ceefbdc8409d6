#pragma once
// What a user is told of a file that could not be written.
#include <QString>

namespace tavol {

// "The file "path" could not be written: reason; nothing was saved." (without the reason when
// none is known).
QString unsavedFileMessage(const QString& path, const QString& reason);

}  // namespace tavol
