// The metastability report through a recording log: the heading, the 28 lines of the liquid at
// 200 C and 100 bar (IAPWS-95, python3-iapws: 20.6850 cm3/mol, 15417.3856 J/mol, 41.7489
// J/(mol K), 1362.154 m/s, isothermal compressibility 8.31e-5 1/bar), their layout, and nothing
// while the log is hidden.
#include "gui/app/MetastabilityReport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PrintedDigits.h"
#include "RecordingResultsLog.h"
#include "gui/app/DocumentCore.h"
#include "gui/app/MetastabilityPanel.h"
#include "kaldux/platform/NumberFormat.h"

using namespace tavol;

namespace {

struct MetastabilityReportTest : testing::Test {
  MetastabilityReportTest()
  {
    doc.setDefaultValues();
    doc.setMetastabilityDefaults();
    doc.fields().setSelectedRow("mChoiceView", 0);
  }
  // The plain texts written, one entry each.
  std::vector<std::string> lines() const
  {
    std::vector<std::string> out;
    for (const auto& e : log.entries)
      if (e.kind == RecordingResultsLog::Entry::Text)
        out.push_back(e.text);
    return out;
  }

  DocumentCore doc{0, nullptr};
  RecordingResultsLog log;
  ScopedResultsLog registered{&log};
};

// Characters (not bytes) of a UTF-8 text before a position.
std::size_t charactersBefore(const std::string& s, std::size_t position)
{
  std::size_t n = 0;
  for (std::size_t i = 0; i < position && i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
      ++n;
  return n;
}

}  // namespace

TEST_F(MetastabilityReportTest, TheLiquidAt200CAnd100BarLineByLine)
{
  ASSERT_TRUE(calculateMetaProperties(doc, MetaSender::None).calculated);
  ASSERT_GE(log.entries.size(), 3u);
  EXPECT_EQ(log.entries.front().kind, RecordingResultsLog::Entry::RtfBlock);
  EXPECT_EQ(log.entries.front().text, "\\ul\\b Metastability properties \\ulnone\\b0 \\par\\par");
  EXPECT_EQ(log.entries.back().kind, RecordingResultsLog::Entry::Scroll);
  const std::vector<std::string> want = {
      "T        (\u00b0C)      :     200.0000 \n",
      "T        (K)       :     473.1500 \n",
      "P        (bar)     :     100.0000 \n",
      "V        (cm3/mol) :      20.6850 \n",
      "V        (cm3/g)   :       1.1482 \n",
      "rho      (g/cm3)   :       0.8709 \n\n",
      "U        (J/mol)   :   15210.5359 \n",
      "H        (J/mol)   :   15417.3856 \n",
      "A        (J/mol)   :   -4542.9336 \n",
      "G        (J/mol)   :   -4336.0839 \n",
      "U        (J/g)     :     844.3136 \n",
      "H        (J/g)     :     855.7955 \n",
      "A        (J/g)     :    -252.1713 \n",
      "G        (J/g)     :    -240.6894 \n\n",
      "S        (J/mol/K) :      41.7489 \n",
      "Cv       (J/mol/K) :      59.6771 \n",
      "Cp       (J/mol/K) :      80.1523 \n",
      "S        (J/g/K)   :       2.3174 \n",
      "Cv       (J/g/K)   :       3.3126 \n",
      "Cp       (J/g/K)   :       4.4491 \n\n",
      "c        (m/s)     :     1362.154 (sound velocity)\n",
      "J-T      (K/bar)   :     -0.00971 (Joule-Thomson coefficient)\n",
      "alpha    (K-1)     :      0.00132 (isobaric expansitivity)\n",
      "beta     (bar-1)   :     8.31e-05 (isothermal compressibility)\n",
      "delta    (m3/mol)  :     7.78e-06 (isothermal throttling coefficient)\n",
      "Z                  :       0.0526 (compressibility factor)\n",
      "fugacity (bar)     :         14.9 \n",
      "fugacity coeff.    :        0.149 \n\n",
  };
  const std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  // the value column starts at the same character on every line
  for (const std::string& line : got)
    EXPECT_EQ(charactersBefore(line, line.find(':')), 19u) << line;
  // Z = PV/(RT) of the panel's own lines (R = 8.31434 J/(mol K), that of P = Z R T/V), to
  // the printed digits
  auto value = [&got](std::size_t line) {
    return kaldux::atofC(got[line].substr(got[line].find(':') + 1));
  };
  const double T = value(1), P = value(2), V = value(3), Z = value(25);
  ASSERT_EQ(got[25].rfind("Z ", 0), 0u) << got[25];
  EXPECT_NEAR(Z, 1e5 * P * 1e-6 * V / (8.31434 * T), 5e-5 + 1e-6);
}

TEST_F(MetastabilityReportTest, TemperaturesAsTheFieldsShowThemAndAPositiveCompressibility)
{
  const struct {
    const char* what;
    double T, P;
    const char* line1;
    const char* line2;
  } cases[] = {
      {"25 C", 25, 1, "T        (\u00b0C)      :      25.0000 \n",
       "T        (K)       :     298.1500 \n"},
      {"stretched liquid", 100, -500, "T        (\u00b0C)      :     100.0000 \n",
       "T        (K)       :     373.1500 \n"},
      {"superheated liquid", 150, 1, "T        (\u00b0C)      :     150.0000 \n",
       "T        (K)       :     423.1500 \n"},
  };
  for (const auto& c : cases) {
    log.entries.clear();
    doc.fields().setValue("mMetaT", c.T);
    doc.fields().setValue("mMetaP", c.P);
    ASSERT_TRUE(calculateMetaProperties(doc, MetaSender::None).calculated) << c.what;
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 28u) << c.what;
    EXPECT_EQ(got[0], c.line1) << c.what;
    EXPECT_EQ(got[1], c.line2) << c.what;
    // beta = -(1/V) dV/dP: positive in every mechanically stable state
    const std::string& beta = got[23];
    ASSERT_EQ(beta.rfind("beta", 0), 0u) << c.what;
    EXPECT_GT(kaldux::atofC(beta.substr(beta.find(':') + 1)), 0) << c.what << ": " << beta;
  }
}

