// The reader's text size: what each kind of label takes from it, the caps of fixed boxes, the
// platform's default and the stored choice, which outlives the app in its data folder.
#include "skin/text_size.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/sdl/services/settings_store.h"
#include "engine/testing/doubles/memory_settings_store.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "skin/ui_data_link.h"

namespace {

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;

class TextSizeTest : public ::testing::Test {
 protected:
  TextSizeTest() {
    sheet.colors.assign(9, engine::Color::White());
    sheet.fonts = {"Roboto-Light", "Roboto-Medium", "Roboto-Bold", "Baskervville-Regular", "Baskervville-Bold"};
    sheet.fontAssets = {"OpenSans-Regular"};
    sheet.fontSizes = {80, 60, 40, 30, 20, 34, 100, 50};
  }

  engine::Text& SkinnedLabel(engine::Node& parent, const char* name, FontSizes size) {
    engine::Node& node = parent.CreateChild(name);
    auto& text = node.AddComponent<engine::Text>();
    node.AddComponent<skin::UIText>(&sheet, FontSheet::RobotoMedium, size, ColorSheet::White);
    return text;
  }

  engine::Runtime runtime;
  skin::UIData sheet;
  engine::testing::MemorySettingsStore settings;
};

struct ScaleCase {
  int percent;
  int label;        // Text40
  int richLabel;    // Text30
  int shellLabel;   // 34 units of its own
  int cappedLabel;  // Text40 under a cap of 1.25
  int hiddenLabel;  // Title80 under an inactive node
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.percent << " %"; }

class TextSizeScale : public TextSizeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TextSizeScale, EveryKindOfLabelFollowsTheSettingAtOnceWithinItsCap) {
  engine::Node& screen = runtime.Root().CreateChild("Screen");
  engine::Text& label = SkinnedLabel(screen, "Label", FontSizes::Text40);
  engine::Node& richNode = screen.CreateChild("Rich");
  auto& rich = richNode.AddComponent<engine::RichText>();
  richNode.AddComponent<skin::UITextMesh>(&sheet, skin::FontAssetSheet::OpenSansRegular, FontSizes::Text30,
                                          ColorSheet::White);
  engine::Node& shellNode = screen.CreateChild("Toast");
  auto& shell = shellNode.AddComponent<engine::Text>();
  shellNode.AddComponent<skin::UIScaledText>(34);
  engine::Node& box = screen.CreateChild("FixedBox");
  skin::CapTextScale(box, 1.25F);
  engine::Text& capped = SkinnedLabel(box, "Capped", FontSizes::Text40);
  engine::Node& hidden = screen.CreateChild("HiddenScreen");
  engine::Text& hiddenLabel = SkinnedLabel(hidden, "Title", FontSizes::Title80);
  hidden.SetActive(false);
  // A colour a screen gave a label since it was skinned stays.
  label.SetColor(engine::Color::Black());

  skin::TextSize size(runtime, &settings);
  size.Set(GetParam().percent);

  EXPECT_EQ(label.FontSize(), GetParam().label);
  EXPECT_EQ(rich.FontSize(), GetParam().richLabel);
  EXPECT_EQ(shell.FontSize(), GetParam().shellLabel);
  EXPECT_EQ(capped.FontSize(), GetParam().cappedLabel);
  EXPECT_EQ(hiddenLabel.FontSize(), GetParam().hiddenLabel);
  EXPECT_EQ(label.GetColor(), engine::Color::Black());
  // A label made after the change takes it too.
  EXPECT_EQ(SkinnedLabel(screen, "Later", FontSizes::Text30).FontSize(), GetParam().richLabel);
  EXPECT_EQ(settings.GetInt(skin::kTextSizeKey), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TextSizeScale,
                         ::testing::Values(ScaleCase{100, 40, 30, 34, 40, 80}, ScaleCase{150, 60, 45, 51, 50, 120},
                                           ScaleCase{200, 80, 60, 68, 50, 160}));

TEST_F(TextSizeTest, ThePlatformsScaleIsTheDefaultRoundedUpToAStepAndTheStoredChoiceWins) {
  struct Case {
    float platform;
    int percent;
  };
  for (const Case c : {Case{1.0F, 100}, Case{1.1F, 125}, Case{1.25F, 125}, Case{16.0F / 12.8F, 125},
                       Case{1.6F, 175}, Case{3.0F, 200}, Case{0.5F, 100}}) {
    runtime.SetTextScale(c.platform);
    EXPECT_EQ(skin::TextSize(runtime, &settings).Percent(), c.percent) << c.platform;
  }
  runtime.SetTextScale(1.5F);
  settings.SetInt(skin::kTextSizeKey, 125);
  skin::TextSize size(runtime, &settings);
  EXPECT_EQ(size.Percent(), 125);
  EXPECT_FLOAT_EQ(runtime.TextScale(), 1.25F);
  size.Step(1);
  EXPECT_EQ(size.Percent(), 150);
  size.Set(260);
  EXPECT_EQ(size.Percent(), 200);
  size.Step(-1);
  size.Step(-1);
  size.Step(-1);
  size.Step(-1);
  size.Step(-1);
  EXPECT_EQ(size.Percent(), 100);
  // A stored size from outside the range (a damaged file) is brought back into it.
  settings.SetInt(skin::kTextSizeKey, 20);
  EXPECT_EQ(skin::TextSize(runtime, &settings).Percent(), 100);
}

TEST_F(TextSizeTest, TheChoiceSurvivesARestartInTheDataFolder) {
  const engine::testing::TempDataFolder folder;
  {
    engine::sdl::FileSettingsStore store(folder);
    skin::TextSize(runtime, &store).Set(175);
  }
  engine::Runtime restarted;
  engine::sdl::FileSettingsStore store(folder);
  const skin::TextSize size(restarted, &store);
  EXPECT_EQ(size.Percent(), 175);
  EXPECT_FLOAT_EQ(restarted.TextScale(), 1.75F);
  EXPECT_EQ(SkinnedLabel(restarted.Root(), "Label", FontSizes::Text40).FontSize(), 70);
}

}  // namespace
