#pragma once
// The generated in-memory model the engine and window benchmarks share: every object named
// "Basic Wall:Exterior N", described "Type N % 40", tagged N % 7, with 4 property sets of 5
// properties of every value type and 2 materials; entities wall, slab and beam in turn; every
// fifth without geometry and every eleventh inactive.
#include <cstddef>
#include <memory>

#include "host/core/model.h"

namespace bench_model {

std::unique_ptr<host::Model> generate(std::size_t count);

}  // namespace bench_model
