/*
 * Puts skin components on nodes of a real runtime and reads back what they wrote to the image or
 * label beside them. The target component goes on first, because adding a skin component to a node
 * in the scene applies the skin at once. The sheet belongs to the fixture and is passed by
 * pointer, so a test can alter it before adding a component. Its fonts and sizes differ from those
 * the labels start with, which shows whether a label was written.
 */
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "skin/ui_data_link.h"

using skin::ColorSheet;
using skin::FontSheet;
using skin::FontSizes;
using skin::SpriteSheet;
using skin::UIColor;
using skin::UIImageD;
using skin::UIText;

namespace {

using engine::Color;

// Shared by the sheet and the expectations. Labels also start out in kRed, so one that still shows
// it was left alone.
const Color kRed = Color::Hex(0xFF0000);
const Color kBlue = Color::Hex(0x0A3D8F);
const Color kYellow = Color::Hex(0xF5C400);

class SkinTest : public ::testing::Test {
 protected:
  SkinTest() {
    // The sprites run from entry0 to entry66, so a sprite's name tells which place in the list was
    // read.
    for (int i = 0; i < 67; ++i) {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = "entry" + std::to_string(i);
      sheet.spritesheet.push_back(sprite);
    }
    // Each list is read by enum value, so the order here decides the results: ColorSheet::Yellow
    // finds kYellow at place 5.
    sheet.colors = {Color::White(), Color::Clear(), kBlue, kBlue.WithAlpha(0.5F), Color::Hex(0x8C8C8C),
                    kYellow,        kRed,           Color::Black(), Color::Hex(0x3FA9F5)};
    sheet.fonts = {"Roboto-Light", "Roboto-Medium", "Roboto-Bold", "Baskervville-Regular", "Baskervville-Bold"};
    sheet.fontAssets = {"OpenSans-Regular"};
    // Enum order, not order of size: Text34 is at place 5 and subtitle50 at place 7.
    sheet.fontSizes = {80, 60, 40, 30, 20, 34, 100, 50};
  }

  // An element as a template leaves it: a label with its own look.
  template <class Label>
  Label& AddLabel(engine::Node& node) {
    auto& label = node.AddComponent<Label>();
    label.SetFont("Template-Font");
    label.SetFontSize(14);
    label.SetColor(kRed);
    // Off at first, so that the rich text test can see the skin turn it on.
    label.SetWrap(false);
    return label;
  }

