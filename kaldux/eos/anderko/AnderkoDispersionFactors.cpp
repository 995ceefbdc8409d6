// The factors of the unlike index tuples of the Anderko-Pitzer dispersion term: pairs and
// triples of components. In a pair (i, j), "112" is the tuple of two i and one j.
#include <string>

#include "kaldux/eos/anderko/AnderkoDispersion.h"

namespace kaldux {

// Builds the mixing factors as graphs of T nodes and puts them into the term's bpa, bpc, bpd and
// bpe slots. Each setExpressionsFor method makes its own T nodes, combines them and ends, directly
// or through a helper for the CO2 or methane pairs, in storePair or storeTriple. Those two write
// slots with the highest index first, so the callers must keep i < j < k. The slots take pointers,
// and one node may fill several of them: changing such a node changes every tuple that shares it.
// Node names such as "T_" recur between methods and do not identify a node.
void AnderkoDispersion::storePair(int i, int j, Expression* a, Expression* c112,
                                  Expression* c122, Expression* d1112, Expression* d1122,
                                  Expression* d1222, Expression* e)
{
  *bpa(j, i) = a;
  *bpc(j, i, i) = c112;
  *bpc(j, j, i) = c122;
  *bpd(j, i, i, i) = d1112;
  *bpd(j, j, i, i) = d1122;
  *bpd(j, j, j, i) = d1222;
  *bpe(j, i, i, i, i) = e;
  *bpe(j, j, i, i, i) = e;
  *bpe(j, j, j, i, i) = e;
  *bpe(j, j, j, j, i) = e;
}

// Fills the ten slots in which all three indices occur: one triple, three quadruples (one index
// doubled) and six quintuples (one index tripled, or two doubled). The kind of tuple alone decides
// the factor, not which component repeats.
void AnderkoDispersion::storeTriple(int i, int j, int k, Expression* c, Expression* d,
                                    Expression* e)
{
  *bpc(k, j, i) = c;
  *bpd(k, j, i, i) = d;
  *bpd(k, j, j, i) = d;
  *bpd(k, k, j, i) = d;
  *bpe(k, j, i, i, i) = e;
  *bpe(k, j, j, i, i) = e;
  *bpe(k, j, j, j, i) = e;
  *bpe(k, k, j, i, i) = e;
  *bpe(k, k, j, j, i) = e;
  *bpe(k, k, k, j, i) = e;
}

// tau = (0.10119 + 6.4313 exp(-6.1456 (0.001 T - 0.5731)^0.79026))
//       (1 + 6.1005 q - 27.151 q^2 + 141.3 q^3 - 136.43 q^4),  q = 0.001 T - 0.57315
Expression* AnderkoDispersion::salinityFactor()
{
  FVar* q = linearT("q", 0.001, -0.57315);
  Square* q2 = square("q2", *q);
  Cube* q3 = cube("q3", *q);
  Square* q4 = square("q4", *q2);
  // This offset differs from that of q on purpose of the formula: at 573.15 K q is 0 and the
  // polynomial is 1, while t60 is still 0.00005, so its fractional power is real and tau is about
  // 6.517. Using q as the base would move the lower limit of T up to 573.15 K.
  FVar* t60 = linearT("t60", 0.001, -0.5731);
  Power* t6 = power("t6", *t60, 0.79026);
  Exponential* tau0 = exponential("tau0", *t6, 0.10119, 6.4313, -6.1456);
  Sum* tau1 = sum("tau1", {q, q2, q3, q4}, {6.1005, -27.151, 141.3, -136.43}, 1.0);
  return product("tau", *tau0, *tau1);
}

// --- Pairs ---------------------------------------------------------------------------------------

// Every factor tau times a function of T; the quintuples tau itself.
void AnderkoDispersion::setExpressionsForH2ONaCl(int i, int j)
{
  FVar* T_ = linearT("T_", 1.0, 0.0);
  Square* T2 = square("T2", *T_);
  Cube* T3 = cube("T3", *T_);
  // The coefficients pair with the nodes by position, here T, T^2 and T^3, and the last argument
  // is the constant; reordering one list alone changes the function without any error.
  Sum* bpau = sum("bpau_H2ONaCl", {T_, T2, T3}, {0.012688, -1.185e-05, 3.6853e-09}, -3.0873);
  FVar* t2 = linearT("t2", 0.01, -5.491);
  FVar* t3 = linearT("t3", 0.01, -5.667);
  Square* t2sq = square("t2sq", *t2);
  Square* t3sq = square("t3sq", *t3);
  // A bell curve in T centred at 549.1 K, where 0.01 T - 5.491 is zero. As tau has real values
  // only from 573.1 K, just its falling side contributes.
  Exponential* bpav = exponential("bpav_H2ONaCl", *t2sq, 0.0, 0.4213, -1.3614);
  FVar* t40 = linearT("t40", 0.01, -0.57315);
  Power* t4 = power("t4", *t40, 8.0);
  FVar* bpc112u = linearT("bpc112u_H2ONaCl", 0.001487, 0.7865);
  FVar* t50 = linearT("t50", 0.01, -5.7315);
  Square* t5 = square("t5", *t50);
  Expression* tau = salinityFactor();
  Sum2* bpaw = sum2("bpaw_H2ONaCl", *bpau, *bpav, 1.0, 1.0, 0.0);
  Product* bpa12 = product("bpa12_H2ONaCl", *tau, *bpaw);
  Exponential* bpc112v = exponential("bpc112v_H2ONaCl", *t4, 0.0, 0.2537, -1.162e-06);
  Sum2* bpc112w = sum2("bpc112w_H2ONaCl", *bpc112u, *bpc112v, 1.0, 1.0, 0.0);
  Product* bpc112 = product("bpc112_H2ONaCl", *tau, *bpc112w);
  FVar* bpc122u = linearT("bpc122u_H2ONaCl", 0.0006552, 1.4194);
  Exponential* bpc122v = exponential("bpc122v_H2ONaCl", *t3sq, 0.0, 0.2058, -1.604);
  Sum2* bpc122w = sum2("bpc122w_H2ONaCl", *bpc122u, *bpc122v, 1.0, 1.0, 0.0);
  Product* bpc122 = product("bpc122_H2ONaCl", *tau, *bpc122w);
  // With the square as argument this is 1.306 plus a bell of height 0.091 at 573.15 K: 1.397
  // there, falling towards 1.306 as T rises.
  Exponential* bpd1222w = exponential("bpd1222w_H2ONaCl", *t5, 1.306, 0.091, -1.72);
  KVar* bpd1112w = constant("bpd1112w_H2ONaCl", 1.293);
  KVar* bpd1122w = constant("bpd1122w_H2ONaCl", 1.389);
  Product* bpd1112 = product("bpd1112_H2ONaCl", *tau, *bpd1112w);
  Product* bpd1122 = product("bpd1122_H2ONaCl", *tau, *bpd1122w);
  Product* bpd1222 = product("bpd1222_H2ONaCl", *tau, *bpd1222w);
  storePair(i, j, bpa12, bpc112, bpc122, bpd1112, bpd1122, bpd1222, tau);
}

// Every factor tau times a function of T; the quintuples tau itself.
void AnderkoDispersion::setExpressionsForH2OKCl(int i, int j)
{
  FVar* theta = linearT("theta", 0.01, 0.0);
  FVar* t0 = linearT("t0", 0.01, -5.107);
  Exponential* a0 = exponential("a0", *t0, 1.7748, 0.03794, 0.4159);
  // At 673.15 K theta is 6.7315 and a0 about 1.8494, so the sum is -0.3698 + 1.8494 = 1.4796,
  // before the multiplication by tau.
  Sum2* bpa12u = sum2("bpa12u", *theta, *a0, -0.05493, 1.0, 0.0);
  Sum1* bpc112u = sum1("bpc112u", *theta, 0.04733, 1.6227);
  FVar* t1 = linearT("t1", 0.01, -6.177);
  Exponential* bpc122u = exponential("bpc122u", *t1, 2.12, 2.403e-05, 2.371);
  KVar* bpd1112u = constant("bpd1112u", 1.34);
  KVar* bpd1122u = constant("bpd1122u", 1.49);
  KVar* bpd1222u = constant("bpd1222u", 1.43);
  Expression* tau = salinityFactor();
  // C++ leaves open the order in which these arguments are evaluated, and so the order in which
  // the products are made. That does no harm because none of them uses another; tau and the other
  // operands exist already.
  storePair(i, j, product("bpa12", *tau, *bpa12u), product("bpc112", *tau, *bpc112u),
            product("bpc122", *tau, *bpc122u), product("bpd1112", *tau, *bpd1112u),
            product("bpd1122", *tau, *bpd1122u), product("bpd1222", *tau, *bpd1222u), tau);
}

// bpa0 = a1 T + a2 T^2 + a0; bpc0 switches from its low-temperature line at 773 K; bpd0 = 1;
// bpe0 = -0.000732919762 T + 3.51190476e-07 T^2 + 1.28262
void AnderkoDispersion::storeCO2Pair(int i, int j, const char* ending, double a1, double a2,
                                     double a0)
{
  // Returns a string by value, so the c_str() taken from it is valid only until the end of the
  // statement that makes the node.
  auto named = [ending](const char* stem) { return std::string(stem) + ending; };
  FVar* T_ = linearT("T_", 1.0, 0.0);
  Square* T2 = square("T2", *T_);
  Sum2* bpa0 = sum2(named("bpa0").c_str(), *T_, *T2, a1, a2, a0);
  FVar* bpc0a = linearT(named("bpc0a").c_str(), -0.000702857143, 1.41683554);
  FVar* bpc0b = linearT(named("bpc0b").c_str(), -0.0002, 1.03463);
  FVar* bpc0x = linearT(named("bpc0x").c_str(), 1.0, -773.0);
  // A negative first argument selects the second one, the line for low T. The lines do not meet:
  // at 773 K they give 0.87353 and 0.88003, so the factor steps by about 0.0065 there.
  Selector* bpc0 = selector(named("bpc0").c_str(), *bpc0x, *bpc0a, *bpc0b);
  KVar* bpd0 = constant(named("bpd0").c_str(), 1.0);
  Sum2* bpe0 = sum2(named("bpe0").c_str(), *T_, *T2, -0.000732919762, 3.51190476e-07, 1.28262);
  storePair(i, j, bpa0, bpc0, bpc0, bpd0, bpd0, bpd0, bpe0);
}

void AnderkoDispersion::setExpressionsForH2OCO2(int i, int j)
{
  // The arguments are the T, T^2 and constant coefficients, in that order: at 600 K, -0.10408 +
  // 0.14537 + 0.88868 = 0.92997.
  storeCO2Pair(i, j, "_H2OCO2", -0.00017347, 4.038e-07, 0.88868);
}

void AnderkoDispersion::setExpressionsForNaClCO2(int i, int j)
{
  // The KCl-CO2 system takes these factors too, so a change here also alters that system. At 600 K
  // bpa0 is 3.36245 - 0.97337 - 1.73355 = 0.65553.
  storeCO2Pair(i, j, "_NaClCO2", 0.00560408826, -2.70381422e-06, -1.73355444);
}

// Makes a new node at each call over the caller's T nodes, which must be T, its square and its
// inverse in that order. The pairs and the triple share the coefficients through it; at 600 K it
// gives about 0.7986.
Sum* AnderkoDispersion::methaneQuintupleFactor(Expression& T_, Expression& T2, Expression& Ti)
{
  return sum("bpe0", {&T_, &T2, &Ti}, {0.00255545498, -8.0087098e-07, 477.226866},
             -1.24172253);
}

void AnderkoDispersion::storeMethanePair(int i, int j, Expression* bpa0, Expression& T_,
                                         Expression& T2, Expression& Ti)
{
  KVar* bpc0 = constant("bpc0", 1.0);
  KVar* bpd0 = constant("bpd0", 1.0);
  Sum* bpe0 = methaneQuintupleFactor(T_, T2, Ti);
  storePair(i, j, bpa0, bpc0, bpc0, bpd0, bpd0, bpd0, bpe0);
}

// bpa0 follows three branches: below 623.15 K, up to 712 K, and 1 from 712 K
void AnderkoDispersion::setExpressionsForH2OCH4(int i, int j)
{
  FVar* t0 = linearT("t0", 1.0, -623.15);
  FVar* t1 = linearT("t1", 1.0, -712.0);
  FVar* T_ = linearT("T_", 1.0, 0.0);
  Square* T2 = square("T2", *T_);
  Inverse* Ti = inverse("Ti", *T_);
  Sum* bpa01 = sum("bpa01", {T_, T2, Ti}, {0.017232, -8.0121744e-06, 1856.526}, -9.66938);
  Sum* bpa02 = sum("bpa02", {T_, T2, Ti}, {-0.0004084253, 1.11761627e-07, -416.0727}, 1.8132932);
  KVar* bpa03 = constant("bpa03", 1.0);
  // The selectors nest: this one decides at 623.15 K, and the next replaces its result by 1 from
  // 712 K. At 700 K, t0 is 76.85 and t1 is -12, so bpa02 is taken, about 0.9878.
  Selector* bpa04 = selector("bpa04", *t0, *bpa01, *bpa02);
  Selector* bpa0 = selector("bpa0", *t1, *bpa04, *bpa03);
  storeMethanePair(i, j, bpa0, *T_, *T2, *Ti);
}

void AnderkoDispersion::setExpressionsForNaClCH4(int i, int j)
{
  FVar* T_ = linearT("T_", 1.0, 0.0);
  Square* T2 = square("T2", *T_);
  Inverse* Ti = inverse("Ti", *T_);
  // At 600 K this is 9.29538 - 2.21119 + 3.69905 - 9.91854 = 0.86470. The KCl-CH4 system uses it
  // as well.
  Sum* bpa0 = sum("bpa0", {T_, T2, Ti}, {0.0154923, -6.1422041e-06, 2219.4295}, -9.91854);
  storeMethanePair(i, j, bpa0, *T_, *T2, *Ti);
}

void AnderkoDispersion::setExpressionsForNaClKCl(int i, int j)
{
  KVar* bpa0 = constant("bpa0", 1.0308);
  KVar* bpc112 = constant("bpc112", 0.9886);
  KVar* bp1 = constant("bp1", 1.0);
  // Only the pair factor and that of two NaCl with one KCl differ from 1; the single node bp1
  // fills the other eight slots.
  storePair(i, j, bpa0, bpc112, bp1, bp1, bp1, bp1, bp1);
}

// --- Triples -------------------------------------------------------------------------------------

void AnderkoDispersion::setExpressionsForH2ONaClCO2(int i, int j, int k)
{
  FVar* T_ = linearT("T_", 1.0, 0.0);
  Square* T2 = square("T2", *T_);
  Sum2* bpc0 = sum2("bpc0_H2ONaClCO2", *T_, *T2, 0.00227, -1.051e-06, -0.207);
  KVar* bpd0 = constant("bpd0_H2ONaClCO2", 1.0);
  // The same coefficients as the quintuple factor in storeCO2Pair, written out again: a change to
  // one must be made in the other to keep the pairs and the triple alike.
  Sum2* bpe0 = sum2("bpe0_H2ONaClCO2", *T_, *T2, -0.000732919762, 3.51190476e-07, 1.28262);
  storeTriple(i, j, k, bpc0, bpd0, bpe0);
}

void AnderkoDispersion::setExpressionsForH2ONaClCH4(int i, int j, int k)
{
  FVar* T_ = linearT("T_", 1.0, 0.0);
  Square* T2 = square("T2", *T_);
  // At 600 K this is -1.6242 + 0.4536 + 2.1535 = 0.9829. The inverse of T made below serves the
  // quintuple factor alone.
  Sum2* bpc0 = sum2("bpc0", *T_, *T2, -0.002707, 1.26e-06, 2.1535);
  KVar* bpd0 = constant("bpd0", 1.0);
  Inverse* Ti = inverse("Ti", *T_);
  storeTriple(i, j, k, bpc0, bpd0, methaneQuintupleFactor(*T_, *T2, *Ti));
}

}  // namespace kaldux
