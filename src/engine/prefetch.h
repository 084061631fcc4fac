// Walks over the scene read objects that lie anywhere in memory (a rebuilt list of thousands of
// rows is far larger than the caches). Asking for the objects a few steps ahead of the walk lets
// their cache misses overlap instead of waiting for each in turn.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>

namespace engine {

// Call at every step of a walk over a list of (smart or raw, possibly null) pointers.
template <class List>
inline void PrefetchAhead(const List& list, std::size_t index) {
  constexpr std::size_t kAhead = 4;
  const std::size_t from = index == 0 ? 0 : index + kAhead;
  const std::size_t to = std::min(index + kAhead + 1, list.size());
  for (std::size_t i = from; i < to; ++i) __builtin_prefetch(std::to_address(list[i]));
}

}  // namespace engine