// Steam at 25 C and 0.01 bar printed "rho (g/cm3) : 0.0000": a value its four decimals cannot
// show is printed in significant digits (python3-iapws, IAPWS95(T=298.15, P=0.001): 7.27101e-6
// g/cm3).
TEST_F(MetastabilityReportTest, ASteamDensityInSignificantDigits)
{
  doc.fields().setChoice("mMetaPhase", 0);  // the vapour
  doc.fields().setValue("mMetaT", 25);
  doc.fields().setValue("mMetaP", 0.01);
  ASSERT_TRUE(calculateMetaProperties(doc, MetaSender::None).calculated);
  const std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), 28u);
  const std::string& rho = got[5];
  ASSERT_EQ(rho.rfind("rho      (g/cm3)   : ", 0), 0u) << rho;
  EXPECT_NEAR(kaldux::atofC(rho.substr(rho.find(':') + 1)), 7.27101e-6, 1e-10) << rho;
  EXPECT_EQ(got[2], "P        (bar)     :       0.0100 \n");
}

TEST_F(MetastabilityReportTest, NothingIsWrittenWhileTheLogIsHiddenOrWithoutALog)
{
  log.visible = false;
  ASSERT_TRUE(calculateMetaProperties(doc, MetaSender::None).calculated);
  EXPECT_TRUE(log.entries.empty());
  writeMetastabilityReport(nullptr, doc.fields(), *doc.fluid());  // no log: nothing
  log.visible = true;
  writeMetastabilityReport(&log, doc.fields(), *doc.fluid());
  EXPECT_EQ(lines().size(), 28u);
}

