// Keeping a screen reader's view in step with a scrolling list of 100, 1 000 and 10 000 rows: one
// look after the list moved (a changed frame), against the same look of the 100-row list as the
// reference of the run. The rows far from the view are not walked, so the cost should stay near
// the reference's as the list grows; "items" counts what the bridge keeps (DOM elements in the
// browser).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/accessibility_mirror.h"
#include "engine/accessible.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

namespace {

constexpr engine::Vec2 kScreen{1080, 1920};
constexpr float kRowHeight = 320;

engine::ScrollView& BuildList(engine::Runtime& runtime, int rows) {
  engine::Node& screen = runtime.Root().CreateChild("Screen");
  screen.Stretch();
  screen.AddComponent<engine::Canvas>();
  engine::Node& view = screen.CreateChild("List");
  view.Stretch(0, 400, 0, 0);
  view.AddComponent<engine::Image>();
  view.AddComponent<engine::RectMask>();
  auto& scroll = view.AddComponent<engine::ScrollView>();
  engine::Node& content = view.CreateChild("Rows");
  content.SetAnchors({0, 0}, {1, 0});
  content.SetPivot({0.5F, 0.0F});
  content.SetSizeDelta({0, 0});
  content.AddComponent<engine::VerticalLayoutGroup>().childForceExpandWidth = true;
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  engine::Describe(content).role = engine::AccessibleRole::List;
  scroll.content = &content;
  for (int i = 0; i < rows; ++i) {
    engine::Node& row = content.CreateChild("Row");
    row.AddComponent<engine::LayoutElement>().preferredHeight = kRowHeight;
    row.AddComponent<engine::Image>();
    row.AddComponent<engine::Button>();
    for (const char* line : {"Name", "Distance"}) {
      engine::Node& label = row.CreateChild(line);
      label.Stretch(400, line[0] == 'N' ? 30 : 160, 40, line[0] == 'N' ? 190 : 60);
      label.AddComponent<engine::Text>().SetText(std::string(line) + " " + std::to_string(i));
    }
  }
  engine::RebuildLayout(runtime.Root());
  return scroll;
}

void BM_MirrorScrolledList(benchmark::State& state) {
  engine::Runtime runtime(kScreen);
  engine::ScrollView& scroll = BuildList(runtime, static_cast<int>(state.range(0)));
  engine::AccessibilityMirror& mirror = runtime.Accessibility();
  // Into the middle of the list, where rows lie on both sides of the view.
  scroll.SetNormalizedPosition({0, 0.5F});
  mirror.Update();
  float step = 40;
  for (auto _ : state) {
    scroll.OnPan({0, step});
    step = -step;
    benchmark::DoNotOptimize(mirror.Update());
  }
  state.counters["items"] = static_cast<double>(mirror.Items().size());
}

BENCHMARK(BM_MirrorScrolledList)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
