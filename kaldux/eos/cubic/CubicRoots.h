#pragma once
// The compressibility roots of a cubic equation of state that a phase can take: the real roots
// of Z^3 + k2 Z^2 + k1 Z + k0 = 0 above the reduced covolume, and the choice among them by the
// phase kind.

namespace kaldux {

struct AdmissibleRoots {
  int count = 0;  // 0 to 3
  double z[3] = {0, 0, 0};
};

// The real roots above lower, in the order degree3 gives them.
AdmissibleRoots rootsAbove(double k0, double k1, double k2, double lower);

// One root: that one, whatever the kind. Several: the largest for a vapour (kind 1), the
// smallest for a liquid (kind 2). False for no root, or several and another kind.
bool chooseRoot(const AdmissibleRoots& roots, int kind, double& z);

}  // namespace kaldux
