// The memory of the scene's nodes and components: blocks of every size hold what was asked, and a
// list rebuilt in the memory of the one it replaces starts afresh.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/runtime.h"
#include "engine/scene_memory.h"
#include "engine/widgets.h"

namespace engine {
namespace {

TEST(SceneMemory, BlocksOfEverySizeHoldTheirWholeSizeAndAreAllGivenBack) {
  SceneMemory memory;
  // Around every step of 16 bytes and past the largest size kept (1 024).
  const std::vector<std::size_t> sizes{0, 1, 15, 16, 17, 31, 32, 33, 240, 1000, 1023, 1024, 1025, 4000};
  struct Held {
    unsigned char* block;
    std::size_t size;
    unsigned char fill;
  };
  std::vector<Held> held;
  for (int round = 0; round < 3; ++round) {
    for (const std::size_t size : sizes) {
      auto* block = static_cast<unsigned char*>(memory.Allocate(size));
      ASSERT_NE(block, nullptr);
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0U) << size;
      const auto fill = static_cast<unsigned char>(held.size() + 1);
      std::memset(block, fill, size);
      held.push_back({block, size, fill});
    }
  }
  EXPECT_EQ(memory.LiveBlocks(), held.size());
  // No block overlaps another: each still holds its own fill.
  for (const Held& h : held) {
    for (std::size_t i = 0; i < h.size; ++i) ASSERT_EQ(h.block[i], h.fill) << h.size << " at " << i;
  }
  for (const Held& h : held) memory.Free(h.block, h.size);
  EXPECT_EQ(memory.LiveBlocks(), 0U);
}

// Counts its hooks and shows whether its fields started afresh.
class Row : public Behaviour {
 public:
  explicit Row(std::vector<std::string>& journal) : journal_(journal) {}
  int touched = 0;

 protected:
  void OnDestroy() override { journal_.push_back(GetNode().Name() + ":destroy"); }

 private:
  std::vector<std::string>& journal_;
};

TEST(SceneMemory, AListRebuiltOverTheOldOneStartsAfreshAndTheOldReferencesStayEmpty) {
  std::vector<std::string> journal;
  Runtime runtime;
  Node& list = runtime.Root().CreateChild("list");
  // The scene without the list: the root, its list of children and the list node itself.
  const std::size_t before = runtime.Memory().LiveBlocks() - 1;
  const auto build = [&](const std::string& prefix) {
    std::vector<WeakRef<Node>> refs;
    for (int i = 0; i < 40; ++i) {
      Node& row = list.CreateChild(prefix + std::to_string(i));
      row.AddComponent<Row>(journal).touched = i + 1;
      row.AddComponent<Image>();
      row.CreateChild("label").AddComponent<Text>();
      refs.push_back(row.Ref());
    }
    return refs;
  };

  std::vector<WeakRef<Node>> old = build("a");
  for (int cycle = 0; cycle < 3; ++cycle) {
    runtime.Step(0.016);
    for (const auto& child : list.Children()) child->Destroy();
    const std::string prefix(1, static_cast<char>('b' + cycle));
    const std::vector<WeakRef<Node>> rebuilt = build(prefix);
    runtime.Step(0.016);

    EXPECT_EQ(journal.size(), 40U) << "each old row's destroy hook ran once";
    journal.clear();
    for (const auto& ref : old) EXPECT_FALSE(ref) << "a freed row's reference stays empty when its memory is reused";
    ASSERT_EQ(list.ChildCount(), 40);
    for (int i = 0; i < 40; ++i) {
      const Node& row = list.Child(i);
      EXPECT_EQ(row.Name(), prefix + std::to_string(i)) << "the new rows in their order";
      EXPECT_TRUE(rebuilt[static_cast<std::size_t>(i)].Is(&row));
      EXPECT_EQ(row.GetComponent<Row>()->touched, i + 1);
      EXPECT_EQ(row.GetComponent<Image>()->GetSprite(), nullptr);
      EXPECT_TRUE(row.Child(0).GetComponent<Text>()->GetText().empty()) << "a reused block holds a new label";
      EXPECT_TRUE(row.ActiveInHierarchy());
    }
    old = rebuilt;
  }
  list.Destroy();
  runtime.Step(0.016);
  EXPECT_EQ(runtime.Memory().LiveBlocks(), before) << "every row, component and list went back";
}

}  // namespace
}  // namespace engine
