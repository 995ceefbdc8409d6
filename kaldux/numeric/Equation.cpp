#include "kaldux/numeric/Equation.h"

#include <cstdio>
#include <string>

#include "kaldux/platform/Console.h"
#include "kaldux/platform/NumberFormat.h"

namespace kaldux {

void Equation::_askCalculate(char const* prompt, void (Equation::*member)(double))
{
  std::string word;
  for (;;) {
    std::printf("%s", prompt ? prompt : "");
    std::fflush(stdout);
    double x = 0;
    // a word that is no number to its last character ("1,5") ends the questions, as 0 does
    if (!readConsoleToken(word) || !parseNumber(word, x) || x == 0)
      return;
    (this->*member)(x);
  }
}

}  // namespace kaldux
