// fluid-commands [--model NAME] WORD...: runs the fluid command interpreter on a water model, the
// words as its command list ("TP 300 1" prints the state at 300 K and 1 bar; "sat A" writes the
// saturation curve into "satuA"). NAME is a model's name as the preferences store it
// (WagnerPruss, the reference model, by default; AnderkoPitzer, Hill, SaulWagner,
// HaarGallagherKell, Keenan, Duan), or a short name of the library's model lookup for the
// salt-water-gas model ("hn" H2O-NaCl, "hnc" H2O-NaCl-CH4, "hk" H2O-KCl, "NaCl", "KCl"), whose
// equilibria start from the tables installed with the program. Values missing at the end of
// the list are asked for on the standard input; files are written in the working directory.
// Exit status 2 for a wrong command line or an unknown model name, 1 when a command failed, was
// refused or was not recognised (each says why), 0 when every command was carried out.
#include <cstdio>
#include <memory>
#include <string>

#include "gui/app/WaterModels.h"
#include "kaldux/fluid/FluidPhase.h"
#include "kaldux/platform/PreparedTemporaries.h"
#include "kaldux/platform/StandardOutput.h"

namespace {

void usage()
{
  std::fprintf(stderr, "usage: fluid-commands [--model NAME] WORD...\n");
}

}  // namespace

static int run(int argc, char** argv)
{
  // a file over the size limit (ulimit -f) fails its write with a message, the old file kept;
  // a run stopped by a signal leaves no temporary file
  kaldux::installProgramSignalHandlers();
  int first = 1;
  std::string model = tavol::waterModelStoredName(tavol::kReferenceWaterModel);
  if (argc > 1 && std::string(argv[1]) == "--model") {
    if (argc < 3) {
      usage();
      return 2;
    }
    model = argv[2];
    first = 3;
  }
  if (first >= argc) {
    usage();
    return 2;
  }
  const int number = tavol::waterModelNumberOfName(model);
  if (model != tavol::waterModelStoredName(number)) {
    const std::unique_ptr<kaldux::FluidPhase> fluid(kaldux::FluidPhase::getEOS(model.c_str()));
    if (fluid) {
      fluid->doCommand(argc - first, argv + first);
      return fluid->errorflag != 0 ? 1 : 0;
    }
    std::fprintf(stderr, "fluid-commands: no water model named \"%s\"; the models are",
                 model.c_str());
    for (const tavol::WaterModelInfo& m : tavol::waterModels())
      std::fprintf(stderr, " %s", m.storedName);
    std::fprintf(stderr, ", and the salt-water-gas fluids hn, hnc, hk, NaCl and KCl\n");
    return 2;
  }
  const auto water = tavol::createWaterModel(number);
  if (!water) {
    std::fprintf(stderr, "fluid-commands: the model %s is not part of this version\n",
                 model.c_str());
    return 2;
  }
  water->doCommand(argc - first, argv + first);
  return water->errorflag != 0 ? 1 : 0;
}

int main(int argc, char** argv)
{
  // a report lost to a full disk or a closed standard output fails the run with its reason
  kaldux::holdStandardStreams();
  return kaldux::finishStandardOutput("fluid-commands", run(argc, argv));
}
