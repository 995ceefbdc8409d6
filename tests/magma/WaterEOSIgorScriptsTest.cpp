// IGOR scripts of the water-magma cycles and diagrams against golden files (the working
// directory, in IGOR's colon form, stands as @DIR@ in them), with the launcher that loads each,
// and the refusal of a working directory that would break the quoted commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "fluid/CurveFiles.h"
#include "kaldux/magma/WaterMagmaCalculationResult.h"
#include "kaldux/numeric/Util.h"
#include "kaldux/platform/AtomicFile.h"
#include "kaldux/water/WagnerPruss.h"

using namespace kaldux;

namespace {

using curvefiles::readFile;

// A golden file with the directory string put in.
std::string golden(const std::string& name)
{
  std::string text =
      readFile((std::filesystem::path(TAVOL_TEST_DATA) / "water-magma-scripts" / name).string());
  const std::string dir = getMacIgorDir();
  for (size_t at; (at = text.find("@DIR@")) != std::string::npos;)
    text.replace(at, 5, dir);
  return text;
}

// A cycle of half its mass of magma at 1200 C: 20 C at the surface, a peak at 600 C and 500 bar
// with 2000 J/g taken up, 500 J/g of reversible work, a crossing at 300 C and 85.88 bar.
WaterMagmaCalculationResult fixtureCycle()
{
  WaterMagmaCalculationResult r{};
  r.waterMass = 0.5;
  r.Tm = 1473.15;
  r.t1 = 293.15;
  r.t3 = 873.15;
  r.p3 = 500;
  r.u3 = 2000 * 1000 * 0.018015268;  // 2000 J/g
  r.t4 = 573.15;
  r.p4 = 85.88;
  r.q = 2000;
  r.w = -500;
  return r;
}

// Every data file a script may load, put in place in the working directory as the command's
// curves are: the mark taken before them.
unsigned long placeData()
{
  const unsigned long mark = AtomicFile::placements();
  for (const char* name : {"isoc0", "isop0", "isos1", "isoh3", "isoss2", "recharge", "wm0", "wmA",
                           "satu0", "spino1", "spino2"})
    EXPECT_TRUE(AtomicFile::writeWhole(name, "IGOR\n", 5)) << name;
  return mark;
}

}  // namespace

TEST(WaterEOSIgorScripts, CycleScriptsAgainstGoldenFiles)
{
  struct Case {
    const char* what;
    bool isobaric;
    char biphasic, pyroclast, recharge, fractionation;
    const char* file;
  } cases[] = {
      {"isochoric, single phase: two loads, two curves a graph", false, 0, 0, 0, 0,
       "isochoric-two-loads.itx"},
      {"isochoric with every part and the recharge block", false, 1, 1, 1, 0,
       "isochoric-every-part.itx"},
      {"isobaric of a fractionated chain: no recharge block", true, 1, 1, 0, 1,
       "isobaric-fractionated.itx"},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const unsigned long data = placeData();
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = fixtureCycle();
    r.biphasicDecompression = c.biphasic;
    r.hasIsothermal = c.pyroclast;
    r.recharge = c.recharge;
    r.fractionation = c.fractionation;
    if (c.isobaric) {
      r.fl4 = 0;  // a vapour peak
      r.isobaricType = 3;
      r.p3 = 137.94;
      w.writeIgorScriptForWaterMagmaCycle1(r, data);
    } else {
      w.writeIgorScriptForWaterMagmaCycle(r, data);
    }
    EXPECT_EQ(readFile(dir.file("igor0.itx")), golden(c.file)) << c.what;
    EXPECT_EQ(readFile(dir.file("igor00.itx")), golden("launcher-igor0.itx")) << c.what;
  }
}