  engine::Runtime runtime;
  skin::UIData sheet;
};

TEST_F(SkinTest, ImageTakesTheSheetPictureOneBeforeItsEntryAndTheColour) {
  engine::Node& node = runtime.Root().CreateChild("flag");
  auto& image = node.AddComponent<engine::Image>();
  node.AddComponent<UIImageD>(&sheet, SpriteSheet::FlagPortugal, ColorSheet::Yellow);
  ASSERT_NE(image.GetSprite(), nullptr);
  // FlagPortugal has the value 44, and 44 - 1 = 43.
  EXPECT_EQ(image.GetSprite()->name, "entry43");
  EXPECT_EQ(image.GetColor(), kYellow);

  engine::Node& last = runtime.Root().CreateChild("remove");
  auto& lastImage = last.AddComponent<engine::Image>();
  last.AddComponent<UIImageD>(&sheet, SpriteSheet::RemoveFilter, ColorSheet::RightBlue);
  // RemoveFilter has the value 67, so it reads place 66, the last one. Without the shift by one
  // the read would miss the list.
  EXPECT_EQ(lastImage.GetSprite()->name, "entry66");
}

TEST_F(SkinTest, DefaultPictureClearsTheImageAndStillColoursIt) {
  engine::Node& node = runtime.Root().CreateChild("plain");
  auto& image = node.AddComponent<engine::Image>();
  // The image starts with a sprite, so the null below can only come from the component clearing
  // it.
  image.SetSprite(std::make_shared<engine::Sprite>());
  node.AddComponent<UIImageD>(&sheet, SpriteSheet::Default, ColorSheet::Blue50);
  EXPECT_EQ(image.GetSprite(), nullptr);
  EXPECT_EQ(image.GetColor(), kBlue.WithAlpha(0.5F));
}

TEST_F(SkinTest, TextTakesFontSizeAndColour) {
  engine::Node& node = runtime.Root().CreateChild("title");
  auto& text = AddLabel<engine::Text>(node);
  node.AddComponent<UIText>(&sheet, FontSheet::BaskervileRegular, FontSizes::Text34, ColorSheet::Blue);
  // The label gets the sheet's string, not a name made from the enum entry, so the two may be
  // spelled differently.
  EXPECT_EQ(text.Font(), "Baskervville-Regular");
  EXPECT_EQ(text.FontSize(), 34);
  EXPECT_EQ(text.GetColor(), kBlue);
}

TEST_F(SkinTest, TextWithoutASheetGetsNoFontSizeZeroAndWhite) {
  engine::Node& node = runtime.Root().CreateChild("orphan");
  auto& text = AddLabel<engine::Text>(node);
  // A null sheet is no error for text: the label's look is overwritten with fallbacks, and the
  // entries given here have no effect.
  node.AddComponent<UIText>(nullptr, FontSheet::RobotoBold, FontSizes::Title60, ColorSheet::Red);
  EXPECT_EQ(text.Font(), "");
  EXPECT_EQ(text.FontSize(), 0);
  EXPECT_EQ(text.GetColor(), Color::White());
}

TEST_F(SkinTest, RichTextTakesTheRichFontAndWraps) {
  engine::Node& node = runtime.Root().CreateChild("rich");
  auto& text = AddLabel<engine::RichText>(node);
  // The font comes from fontAssets, a separate list from the one UIText reads.
  node.AddComponent<skin::UITextMesh>(&sheet, skin::FontAssetSheet::OpenSansRegular, FontSizes::subtitle50,
                                      ColorSheet::Gray);
  EXPECT_EQ(text.Font(), "OpenSans-Regular");
  EXPECT_EQ(text.FontSize(), 50);
  EXPECT_EQ(text.GetColor(), Color::Hex(0x8C8C8C));
  EXPECT_TRUE(text.Wrap());
}

TEST_F(SkinTest, ColourGoesToTheImageElseToTheLabel) {
  engine::Node& both = runtime.Root().CreateChild("both");
  auto& image = both.AddComponent<engine::Image>();
  auto& label = AddLabel<engine::Text>(both);
  // The image wins when a node has both, and the label keeps the template's red.
  both.AddComponent<UIColor>(&sheet, ColorSheet::Yellow);
  EXPECT_EQ(image.GetColor(), kYellow);
  EXPECT_EQ(label.GetColor(), kRed);

  engine::Node& labelOnly = runtime.Root().CreateChild("label");
  auto& lone = AddLabel<engine::Text>(labelOnly);
  labelOnly.AddComponent<UIColor>(&sheet, ColorSheet::Black);
  EXPECT_EQ(lone.GetColor(), Color::Black());

  engine::Node& empty = runtime.Root().CreateChild("empty");
  // With neither image nor label the colour has nowhere to go, and that is accepted.
  EXPECT_NO_THROW(empty.AddComponent<UIColor>(&sheet, ColorSheet::Black));
}

TEST_F(SkinTest, TemplateFieldsSetOnADetachedNodeApplyWhenItJoinsTheScene) {
  auto detached = engine::Node::Create(runtime, "row");
  auto& text = AddLabel<engine::Text>(*detached);
  auto& skin = detached->AddComponent<UIText>();
  skin.skinData = &sheet;
  skin.font = FontSheet::RobotoMedium;
  skin.fontSize = FontSizes::Text20;
  skin.color = ColorSheet::RightBlue;
  // Adding the component to a detached node applies nothing yet, which leaves time to fill in its
  // fields.
  EXPECT_EQ(text.FontSize(), 14);
  // Only the pointer moves; the node stays where it is, so text can still be read afterwards.
  runtime.Root().AddChild(std::move(detached));
  EXPECT_EQ(text.Font(), "Roboto-Medium");
  EXPECT_EQ(text.FontSize(), 20);
  EXPECT_EQ(text.GetColor(), Color::Hex(0x3FA9F5));
}

TEST_F(SkinTest, SkinIsAppliedOnceAtCreation) {
  engine::Node& node = runtime.Root().CreateChild("kept");
  auto& text = AddLabel<engine::Text>(node);
  node.AddComponent<UIText>(&sheet, FontSheet::RobotoLight, FontSizes::Title80, ColorSheet::White);
  // The sheet holds no 12, so this size survives only if neither the toggling nor the frame below
  // applies the skin again.
  text.SetFontSize(12);
  node.SetActive(false);
  node.SetActive(true);
  runtime.Step(runtime.FrameTime());
  EXPECT_EQ(text.FontSize(), 12);
}

TEST_F(SkinTest, ShortSheetRaisesAndLeavesTheTemplateLook) {
  // Leaves 80, 60 and 40. Text30 is at place 3, the first one gone.
  sheet.fontSizes.resize(3);
  engine::Node& node = runtime.Root().CreateChild("short");
  auto& text = AddLabel<engine::Text>(node);
  EXPECT_THROW(node.AddComponent<UIText>(&sheet, FontSheet::RobotoBold, FontSizes::Text30, ColorSheet::Blue),
               std::out_of_range);
  // The font and colour could be found, yet neither was written: every lookup has to succeed
  // before the label is touched.
  EXPECT_EQ(text.Font(), "Template-Font");
  EXPECT_EQ(text.FontSize(), 14);
  EXPECT_EQ(text.GetColor(), kRed);
}

TEST_F(SkinTest, ElementWithoutItsTargetIsAMissingReference) {
  engine::Node& node = runtime.Root().CreateChild("bare");
  EXPECT_THROW(node.AddComponent<UIImageD>(&sheet, SpriteSheet::Back), engine::MissingReferenceError);
  engine::Node& image = runtime.Root().CreateChild("image");
  image.AddComponent<engine::Image>();
  // The image is present here, so the null sheet is what raises the error, where UIText would fall
  // back.
  EXPECT_THROW(image.AddComponent<UIImageD>(nullptr, SpriteSheet::Back), engine::MissingReferenceError);
}

}  // namespace
