/*
 * Forwards evaluation from a computed node to its owner, with the inherited mark deciding whether
 * a call goes through; the two instantiations at the end supply the code that the header's extern
 * template declarations leave out.
 */
#include "kaldux/expression/OutputNode.h"

#include <cstdio>

#include "kaldux/expression/MonoFunc.h"
#include "kaldux/expression/VectFunc.h"

namespace kaldux {

template <class Owner>
OutputNode<Owner>::~OutputNode() = default;

template <class Owner>
bool OutputNode<Owner>::ownerMissing()
{
  if (owner)
    return false;
  std::fprintf(stderr, "Error : \"%s\" has no equation to compute it.\n", getName());
  return true;
}

template <class Owner>
void OutputNode<Owner>::initialize_the_graph()
{
  if (!calculated)
    return;
  // The mark is cleared before the owner is called, so a path that leads back to this node stops
  // at the test above.
  calculated = 0;
  if (owner)
    owner->initialize_the_graph();
}

template <class Owner>
void OutputNode<Owner>::set_variable_values(double* x)
{
  if (owner)
    owner->set_variable_values(x);
}

template <class Owner>
void OutputNode<Owner>::calculate(int order)
{
  if (calculated || ownerMissing())
    return;
  owner->calculate(order);
  calculated = 1;
}

template <class Owner>
void OutputNode<Owner>::calculate(int order, int index)
{
  if (calculated || ownerMissing())
    return;
  owner->calculate(order, index);
  calculated = 1;
}

template class OutputNode<MonoFunc>;
template class OutputNode<VectFunc>;

}  // namespace kaldux
