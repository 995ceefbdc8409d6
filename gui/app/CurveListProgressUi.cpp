/*
 * Keeps at most one modal progress dialog alive per run: the first advance() builds it, later
 * calls update it and report Stop, and finish() destroys it, so that the next run starts with a
 * new dialog and no old cancellation.
 */
#include "gui/app/CurveListProgressUi.h"

#include <QProgressDialog>
#include <memory>

namespace tavol {

namespace {

class ApplicationCurveListProgressUi : public CurveListProgressUi {
public:
  bool advance(std::size_t done, std::size_t total) override
  {
    if (!mDialog) {
      mDialog = std::make_unique<QProgressDialog>();
      mDialog->setWindowTitle(QStringLiteral("Tavol"));
      mDialog->setCancelButtonText(QStringLiteral("Stop"));
      mDialog->setWindowModality(Qt::ApplicationModal);
      mDialog->setMinimumDuration(500);
      // Without these two settings the dialog would reset and hide itself on reaching the maximum;
      // it is finish() that ends it.
      mDialog->setAutoReset(false);
      mDialog->setAutoClose(false);
      mDialog->setRange(0, static_cast<int>(total));
      mDialog->setValue(0);
    }
    mDialog->setLabelText(QStringLiteral("Computing the metastable curves of the document: %1 "
                                         "of %2 done.")
                              .arg(done)
                              .arg(total));
    // a modal dialog handles the events waiting, the Stop button among them
    mDialog->setValue(static_cast<int>(done));
    return !mDialog->wasCanceled();
  }
  void finish() override { mDialog.reset(); }

private:
  std::unique_ptr<QProgressDialog> mDialog;
};

}  // namespace

CurveListProgressUi& applicationCurveListProgressUi()
{
  static ApplicationCurveListProgressUi ui;
  return ui;
}

}  // namespace tavol
