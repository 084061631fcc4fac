#include "engine/scene_memory.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BRELMO_SCENE_MEMORY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRELMO_SCENE_MEMORY_SANITIZED 1
#endif
#endif

namespace engine {
namespace {

#ifdef BRELMO_SCENE_MEMORY_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr std::size_t kAhead = 8;
constexpr std::size_t kLine = 64;
// At most the first lines of a block: those a constructor writes first.
constexpr std::size_t kPrefetchedBytes = 5 * kLine;

void Prefetch(const void* block, std::size_t bytes) {
  const auto* at = static_cast<const char*>(block);
  for (std::size_t offset = 0; offset < std::min(bytes, kPrefetchedBytes); offset += kLine) {
    __builtin_prefetch(at + offset, 1);
  }
}

}  // namespace

SceneMemory::~SceneMemory() = default;

void* SceneMemory::Allocate(std::size_t size) {
  const std::size_t sizeClass = ClassOf(size);
  void* block = nullptr;
  if (kSanitized || sizeClass >= free_.size()) {
    block = ::operator new(size);
  } else if (std::vector<void*>& blocks = free_[sizeClass]; !blocks.empty()) {
    block = blocks.back();
    blocks.pop_back();
    // A rebuild takes many blocks of a size in a row, each long out of the caches: the one handed
    // out a few calls from now starts on its way here.
    if (blocks.size() > kAhead) Prefetch(blocks[blocks.size() - 1 - kAhead], sizeClass * kStep);
  } else {
    block = Carve(sizeClass * kStep);
  }
  ++live_;
  return block;
}

void SceneMemory::Free(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  --live_;
  // The block carries no size of its own; a size of another class would put it on the wrong list.
  const std::size_t sizeClass = ClassOf(size);
  if (kSanitized || sizeClass >= free_.size()) {
    ::operator delete(block);
    return;
  }
  try {
    free_[sizeClass].push_back(block);
  } catch (const std::bad_alloc&) {
    // No memory left to list it: the block stays unused in its slab, which goes with the rest.
  }
}

void* SceneMemory::Carve(std::size_t bytes) {
  // Both pointers start null, so the first call makes a slab too. A tail too short for this block
  // is given up.
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    slabs_.push_back(std::unique_ptr<std::byte[]>(new std::byte[kSlabBytes]));  // left unset
    next_ = slabs_.back().get();
    end_ = next_ + kSlabBytes;
  }
  void* block = next_;
  next_ += bytes;
  return block;
}

}  // namespace engine
