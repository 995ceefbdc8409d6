#include "kaldux/fluid/Ideal.h"

namespace kaldux {

Ideal::~Ideal() = default;

void Ideal::read_component_data(const char*) {}

}  // namespace kaldux
