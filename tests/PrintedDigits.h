#pragma once
// Every printed digit of a report against a reference value: a number the report prints lies
// within half a unit of its last digit of the value it stands for.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>

#include "kaldux/platform/NumberFormat.h"

// The unit of the last digit a number was printed with: "967.386237" 1e-6, "2.49431e+06" 10.
inline double lastDigitUnit(const std::string& token)
{
  const std::size_t e = token.find_first_of("eE");
  const std::string mantissa = token.substr(0, e);
  const std::size_t point = mantissa.find('.');
  const int decimals =
      point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::stoi(token.substr(e + 1));
  return std::pow(10.0, exponent - decimals);
}

// The significant digits a number was printed with: "2.73577e+06" 6, "0.0120" 3.
inline int significantDigits(const std::string& token)
{
  const std::string mantissa = token.substr(0, token.find_first_of("eE"));
  int digits = 0;
  for (char c : mantissa)
    if (c >= '0' && c <= '9' && (digits > 0 || c != '0'))
      ++digits;
  return digits;
}

// The number `pattern` captures in `report` (named `label` in a failure) is `expected` rounded.
inline void expectPrintedDigits(const std::string& report, const char* label,
                                const std::string& pattern, double expected)
{
  std::smatch m;
  ASSERT_TRUE(std::regex_search(report, m, std::regex(pattern))) << label << "\n" << report;
  const std::string token = m[1];
  EXPECT_NEAR(kaldux::atofC(token), expected, 0.5 * lastDigitUnit(token) * (1 + 1e-6))
      << label << " printed " << token;
}

// The state report's P, V, rho, h, s and fugacity coefficient against IAPWS-95 (P bar, V m3/mol,
// rho kg/m3, h kJ/kg, s J/(kg K)).
struct ReportedState {
  double P, V, rho, h, s, phi;
};
inline void expectStateReport(const std::string& report, const ReportedState& ref)
{
  expectPrintedDigits(report, "P", R"(\*\* P\s+(\S+) bar)", ref.P);
  expectPrintedDigits(report, "V", R"(-> V\s+(\S+) m3/mol)", ref.V);
  expectPrintedDigits(report, "V cm3", R"(m3/mol\s+(\S+) cm3/mol)", 1e6 * ref.V);
  expectPrintedDigits(report, "rho", R"(-> rho\s+(\S+) kg/m3)", ref.rho);
  expectPrintedDigits(report, "h", R"(->\s+h\s+(\S+) kJ/kg)", ref.h);
  expectPrintedDigits(report, "s", R"(->\s+s\s+(\S+) J/kg/K)", ref.s);
  expectPrintedDigits(report, "fugcoef", R"(fugcoef\[0\]\s+(\S+))", ref.phi);
}
