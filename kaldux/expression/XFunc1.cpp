/*
 * Passes variable values on to the owner, and ignores them without one.
 */
#include "kaldux/expression/XFunc1.h"

#include "kaldux/expression/VectFunc.h"

namespace kaldux {

XFunc1::~XFunc1() = default;

void XFunc1::set_variable_values(double* p)
{
  if (owner)
    owner->set_v_values(p);
}

}  // namespace kaldux
