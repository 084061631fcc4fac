// One frame of a screen of 500 nodes: a masked list of 50 rows, each a horizontal layout of an
// icon, a column of two labels, a price label and a rounded chip with its label, a badge and a
// divider. Measured: the runtime's step when nothing changed, the step when a label changed (so
// layout runs over the whole list), and the whole headless frame with the software renderer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/layout.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/frontend/font_library.h"
#include "engine/sdl/frontend/frontend.h"
#include "engine/widgets.h"

namespace {

constexpr int kRows = 50;
// The list is authored for an interface 450 units wide, drawn on a window of 450 x 800 pixels.
constexpr engine::Vec2 kScreen{450, 800};

void CountNodes(const engine::Node& node, int& count) {
  ++count;
  for (const auto& child : node.Children()) CountNodes(*child, count);
}

engine::Text& AddLabel(engine::Node& parent, const std::string& name, const std::string& text, int size) {
  auto& label = parent.CreateChild(name).AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(size);
  label.SetColor(engine::Color::Hex(0x203040));
  return label;
}

engine::LayoutElement& Sized(engine::Node& node, float width, float height) {
  auto& element = node.AddComponent<engine::LayoutElement>();
  element.preferredWidth = width;
  element.preferredHeight = height;
  return element;
}

// The list; returns its price labels, which the benchmarks change to force a layout.
std::vector<engine::Text*> BuildList(engine::Runtime& runtime) {
  engine::Node& screen = runtime.Root().CreateChild("Screen");
  screen.Stretch();
  screen.AddComponent<engine::Canvas>();
  screen.AddComponent<engine::RectMask>();
  screen.AddComponent<engine::Image>().SetColor(engine::Color::Hex(0xF4F7F9));

  engine::Node& content = screen.CreateChild("Content");
  content.SetAnchors({0, 0}, {1, 0});
  content.SetPivot({0.5F, 0.0F});
  auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
  column.spacing = 4;
  column.padding = {8, 8, 8, 8};
  column.childControlHeight = true;
  column.childControlWidth = true;
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

  std::vector<engine::Text*> prices;
  for (int i = 0; i < kRows; ++i) {
    engine::Node& row = content.CreateChild("Row" + std::to_string(i));
    row.AddComponent<engine::Image>().cornerRadius = 8;
    auto& line = row.AddComponent<engine::HorizontalLayoutGroup>();
    line.padding = {10, 10, 8, 8};
    line.spacing = 8;
    line.childAlignment = engine::TextAnchor::MiddleLeft;
    Sized(row, -1, 72);

    engine::Node& icon = row.CreateChild("Icon");
    icon.AddComponent<engine::Image>().SetColor(engine::Color::Hex(0x1D6F8C));
    Sized(icon, 48, 48);

    engine::Node& texts = row.CreateChild("Texts");
    texts.AddComponent<engine::VerticalLayoutGroup>().spacing = 2;
    Sized(texts, 220, 56).flexibleWidth = 1;
    AddLabel(texts, "Title", "Marina do Funchal " + std::to_string(i), 18);
    AddLabel(texts, "Subtitle", "32.6450, -16.9120 · VHF 09", 13);

    prices.push_back(&AddLabel(row, "Price", "120 €/mo", 15));

    engine::Node& chip = row.CreateChild("Chip");
    chip.AddComponent<engine::Image>().cornerRadius = 12;
    chip.AddComponent<engine::HorizontalLayoutGroup>().padding = {8, 8, 4, 4};
    AddLabel(chip, "ChipLabel", "Fuel", 12);

    engine::Node& badge = row.CreateChild("Badge");
    badge.AddComponent<engine::Image>().cornerRadius = 6;
    Sized(badge, 12, 12);

    engine::Node& divider = row.CreateChild("Divider");
    divider.AddComponent<engine::LayoutElement>().ignoreLayout = true;
    divider.PlaceAt({0.5F, 1.0F}, {0.5F, 1.0F}, {0, 0}, {400, 1});
    divider.AddComponent<engine::Image>().SetColor(engine::Color::Hex(0xDDE3E8));
  }
  return prices;
}

void ReportNodes(benchmark::State& state, const engine::Runtime& runtime) {
  int count = 0;
  CountNodes(runtime.Root(), count);
  state.counters["nodes"] = count - 1;  // the scene root is not the screen's
}

void BM_StepIdle(benchmark::State& state) {
  engine::sdl::FontLibrary fonts;
  engine::Runtime runtime(kScreen);
  runtime.SetMetrics(&fonts);
  BuildList(runtime);
  runtime.Step(runtime.FrameTime());
  for (auto _ : state) runtime.Step(runtime.FrameTime());
  ReportNodes(state, runtime);
  runtime.SetMetrics(nullptr);
}
BENCHMARK(BM_StepIdle)->Unit(benchmark::kMicrosecond);

void BM_StepWithLayout(benchmark::State& state) {
  engine::sdl::FontLibrary fonts;
  engine::Runtime runtime(kScreen);
  runtime.SetMetrics(&fonts);
  const auto prices = BuildList(runtime);
  runtime.Step(runtime.FrameTime());
  int frame = 0;
  for (auto _ : state) {
    prices[static_cast<size_t>(frame % kRows)]->SetText(std::to_string(100 + frame % 900) + " €/mo");
    ++frame;
    runtime.Step(runtime.FrameTime());
  }
  ReportNodes(state, runtime);
  runtime.SetMetrics(nullptr);
}
BENCHMARK(BM_StepWithLayout)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
  engine::Runtime runtime(kScreen);
  engine::sdl::Frontend frontend(runtime, {450, 800, true, "Brelmo bench"});
  const auto prices = BuildList(runtime);
  frontend.Frame(runtime.FrameTime());
  int frame = 0;
  for (auto _ : state) {
    prices[static_cast<size_t>(frame % kRows)]->SetText(std::to_string(100 + frame % 900) + " €/mo");
    ++frame;
    frontend.Frame(runtime.FrameTime());
  }
  ReportNodes(state, runtime);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
