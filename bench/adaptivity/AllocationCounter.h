#pragma once
// Counts heap allocations of the whole benchmark program (global operator new is replaced).
#include <cstdint>

namespace AdaptivityBench {

std::int64_t AllocationCount();

}  // namespace AdaptivityBench
