#pragma once
// Equation: the callback base through which every solver calls model code.
// A model derives from Equation and hands the solver its Equation base with one of its
// member functions converted to a member of Equation (see equationMember below).

#include <type_traits>

namespace kaldux {

class Equation {
public:
  Equation() = default;

  // Console loop: prints the prompt, reads a number, stops on 0 (or at the end of the input,
  // or on a word that is no number), else calls the member with it and asks again.
  void _askCalculate(char const* prompt, void (Equation::*member)(double));

  // Set (as a rule to 1) by a one-dimensional residual function for an invalid trial point;
  // the solver that called it clears it.
  short evaluationError = 0;
};

// Converts a member function of a model class to a member function of its Equation base.
// The conversion adjusts for the position of the Equation part within the model object.
template <class Signature, class Model>
constexpr Signature Equation::* equationMember(Signature Model::* member)
{
  static_assert(std::is_base_of_v<Equation, Model>, "the model must derive from Equation");
  return static_cast<Signature Equation::*>(member);
}

}  // namespace kaldux
