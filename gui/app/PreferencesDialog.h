#pragma once
// The preferences panel: the water model (seven choices; those this version cannot build are
// listed disabled) and the background colours of the plot area and of its margin. Validate
// stores the choices and closes the panel; Cancel closes it and stores nothing.
#include <QButtonGroup>
#include <QDialog>

namespace tavol {

class AppController;
class ColorSwatch;

class PreferencesDialog : public QDialog {
  Q_OBJECT

public:
  explicit PreferencesDialog(AppController* controller, QWidget* parent = nullptr);

  // Selects the stored model and shows the stored colours, then brings the panel forward.
  void showWithStoredChoices();
  void onValidatePreferences();
  void onCancelPreferences();

  QButtonGroup* equationOfStateChoice() const { return mEquationOfStateChoice; }
  ColorSwatch* plotAreaColor() const { return mBackColorPlotArea; }
  ColorSwatch* marginAreaColor() const { return mBackColorMarginArea; }

private:
  AppController* mController;
  QButtonGroup* mEquationOfStateChoice;
  ColorSwatch* mBackColorPlotArea;
  ColorSwatch* mBackColorMarginArea;
};

}  // namespace tavol
