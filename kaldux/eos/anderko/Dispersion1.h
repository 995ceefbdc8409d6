#pragma once
// Dispersion1: the dispersion (perturbation) term of the Anderko-Pitzer models of a pure
// fluid, a quartic polynomial in 1/V with coefficients C1..C4 that are functions of T:
//
//   A = -(1/(R T)) (C1/V + C2/(4V^2) + C3/(16V^3) + C4/(64V^4)),  R = 8.31434 J/(mol K)
//
// The graph reads T and V through two variable nodes ("T_", "V_"), so the term writes no
// leaves. The base builds the fixed part; a subclass builds the four coefficient expressions
// over the base's temperature node, hands them to finish_parse_graph, and links the variable
// nodes in its number_of_components. V in m3/mol, C1 in J m3/mol2.
//
// The one-component kinds share the reduced temperature Tr = Tc/T with its square and fourth
// power, temperature sums c0 + c1 Tr + c2 Tr^2 + c4 Tr^4, and the covolume b (m3/mol) that
// scales C2, C3 and C4 by b, b^2 and b^3. Until a covolume has set those scales the term
// refuses to evaluate (its flag).
//
// Every node lives on the heap in the term's owning list, named and retained once, and is
// released with the term (the root first).
#include "kaldux/expression/Function.h"
#include "kaldux/expression/OwnedNodes.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Product.h"
#include "kaldux/expression/Sum.h"
#include "kaldux/fluid/Interaction.h"

namespace kaldux {

class Dispersion1 : public Attraction {
public:
  // -1/R, the factor of the node K = -1/(R T).
  static constexpr double kMinusInverseR = -0.12027412879434808;

  ~Dispersion1() override;

  // The covolume b (m3/mol) into the scales of C2, C3 and C4. A covolume of exactly 0 is
  // stored but keeps the scales of the covolume before.
  void set_covolume(double b);
  double getCovolume() const { return covolume_; }

  // Refuses an evaluation (the term's flag) while no covolume has set the scales.
  void calculate_fixed_parameters() override;

protected:
  Dispersion1();

  // Writes the scales b, b^2 and b^3 into the nodes of C2, C3 and C4.
  virtual void scaleCoefficients(double b, double b2, double b3) = 0;
  // "Tr" = Tc / T over the temperature node, "Tr2" = Tr^2 and "Tr4" = Tr2^2 (Tc in K).
  void makeReducedTemperature(double Tc);
  // A node c[0] + c[1] Tr + c[2] Tr^2 + c[3] Tr^4 of the given name.
  Sum* makeTemperatureSum(const char* name, const double c[4]);
  // One component only (another count is refused, takesComponentCount): the graph
  // over [T, V, x_0], with the constant node bound to T.
  void sizeForOneComponent(int n, FVar& constant);

  // Links A1 = C1 d, A2 = C2 d2, A3 = C3 d3, A4 = C4 d4 once the slots are filled.
  void finish_parse_graph();

  OwnedNodes nodes_;
  FVar* T_ = nullptr;    // T
  FVar* V_ = nullptr;    // V
  // The coefficient slots, filled by the subclass before finish_parse_graph.
  Expression* C1 = nullptr;
  Expression* C2 = nullptr;
  Expression* C3 = nullptr;
  Expression* C4 = nullptr;
  Inverse* Tr = nullptr;   // Tc / T
  Square* Tr2 = nullptr;
  Square* Tr4 = nullptr;

private:
  // Sizes the graph for n components over [T, V, x], links "T_" to T and "V_" to V, and
  // analyses the dependencies (the graph reads T and V only).
  void sizeGraph(int n);

  double covolume_ = 0;    // m3/mol
  bool scaled_ = false;    // a covolume has set the scales

  Product* A = nullptr;   // the root: K A0
  Inverse* K = nullptr;   // -1/(R T)
  Sum* A0 = nullptr;      // A1 + A2 + A3 + A4
  Product* A1 = nullptr;  // C1 d
  Product* A2 = nullptr;  // C2 d2
  Product* A3 = nullptr;  // C3 d3
  Product* A4 = nullptr;  // C4 d4
  Inverse* d = nullptr;   // 1/V
  Square* d2 = nullptr;   // 1/(4V^2)
  Cube* d3 = nullptr;     // 1/(16V^3)
  Square* d4 = nullptr;   // 1/(64V^4)
};

}  // namespace kaldux