TEST(WaterEOSIgorScripts, IsobaricTagsByOutcome)
{
  // the tags of the heating path and of the expansion follow the outcome of the heating
  struct Case {
    const char* what;
    double fl4;
    char type, biphasic;
    const char* present;
    const char* absent;
  } cases[] = {
      {"metastable liquid boiling on the way", -2, 1, 1,
       "x tag/C/N=text1/A=LC/X=5/Y=0/S=3 p0,2,\"3\"\n"
       "x tag/C/N=text2/A=LC/X=5/Y=0/S=3 p0,3,\"4\"\n"
       "x tag/C/N=text3/A=MB/X=0/Y=8/S=3 p2,numpnts(p2),\"5\"\n",
       "\"Sp\""},
      {"two-phase at the flash point", 0.5, 2, 1,
       "x tag/C/N=text6/A=LC/X=5/Y=0/S=3 p0,2,\"Sp\"\n"
       "x p2 =  (t2[p]>873.150000) ? nan : p2[p] ;\n"
       "x tag/C/N=text2/A=MB/X=0/Y=10/S=3 p2,0,\"4\"\n",
       "text10"},
      {"vapour above 221 bar, superheated at the surface", 0, 4, 0,
       "x tag/C/N=text5/A=MB/X=0/Y=10/S=3 p0,1,\"2\"\n"
       "x tag/C/N=text8/A=LC/X=5/Y=0/S=3 p0,numpnts(p0),\"3\"\n"
       "x tag/C/N=text2/A=MB/X=0/Y=10/S=3 p1,numpnts(p1),\"5\"\n"
       "x modify grid(top)=1, grid(left)=1\n",
       "\"Sp\""},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const unsigned long data = placeData();
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = fixtureCycle();
    r.fl4 = c.fl4;
    r.isobaricType = c.type;
    r.biphasicDecompression = c.biphasic;
    r.recharge = 1;
    w.writeIgorScriptForWaterMagmaCycle1(r, data);
    const std::string script = readFile(dir.file("igor0.itx"));
    EXPECT_NE(script.find(c.present), std::string::npos) << c.what << "\n" << script;
    EXPECT_EQ(script.find(c.absent), std::string::npos) << c.what;
    // the isobaric recharge block repeats the ticks of the cycle axis
    const std::string ticks = "x ModifyGraph manTick(bottom)={0,1,0,1},manMinor(bottom)={0,50}\n";
    const size_t first = script.find(ticks);
    ASSERT_NE(first, std::string::npos) << c.what;
    EXPECT_NE(script.find(ticks, first + 1), std::string::npos) << c.what;
    EXPECT_EQ(script.substr(script.size() - 21), "x TileWindows/O=1/C;\n") << c.what;
  }
}

TEST(WaterEOSIgorScripts, DiagramScriptsAgainstGoldenFiles)
{
  struct Case {
    char pyroclast, recharge;
    const char* suffix;
    const char* file;
  } cases[] = {
      {0, 0, "0", "diagram-suffix-0.itx"},
      {1, 1, "A", "diagram-pyroclast-suffix-A.itx"},
  };
  for (const Case& c : cases) {
    TempDir dir(true);
    const unsigned long data = placeData();
    WagnerPruss w(kLiquid);
    w.writeIgorScriptForWaterMagmaDiagram(c.pyroclast, c.recharge, c.suffix, data);
    EXPECT_EQ(readFile(dir.file("igor1.itx")), golden(c.file)) << c.file;
    EXPECT_EQ(readFile(dir.file("igor00.itx")), golden("launcher-igor1.itx")) << c.file;
  }
  // recharge alone names the chain in the legends
  TempDir dir(true);
  const unsigned long data = placeData();
  WagnerPruss w(kLiquid);
  w.writeIgorScriptForWaterMagmaDiagram(0, 1, "0", data);
  const std::string script = readFile(dir.file("igor1.itx"));
  EXPECT_NE(script.find("x Legend/C/N=text0/J/A=RT/X=5/Y=5 \"\\\\s(emb0) Irreversible "
                        "adiabatic\\r\\\\s(emd0) Irreversible, with water recharge\" \n"),
            std::string::npos);
  EXPECT_NE(script.find("\\\\s(emc0) Reversible, with water recharge\" \n"), std::string::npos);
}

TEST(WaterEOSIgorScripts, PhaseDiagramScripts)
{
  TempDir dir(true);
  const unsigned long data = placeData();
  WagnerPruss w(kLiquid);
  // the spinodals appended to the graph on top: no path, no launcher
  w.writeIgorScriptForPhaseDiagram(2, 1, 0, data);
  EXPECT_EQ(readFile(dir.file("igor2.itx")), golden("phase-spinodals-appended.itx"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("igor00.itx")));
  // the saturation curve in a new graph, with its launcher
  w.writeIgorScriptForPhaseDiagram(1, 1, 1, data);
  EXPECT_EQ(readFile(dir.file("igor2.itx")), golden("phase-saturation-new-graph.itx"));
  EXPECT_EQ(readFile(dir.file("igor00.itx")),
            "IGOR\nx Execute/P \"NEWEXPERIMENT \" \nx Execute/P \"LOADFILE " + getMacIgorDir() +
                "igor2.itx\" \n");
  // loads without drawing, and a type that loads nothing
  w.writeIgorScriptForPhaseDiagram(2, 0, 0, data);
  EXPECT_EQ(readFile(dir.file("igor2.itx")),
            "IGOR\nx loadwave/p=p7/t/o \"spino1\" \nx loadwave/p=p7/t/o \"spino2\" \n");
  w.writeIgorScriptForPhaseDiagram(3, 1, 0, data);
  EXPECT_EQ(readFile(dir.file("igor2.itx")), "IGOR\n");
}

