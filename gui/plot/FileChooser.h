#pragma once
// Where exports ask the user for a file. The application uses a save dialog; tests give a
// chooser of their own.
#include <QString>
#include <optional>

class QWidget;

namespace tavol {

class SaveFileChooser {
public:
  virtual ~SaveFileChooser() = default;
  // A path chosen for saving, or nothing when the user cancels. proposedName is the file name
  // offered ("data.itx"); suffix the only allowed extension, without its dot ("itx").
  virtual std::optional<QString> chooseSaveFile(const QString& proposedName,
                                                const QString& suffix) = 0;
};

// A modal save dialog that proposes the name in the dialog's default directory.
class DialogSaveFileChooser : public SaveFileChooser {
public:
  explicit DialogSaveFileChooser(QWidget* parent = nullptr) : mParent(parent) {}
  std::optional<QString> chooseSaveFile(const QString& proposedName,
                                        const QString& suffix) override;

private:
  QWidget* mParent;
};

// What became of a save that asked for a file: cancelled (nothing written), saved, or failed
// (the file at path could not be written, for the reason given; nothing was written there).
enum class SaveOutcome { Cancelled, Saved, Failed };
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Cancelled;
  QString path;
  QString reason;  // of a failure, in the system's words where it gave them
  explicit operator bool() const { return outcome == SaveOutcome::Saved; }
};

// The chooser that exports use when they are given none.
SaveFileChooser& defaultSaveFileChooser();

}  // namespace tavol
