#pragma once
// The German locale of a user's desktop while alive: the C library's categories, numbers among
// them (decimal comma), and Qt's default locale, de_DE.UTF-8 as Debian installs it. active()
// says whether the machine has it; a test that needs it asserts so rather than running in the
// "C" locale unawares.
#include <QLocale>
#include <gtest/gtest.h>
#include <clocale>
#include <cstring>
#include <string>

class GermanLocale {
public:
  GermanLocale() : previous_(std::setlocale(LC_ALL, nullptr)), previousQt_(QLocale())
  {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"})
      if (std::setlocale(LC_ALL, name)) {
        active_ = std::strcmp(std::localeconv()->decimal_point, ",") == 0;
        break;
      }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~GermanLocale()
  {
    std::setlocale(LC_ALL, previous_.c_str());
    QLocale::setDefault(previousQt_);
  }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;

  // The C library writes numbers with a decimal comma now.
  bool active() const { return active_; }

private:
  std::string previous_;
  QLocale previousQt_;
  bool active_ = false;
};

// check(german) in the locale the test runs in ("C"), then in the German one, which must be
// installed.
template <class Check>
void inCAndGermanLocales(Check check)
{
  check(false);
  GermanLocale locale;
  ASSERT_TRUE(locale.active()) << "de_DE.UTF-8 is not installed";
  check(true);
}