TEST(WaterEOSIgorScripts, NoScriptInADirectoryThatBreaksTheQuotes)
{
  for (const char* name : {"a\"b", "a\\b", "a\tb"}) {
    TempDir dir;
    const std::filesystem::path odd = dir.path() / name;
    std::filesystem::create_directories(odd);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(odd);
    WagnerPruss w(kLiquid);
    WaterMagmaCalculationResult r = fixtureCycle();
    testing::internal::CaptureStderr();
    const unsigned long data = placeData();
    w.writeIgorScriptForWaterMagmaCycle(r, data);
    w.writeIgorScriptForWaterMagmaCycle1(r, data);
    w.writeIgorScriptForWaterMagmaDiagram(0, 0, "0", data);
    w.writeIgorScriptForPhaseDiagram(1, 1, 1, data);
    const std::string err = testing::internal::GetCapturedStderr();
    const bool empty = listing(odd).size() == 11;  // the data alone
    std::filesystem::current_path(previous);
    EXPECT_TRUE(empty) << name;
    EXPECT_NE(err.find("no IGOR script is written"), std::string::npos) << name;
  }
}

// A script is written only over data this command wrote: without them (an earlier run's, or
// none), or with one of them missing, it is not written, an earlier script stays, and the file
// missing is said. Before, the script was written whatever became of its data, and an
// interactive session opened it.
TEST(WaterEOSIgorScripts, NoScriptWithoutItsData)
{
  TempDir dir(true);
  WagnerPruss w(kLiquid);
  WaterMagmaCalculationResult r = fixtureCycle();
  r.recharge = 1;
  const std::string earlier = "IGOR\nx an earlier script\n";
  for (const char* script : {"igor0.itx", "igor1.itx", "igor2.itx", "igor00.itx"})
    std::ofstream(dir.file(script)) << earlier;
  struct Case {
    const char* what;
    const char* missing;  // a data file not written since the mark
    const char* script;
    std::function<void(unsigned long)> write;
  } cases[] = {
      {"isochoric cycle", "isoc0", "igor0.itx",
       [&](unsigned long m) { w.writeIgorScriptForWaterMagmaCycle(r, m); }},
      {"isochoric cycle of a failed chain", "recharge", "igor0.itx",
       [&](unsigned long m) { w.writeIgorScriptForWaterMagmaCycle(r, m); }},
      {"isobaric cycle", "isop0", "igor0.itx",
       [&](unsigned long m) { w.writeIgorScriptForWaterMagmaCycle1(r, m); }},
      {"energy diagram", "wmA", "igor1.itx",
       [&](unsigned long m) { w.writeIgorScriptForWaterMagmaDiagram(0, 0, "A", m); }},
      {"saturation curve", "satu0", "igor2.itx",
       [&](unsigned long m) { w.writeIgorScriptForPhaseDiagram(1, 1, 1, m); }},
      {"spinodals", "spino2", "igor2.itx",
       [&](unsigned long m) { w.writeIgorScriptForPhaseDiagram(2, 1, 0, m); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    placeData();  // an earlier run's data
    const unsigned long mark = placeData();
    std::filesystem::remove(c.missing);  // the one this command could not write
    testing::internal::CaptureStderr();
    const unsigned long failures = AtomicFile::failures();
    c.write(mark);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(AtomicFile::failures(), failures + 1);
    EXPECT_NE(err.find(std::string(c.script) + " is not written: its data file " + c.missing +
                       " was not written."),
              std::string::npos)
        << err;
    EXPECT_EQ(readFile(dir.file(c.script)), earlier);
    EXPECT_EQ(readFile(dir.file("igor00.itx")), earlier);
    // an earlier run's data alone
    testing::internal::CaptureStderr();
    c.write(AtomicFile::placements());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(dir.file(c.script)), earlier);
  }
}
