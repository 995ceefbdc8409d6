// water-magma [command [words ...]]: the water-magma command interpreter on the reference water
// model (Wagner and Pruss, IAPWS-95). Without a command it prints the menu; "pv", "pp" and "pw"
// run one water-magma cycle (heated at constant volume, at constant pressure, or by the Wohletz
// artifice) with its report, IGOR files and script; "ev", "ep" and "ew" build the energy-versus-
// mass diagram; "TP", "TV", "psat", "tsat", "exsol", "heat", "satu", "spino" and "a" as the menu
// says. Key-value words set the inputs of a cycle ("T1 25 Tm 1100 recharge max 5"); the word
// "interactive" asks for the inputs not given. Files are written in the working directory; the
// IGOR scripts are opened only in an interactive session (KALDUX_INTERACTIVE=1 on a terminal).
// Exit status 0 when the command succeeded, 1 when it failed or refused its inputs (the reason
// on stderr), 2 for a word that is no command.
#include "kaldux/platform/PreparedTemporaries.h"
#include "kaldux/platform/ResultsLog.h"
#include "kaldux/platform/StandardOutput.h"
#include "kaldux/water/WagnerPruss.h"

static int run(int argc, char** argv)
{
  // a file over the size limit (ulimit -f) fails its write with a message, the old file kept;
  // a run stopped by a signal leaves no temporary file
  kaldux::installProgramSignalHandlers();
  kaldux::PlainTextResultsLog log(stdout);
  kaldux::setResultsLog(&log);
  int status;
  {
    kaldux::WagnerPruss water(kaldux::kLiquid);
    status = water.doWaterMagmaCommand(argc, argv);
  }
  kaldux::setResultsLog(nullptr);
  return status;
}

int main(int argc, char** argv)
{
  // a report lost to a full disk or a closed standard output fails the run with its reason
  kaldux::holdStandardStreams();
  return kaldux::finishStandardOutput("water-magma", run(argc, argv));
}
