// The memory of one run time's nodes, their components and their child and component lists. Screens
// rebuild lists of thousands of rows and map pointers from templates on every show: from the
// general allocator each rebuild scattered tens of thousands of small blocks over a heap that it
// then swept and merged again, and every later pass over the tree missed the caches. Here blocks are
// kept by size (16-byte steps) and handed out again newest first, carved in order from large slabs:
// a rebuild takes the blocks the last one gave back, in about the order it had them. The free
// blocks of a size are listed in an array rather than linked through themselves, so neither taking
// nor giving one back reads the block (a freed row is long out of the caches when it is reused).
// The slabs go with the run time, which outlives its scene. Main thread only, like the scene.
//
// Under AddressSanitizer every block comes from the general allocator, so the sanitizer still sees
// each node's and component's own lifetime.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SceneMemory {
 public:
  SceneMemory() = default;
  ~SceneMemory();
  SceneMemory(const SceneMemory&) = delete;
  SceneMemory& operator=(const SceneMemory&) = delete;

  // A block of at least size bytes, aligned for any scene object; Free takes the same size.
  [[nodiscard]] void* Allocate(std::size_t size);
  void Free(void* block, std::size_t size) noexcept;
  // Blocks handed out and not yet freed.
  [[nodiscard]] std::size_t LiveBlocks() const { return live_; }

 private:
  static constexpr std::size_t kStep = alignof(std::max_align_t);
  // Larger blocks (the child list of a long list's content) come from the general allocator.
  static constexpr std::size_t kLargest = 1024;
  static constexpr std::size_t kSlabBytes = std::size_t{256} * 1024;

  [[nodiscard]] static std::size_t ClassOf(std::size_t size) { return size == 0 ? 1 : (size + kStep - 1) / kStep; }
  [[nodiscard]] void* Carve(std::size_t bytes);

  std::array<std::vector<void*>, kLargest / kStep + 1> free_;
  std::vector<std::unique_ptr<std::byte[]>> slabs_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::size_t live_ = 0;
};

// A standard allocator over a run time's SceneMemory, for the lists nodes keep.
template <class T>
class SceneAllocator {
 public:
  using value_type = T;

  explicit SceneAllocator(SceneMemory& memory) noexcept : memory_(&memory) {}
  template <class U>
  SceneAllocator(const SceneAllocator<U>& other) noexcept : memory_(other.Memory()) {}  // NOLINT: rebinding

  [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(memory_->Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { memory_->Free(p, n * sizeof(T)); }
  [[nodiscard]] SceneMemory* Memory() const noexcept { return memory_; }

  template <class U>
  bool operator==(const SceneAllocator<U>& other) const noexcept {
    return memory_ == other.Memory();
  }

 private:
  SceneMemory* memory_;
};

}  // namespace engine
