#pragma once
// AnderkoDispersion: the dispersion term of the Anderko-Pitzer model of fluids made of H2O,
// NaCl, KCl, CO2 and CH4 (Anderko and Pitzer 1993; Duan, Moller and Weare's fits of the gas
// systems), a Dispersion0 completed with data. A system code chooses the components; the term
// then supplies, as nodes of T, each component's covolume and functions a, c, d, e (or ac, ad,
// ae), and the factors of the unlike index tuples of each pair and triple of components:
//
//   code  components          code  components
//    1    H2O                  13   H2O, KCl
//    2    CO2                  14   NaCl, CO2
//    3    CH4                  15   NaCl, CH4
//    4    NaCl                 17   KCl, CO2    (the NaCl-CO2 factors)
//    5    KCl                  18   KCl, CH4    (the NaCl-CH4 factors)
//   10    H2O, NaCl            20   H2O, NaCl, CO2
//   11    H2O, CO2             21   H2O, NaCl, CH4
//   12    H2O, CH4             31   H2O, NaCl, KCl (no factors of the three together)
//
// Any other code leaves the term unprepared. Code 31 lacks the factors of the tuples that hold
// all three components: building it names the ten missing factors and the term fails at every
// evaluation. The H2O-salt factors have no real value below 573.1 K (the fractional power of
// 0.001 T - 0.5731) and a_NaCl none below 540.3 K (of 0.01 T - 5.403): the temperature hook
// fails those states. T in K, covolumes in m3/mol.
//
// Set-up: setSystemCode(code), then number_of_components(n) with the code's n (the phase does
// it when it gets its components).
#include "kaldux/eos/anderko/Dispersion0.h"
#include "kaldux/expression/Exponential.h"
#include "kaldux/expression/Function.h"
#include "kaldux/expression/Power.h"
#include "kaldux/expression/Selector.h"

namespace kaldux {

class AnderkoDispersion : public Dispersion0 {
public:
  // Covolumes of the components (m3/mol), as the salt-water-gas model gives its other terms.
  static constexpr double kCovolumeH2O = 2.84959143e-05;
  static constexpr double kCovolumeNaCl = 6.00124e-05;
  static constexpr double kCovolumeKCl = 8.1783e-05;
  static constexpr double kCovolumeCO2 = 4.952e-05;
  static constexpr double kCovolumeCH4 = 4.4e-05;

  AnderkoDispersion();
  ~AnderkoDispersion() override;

  // The Dispersion0 build; on a built term, the graph over [T, V, x_0 .. x_(n-1)] with its
  // dependencies, and the derivative checker's link.
  void number_of_components(int n) override;
  // Prepares the term for the components of the code (read as an unsigned byte) and supplies
  // every function and factor. An unknown code changes nothing, silently; a term prepared
  // already gets a message and keeps its system.
  void setSystemCode(char code);

  // The data of one component at index i.
  void setExpressionsForH2O(int i);
  void setExpressionsForNaCl(int i);
  void setExpressionsForKCl(int i);
  void setExpressionsForCO2(int i);
  void setExpressionsForCH4(int i);
  // The factors of every unlike tuple of a pair; i the index of the first-named component, j
  // of the second, i < j.
  void setExpressionsForH2ONaCl(int i, int j);
  void setExpressionsForH2OKCl(int i, int j);
  void setExpressionsForH2OCO2(int i, int j);
  void setExpressionsForH2OCH4(int i, int j);
  void setExpressionsForNaClCO2(int i, int j);
  void setExpressionsForNaClCH4(int i, int j);
  void setExpressionsForNaClKCl(int i, int j);
  // The factors of every tuple holding the three components (H2O, NaCl, gas), i < j < k.
  void setExpressionsForH2ONaClCO2(int i, int j, int k);
  void setExpressionsForH2ONaClCH4(int i, int j, int k);

private:
  // The operation of a component or a pair of the table of systems.
  void supplyComponent(int component, int i);
  void supplyPair(int factors, int i, int j);

  // --- Nodes of T, each made for the owning list and named -----------------------------
  FVar* linearT(const char* name, double slope, double offset);  // slope T + offset
  KVar* constant(const char* name, double c);
  Square* square(const char* name, Expression& u);
  Cube* cube(const char* name, Expression& u);
  Inverse* inverse(const char* name, Expression& u, double k = 1.0);  // k / u
  Power* power(const char* name, Expression& u, double p);            // u^p
  Exponential* exponential(const char* name, Expression& u, double c0, double c1, double c2);
  Sum1* sum1(const char* name, Expression& u, double a, double c);
  Sum2* sum2(const char* name, Expression& u, Expression& v, double a, double b, double c);
  Sum* sum(const char* name, std::initializer_list<Expression*> terms,
           std::initializer_list<double> coefficients, double c);
  Product* product(const char* name, Expression& u, Expression& v);
  Selector* selector(const char* name, Expression& x, Expression& u, Expression& v);

  // The functions of CO2 and CH4, and a gas's nodes made from them.
  struct GasFunctions;
  static const GasFunctions kCO2Functions, kCH4Functions;
  void setGasExpressions(int i, const GasFunctions& g);
  // The quintuple factor of the methane pairs and triple, -1.24172253 + 0.00255545498 T
  // - 8.0087098e-07 T^2 + 477.226866 / T, over the pair's T, T^2 and 1/T nodes.
  Sum* methaneQuintupleFactor(Expression& T_, Expression& T2, Expression& Ti);
  // A methane pair of factor bpa0: bpc0 = bpd0 = 1 and the quintuple factor, stored.
  void storeMethanePair(int i, int j, Expression* bpa0, Expression& T_, Expression& T2,
                        Expression& Ti);

  // The factor "tau" of the H2O-salt pairs.
  Expression* salinityFactor();
  // The factors of a pair (i, j), i < j: bpa, bpc of 112 and 122, bpd of 1112, 1122 and 1222
  // (1 the component i), and the one factor of the four quintuples.
  void storePair(int i, int j, Expression* a, Expression* c112, Expression* c122,
                 Expression* d1112, Expression* d1122, Expression* d1222, Expression* e);
  // The factors of a triple (i, j, k), i < j < k: one bpc, one node for the three bpd, one
  // for the six bpe.
  void storeTriple(int i, int j, int k, Expression* c, Expression* d, Expression* e);
  // The CO2 pairs (H2O-CO2, NaCl-CO2), their nodes named with the ending given ("_H2OCO2"):
  // bpa0 = a1 T + a2 T^2 + a0, the others alike for both.
  void storeCO2Pair(int i, int j, const char* ending, double a1, double a2, double a0);
};

}  // namespace kaldux
