#pragma once
// The user preferences of the program, in QSettings: "eos" holds the water model's stored
// name ("WagnerPruss" ...), "backColorPlotArea" and "backColorMarginArea" colour names
// ("#rrggbb"). Reading never fails: a missing or unreadable value gives the default (the
// reference model, white).
#include <QColor>
#include <QSettings>
#include <QStringList>

namespace tavol {

class Preferences {
public:
  static constexpr const char* kEosKey = "eos";
  static constexpr const char* kPlotAreaKey = "backColorPlotArea";
  static constexpr const char* kMarginAreaKey = "backColorMarginArea";

  // The application's settings unless others are given (kept by the caller).
  explicit Preferences(QSettings* settings = nullptr);
  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  // Writes the defaults of the keys that hold nothing (white colours, then "WagnerPruss");
  // returns the notes for the program's log ("white color for back color", ...).
  QStringList setValuesByDefault();

  // The current water-model number: the stored name's number, 0 for anything else.
  int getEquationNumber() const;
  // Stores the name of a number (any number outside 1 to 6 stores "WagnerPruss").
  void setEquationNumber(int number);

  QColor color(const char* key) const;
  void setColor(const char* key, const QColor& color);

private:
  QSettings& settings() const { return *mSettings; }
  QSettings* mSettings;
  bool mOwnsSettings;
};

}  // namespace tavol
