#pragma once
// The path files of a water-magma cycle that stand for a part of the path the cycle does not
// take: one line of NaN under the wave names its IGOR script loads, so that the script never
// loads what an earlier run left under the name.
#include <cstdio>
#include <string>

#include "kaldux/platform/FileName.h"

namespace kaldux {

class FluidPhase;

inline constexpr const char* kNoMonophasicExpansion =
    "IGOR\nWAVES p1 t1\nBEGIN\n nan nan \n END\n";
inline constexpr const char* kNoBiphasicExpansion = "IGOR\nWAVES p2 t2\nBEGIN\n nan nan \n END\n";
inline constexpr const char* kNoPyroclastHeatedExpansion =
    "IGOR\nWAVES p3 t3\nBEGIN\n nan nan \n END\n";

// Writes text into prefix + suffix in the working directory; a file that cannot be written is
// said on stderr and the calculation goes on without it.
inline void writePathFile(const char* prefix, const char* suffix, const char* text)
{
  std::string name;
  std::FILE* file = openFileWithSuffix(prefix, suffix, "wt", name);
  if (!file)
    return;
  std::fputs(text, file);
  closeWrittenFile(file, name);
}

// The two-phase part of the isentrope of entropy s (J/(mol K)) from the model's critical point
// down to tEx (K), into "isoss2"; a part without a row is said on stderr with why.
void writeTwoPhaseIsentrope(FluidPhase& water, double s, double tEx);

}  // namespace kaldux
