// The saturation report in the results log: only while it is visible, its layout, and the
// mixture's works weighted by the mixture's initial steam share.
#include "gui/app/SaturationReport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "RecordingResultsLog.h"
#include "gui/app/PanelFields.h"
#include "kaldux/platform/NumberFormat.h"

using namespace tavol;

namespace {

constexpr double kM = 0.018015268;

kaldux::WaterSaturationResult sampleRecord()
{
  kaldux::WaterSaturationResult r{};
  r.vl = 20.8;
  r.vv = 2290.4;
  r.hl = 15354.0;
  r.hv = 50300.0;
  r.frevliq = 17.0;
  r.firrliq = 19.2;
  r.wrevliq = 78.7;
  r.wirrliq = 32.5;
  r.flowliq = 51.7;
  r.frevgas = 84.7;
  r.firrgas = 97.0;
  r.wrevgas = 408.8;
  r.wirrgas = 151.6;
  r.flowgas = 463.2;
  r.vlex = 1.88e-5;
  r.vvex = 0.0305;
  r.jtl = -2.2e-7;
  r.fugacity = 1.5e6;
  return r;
}

PanelFields shownFields(const char* x0)
{
  PanelFields f;
  f.setText("mTsat", "200");
  f.setText("mTsatK", "473.15");
  f.setText("mPsat", "15.5493");
  f.setText("mPex", "1");
  f.setText("mFv0", x0);
  return f;
}

std::vector<std::string> lines(const RecordingResultsLog& log)
{
  std::vector<std::string> out;
  for (const auto& e : log.entries)
    if (e.kind == RecordingResultsLog::Entry::Text)
      out.push_back(e.text);
  return out;
}

bool has(const std::vector<std::string>& all, const std::string& line)
{
  return std::find(all.begin(), all.end(), line) != all.end();
}

}  // namespace

TEST(SaturationReport, HiddenLogGetsNothing)
{
  RecordingResultsLog log;
  log.visible = false;
  writeSaturationReport(&log, sampleRecord(), shownFields("50"), kM);
  EXPECT_TRUE(log.entries.empty());
  writeSaturationReport(nullptr, sampleRecord(), shownFields("50"), kM);  // no log at all
}

TEST(SaturationReport, LayoutHeadingsAndKeyLines)
{
  RecordingResultsLog log;
  writeSaturationReport(&log, sampleRecord(), shownFields("50"), kM);
  // 11 headings, 89 value lines (one of them empty), then the scroll
  ASSERT_EQ(log.entries.size(), 101u);
  EXPECT_EQ(log.entries.front().text, "\\ul\\b Saturation properties \\ulnone\\b0 \\par\\par");
  EXPECT_EQ(log.entries.back().kind, RecordingResultsLog::Entry::Scroll);
  EXPECT_EQ(log.entries[log.entries.size() - 2].text, "\n");
  const std::vector<std::string> all = lines(log);
  for (const char* line : {
           "T (\u00b0C)  : 200.000\n",
           "T (K)   : 473.150\n",
           "P (bar) : 15.5493\n\n",
           "V     (cm3/mol) :       20.800\n",
           "J-T   (K/bar)   :       -0.022 (Joule-Thomson coefficient)\n",
           "Vaporization enthalpy (J/mol) :    34946.000\n",
           "Fugacity              (bar)   :       15.000\n",
           "\tExternal pressure (bar)   :       1.0000\n\n",
           "\tFinal mass liquid %          :       83.000\n",
           "\tExpansion work         (J/g) :       78.700\n",
           "\tFlow work              (J/g) :      463.200\n",
           "\tInitial mass steam  %        :       50.000\n",
       })
    EXPECT_TRUE(has(all, line)) << line;
  // per gram: J/mol divided by 18.015268 g/mol
  EXPECT_TRUE(has(all, "Vaporization enthalpy (J/g)   :     1939.799\n"));
}

TEST(SaturationReport, MixtureWorksUseTheInitialSteamShare)
{
  const kaldux::WaterSaturationResult r = sampleRecord();
  for (const char* x0 : {"0", "100", "30"}) {
    RecordingResultsLog log;
    writeSaturationReport(&log, r, shownFields(x0), kM);
    const std::vector<std::string> all = lines(log);
    const double x = kaldux::atofC(x0) / 100;
    // the last three works are the mixture's: reversible, flow, irreversible
    std::vector<std::string> works;
    for (const std::string& l : all)
      if (l.find("work ") != std::string::npos)
        works.push_back(l);
    ASSERT_EQ(works.size(), 9u);
    // the report's numbers are in the "C" format whatever the locale
    auto value = [](const std::string& l) { return kaldux::atofC(l.substr(l.find(':') + 1)); };
    EXPECT_NEAR(value(works[6]), x * r.wrevgas + (1 - x) * r.wrevliq, 1e-3) << x0;
    EXPECT_NEAR(value(works[7]), x * r.flowgas + (1 - x) * r.flowliq, 1e-3) << x0;
    EXPECT_NEAR(value(works[8]), x * r.wirrgas + (1 - x) * r.wirrliq, 1e-3) << x0;
  }
}

// At water's triple point (python3-iapws, IAPWS95(T=273.16, x=0.5): 611.654771 Pa, saturated
// steam 0.0048545757 kg/m3) the pressure printed 0.0061 bar and the steam's density 0.000
// g/cm3: values the decimals cannot show are printed in significant digits.
TEST(SaturationReport, SmallValuesInSignificantDigits)
{
  kaldux::WaterSaturationResult r = sampleRecord();
  r.rhov = 4.8545757e-6;  // g/cm3
  PanelFields f = shownFields("0");
  f.setText("mTsat", "0.01");
  f.setText("mTsatK", "273.16");
  f.setText("mPsat", "0.00611654771");
  f.setText("mPex", "0.00611655");
  RecordingResultsLog log;
  writeSaturationReport(&log, r, f, kM);
  const std::vector<std::string> all = lines(log);
  for (const char* line : {
           "P (bar) : 0.00611655\n\n",
           "rho   (g/cm3)   :  4.85458e-06\n",
           "\tExternal pressure (bar)   :   0.00611655\n\n",
       })
    EXPECT_TRUE(has(all, line)) << line;
}
