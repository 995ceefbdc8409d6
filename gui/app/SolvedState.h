#pragma once
// The state a panel solves at a temperature and a pressure on the document's model object. The
// model's start volumes are left by whatever calculation ran before, and a volume solve can
// report success on a point that is not the state asked for; a panel shows such a state as no
// state.
namespace kaldux {
class WaterEOS;
}

namespace tavol {

// After a volume solve and the state functions at the model's T and P (bar): true when the
// model holds a sound state (the solve succeeded, the state has that pressure, is mechanically
// stable and its volume and energies are numbers). Otherwise, for the liquid kind, the volume is
// solved once more from the saturated liquid's volume at T (1.8e-5 m3/mol at or above the
// critical temperature), with the state functions, and that state is judged alike.
bool ensureSoundState(kaldux::WaterEOS& w, double Pbar);

}  // namespace tavol
