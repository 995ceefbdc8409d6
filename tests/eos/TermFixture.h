#pragma once
// A term of an equation-of-state family under test: evaluated to fourth order at (T, V), its
// root value and the value of any node of its graph by name. A test derives from it and sets
// the term up in its constructor.
#include "kaldux/expression/Expression.h"

namespace eostest {

template <class Term>
struct TermFixture {
  // T in K, V in m3/mol.
  void at(double T, double V)
  {
    term.temperature(T);
    term.volume(V);
    term.calculate();
  }
  double value() { return *term.root->dv(); }
  double node(const char* name) { return *term.root->findByName(name)->dv(); }

  Term term;
};

}  // namespace eostest
