#pragma once
// The energy-versus-mass diagram file "wm" + suffix: IGOR text waves of one row a mass ratio,
// every column "%12f". With the pyroclast-heated case, recharge or fractionation thirteen waves
// (m, q, T3, T4, then the works per gram of magma and of water: ema, ewa reversible, emb, ewb
// irreversible, emc, ewc, emd, ewd of the pyroclast-heated case or of the chain, and qc), else
// the first eight.
#include <cstdio>

namespace kaldux {

struct WaterMagmaCalculationInfo;
struct WaterMagmaCalculationResult;

// Creates the file in the working directory with its header; null (said on stderr) when the
// suffix is refused or the file cannot be opened. The caller closes it after writing "END".
std::FILE* produceHeaderIgorFileForWaterMagmaDiagram(WaterMagmaCalculationInfo& info);
// One row in the layout that the inputs select.
void writeDataIgorFileForWaterMagmaDiagram(std::FILE* file, WaterMagmaCalculationInfo& info,
                                           WaterMagmaCalculationResult& r);

}  // namespace kaldux