// Next to the critical point (T and V given) Cp, alpha and beta hold the digits dP/dV's
// rounding leaves them, each correctly rounded as the fields show Cp: every digit written
// agrees with IAPWS-95 in 50 digits (mpmath 1.3.0; J/(mol K), J/(g K), 1/K, 1/bar).
TEST_F(MetastabilityReportTest, NextToTheCriticalPointEveryDigitWrittenIsTrue)
{
  const struct {
    double celsius, V;  // cm3/mol
    double cp, cpPerGram, alpha, beta;
  } cases[] = {
      {373.9461, 55.948, 264640843.72016747198, 14689808.873238381576, 27346.067143908920216,
       10230.259171678153288},
      {373.95, 55.948, 6598478.6631894578177, 366271.46835614423375, 681.83292726040005154,
       255.08078714279280192},
      {373.94601, 55.948, 2646902652.6673763046, 146925521.87774149708, 273511.55431718457323,
       102321.46287214293375},
  };
  doc.fields().setSelectedRow("mChoiceView", 4);  // V and T
  for (const auto& c : cases) {
    SCOPED_TRACE(c.celsius);
    log.entries.clear();
    doc.fields().setValue("mMetaT", c.celsius);
    doc.fields().setValue("mMetaV", c.V);
    ASSERT_TRUE(calculateMetaProperties(doc, MetaSender::None).calculated);
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 28u);
    const struct {
      std::size_t line;
      const char* name;
      double value;
    } values[] = {{16, "Cp       (J/mol/K)", c.cp},
                  {19, "Cp       (J/g/K)", c.cpPerGram},
                  {22, "alpha", c.alpha},
                  {23, "beta", c.beta}};
    for (const auto& v : values) {
      const std::string& line = got[v.line];
      ASSERT_EQ(line.rfind(v.name, 0), 0u) << line;
      std::string token = line.substr(line.find(':') + 1);
      token = token.substr(token.find_first_not_of(' '));
      token = token.substr(0, token.find(' '));
      EXPECT_NEAR(kaldux::atofC(token), v.value, 0.5 * lastDigitUnit(token) * (1 + 1e-9))
          << line;
      EXPECT_GE(significantDigits(token), 3) << line;
    }
  }
}

// States at T and P next to the critical point: the volume solved from P carries P's rounding
// over dP/dV into Cp, alpha and beta (Cp true to 1.6e-9 and 3.8e-9, not to dP/dV's own 4e-11
// and 5e-11): the report's Cp lines and Cv per mole show what the fields show, every digit true
// (IAPWS-95 to 40 digits, mpmath: Cp 78784.92258493 and 225951.1651093 J/(mol K)).
TEST_F(MetastabilityReportTest, StatesAtTAndPNextToTcReportTheFieldsDigits)
{
  const struct {
    double celsius, P;  // bar
    int cell;
    double cp;  // J/(mol K)
  } cases[] = {{373.94, 220.63, 1, 78784.92258493}, {373.945, 220.635, 0, 225951.1651093}};
  PanelFields& f = doc.fields();
  f.setSelectedRow("mChoiceView", 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.celsius);
    log.entries.clear();
    f.setValue("mMetaT", c.celsius);
    f.setValue("mMetaP", c.P);
    f.setChoice("mMetaPhase", c.cell);
    ASSERT_TRUE(calculateMetaProperties(doc, MetaSender::None).calculated);
    const std::vector<std::string> got = lines();
    ASSERT_EQ(got.size(), 28u);
    const struct {
      std::size_t line;
      const char* name;
      const char* field;
    } values[] = {{15, "Cv       (J/mol/K)", "mMetaCv"},
                  {16, "Cp       (J/mol/K)", "mMetaCp"},
                  {19, "Cp       (J/g/K)", "mMetaCps"}};
    for (const auto& v : values) {
      const std::string& line = got[v.line];
      ASSERT_EQ(line.rfind(v.name, 0), 0u) << line;
      std::string token = line.substr(line.find(':') + 1);
      token = token.substr(token.find_first_not_of(' '));
      token = token.substr(0, token.find(' '));
      EXPECT_EQ(token, f.text(v.field)) << line;
    }
    const std::string& cp = got[16];
    std::string token = cp.substr(cp.find(':') + 1);
    token = token.substr(token.find_first_not_of(' '));
    token = token.substr(0, token.find(' '));
    EXPECT_NEAR(kaldux::atofC(token), c.cp, 0.5 * lastDigitUnit(token) * (1 + 1e-9)) << cp;
  }
}
