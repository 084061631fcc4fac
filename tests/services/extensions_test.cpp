/*
 * Checks the helpers of services::Extensions, mostly by running tables of inputs against expected
 * results. Bad input is answered in two ways that callers must tell apart: some helpers return a
 * neutral value, others throw std::invalid_argument. Number parsing depends on the current
 * culture, so those cases set one through CultureScope, which puts the former one back. The last
 * test builds a small node tree and must force a layout before its scroll positions mean anything.
 */
#include "services/extensions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "culture_scope.h"
#include "engine/layout.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/widgets.h"

using localisation::SystemLanguage;
namespace Extensions = services::Extensions;

namespace {

using Extensions::Coordinates;

TEST(ExtensionsSplit, KeepsEmptyPartsAndSplitsOnlyAtTheWholeSpacer) {
  using Parts = std::vector<std::string>;
  EXPECT_EQ(Extensions::Split("a,,b", ","), (Parts{"a", "", "b"}));
  EXPECT_EQ(Extensions::Split(",a,", ","), (Parts{"", "a", ""}));
  // The spacer includes its spaces, so the hyphens and their spaces inside each opening time
  // survive, as does the bare slash in the next case.
  EXPECT_EQ(Extensions::Split("09:00 - 13:00 / 14:00 - 18:00", " / "), (Parts{"09:00 - 13:00", "14:00 - 18:00"}));
  EXPECT_EQ(Extensions::Split("a/b / c", " / "), (Parts{"a/b", "c"}));
  EXPECT_EQ(Extensions::Split("abc", "--"), (Parts{"abc"}));
  // Empty text gives one empty part, not an empty list.
  EXPECT_EQ(Extensions::Split("", ","), (Parts{""}));
}

TEST(ExtensionsIsNullOrEmpty, AbsentOrEmptyArrays) {
  const std::vector<int> none;
  const std::vector<int> one{1};
  // The cast gives the null pointer an element type, so the call is made as with a real vector
  // pointer.
  EXPECT_TRUE(Extensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(Extensions::IsNullOrEmpty(&none));
  EXPECT_FALSE(Extensions::IsNullOrEmpty(&one));
  // An optional without a value counts as empty, just as a null pointer does.
  EXPECT_TRUE(Extensions::IsNullOrEmpty(std::optional<std::vector<int>>{}));
  EXPECT_FALSE(Extensions::IsNullOrEmpty(std::optional<std::vector<int>>{one}));
  EXPECT_TRUE(Extensions::IsNullOrEmpty(none));
  EXPECT_FALSE(Extensions::IsNullOrEmpty(one));
}

// One address with the answers of both checks. The structural check is the looser one: it looks at
// the "@" and the domain's dots, so "@example.org" passes it yet is no email.
struct EmailCase {
  const char* address;
  bool verified;  // the structural check alone
  bool email;     // the pattern and the structural check
};

TEST(ExtensionsEmail, PatternAndStructuralCheck) {
  // Numeric hosts need exactly four parts of at most 255, and a leading zero as in 099 is allowed.
  // The case ending in a line break guards against an end-of-text match that tolerates a final
  // newline.
  const EmailCase cases[] = {
      {"ana@example.org", true, true},
      {"ana.silva@marina.example.pt", true, true},
      {"joão@exemplo.pt", true, true},  // \w takes letters of any script
      {"ana@exémplo.pt", true, true},
      {"x_1@192.168.1.20", true, true},
      {"a@b@example.org", false, false},    // two "@"
      {"ana@example", false, false},        // no "." in the domain
      {"ana@example.", false, false},       // the domain ends with "."
      {"ana@example.museum", true, false},  // a top-level label of five letters
      {"@example.org", true, false},
      {"ana silva@example.org", true, false},
      {"ana.@example.org", true, false},
      {"a@bc.pt", true, true},   // a single ASCII letter before the "@"
      {"1@bc.pt", true, false},  // but not a single digit
      {"a.1@bc.pt", true, true},
      {"ab.@bc.pt", true, false},
      {"ab..c@bc.pt", true, false},
      {"ab@1bc.pt", true, false},  // a host label starts with a letter
      {"ab@b.pt", true, false},    // and has at least two characters
      {"ab@bc.p", true, false},
      {"ab@bc.p1", true, false},
      {"ab@bc.info", true, true},
      {"ab@bc.travel", true, false},
      {"ab+c@bc.pt", true, false},
      {"ab@255.249.199.099", true, true},
      {"ab@256.1.1.1", true, false},
      {"ab@1.1.1", true, false},
      {"ab@1.1.1.1.1", true, false},
      {"ab@bc.pt\n", true, false},
      {"\xff\xfe@bc.pt", true, false},  // ill-formed UTF-8
      {"", false, false},
  };
  for (const EmailCase& c : cases) {
    EXPECT_EQ(Extensions::VerifyEmailAddress(c.address), c.verified) << c.address;
    EXPECT_EQ(Extensions::IsEmail(c.address), c.email) << c.address;
  }
}

TEST(ExtensionsEmail, ALongAddressOfManyLabelsIsCheckedWithoutBacktracking) {
  // The pattern itself takes about 20 s for this one, three times longer per extra label.
  std::string domain;
  // Gives 24 labels, 120 characters in all, before the top-level label is added.
  for (int label = 0; label < 24; ++label) domain += "abcd.";
  EXPECT_TRUE(Extensions::IsEmail("info@" + domain + "pt"));
  // Differs from the accepted address only in its last label. A backtracking matcher would try the
  // many ways to divide the labels before giving up, so a refusal is its slowest case.
  EXPECT_FALSE(Extensions::IsEmail("info@" + domain + "museum"));
}

TEST(ExtensionsToEnum, NamesIgnoringCaseAndUnknownNamesRaise) {
  EXPECT_EQ(Extensions::ToEnum<SystemLanguage>("Portuguese"), SystemLanguage::Portuguese);
  EXPECT_EQ(Extensions::ToEnum<SystemLanguage>("eNGLISH"), SystemLanguage::English);
  EXPECT_EQ(Extensions::ToEnum<SystemLanguage>("chinesetraditional"), SystemLanguage::ChineseTraditional);
  EXPECT_THROW((void)Extensions::ToEnum<SystemLanguage>("Klingon"), std::invalid_argument);
  // The trailing space is not trimmed: case is ignored, but the rest of the name must match
  // exactly.
  EXPECT_THROW((void)Extensions::ToEnum<SystemLanguage>("Portuguese "), std::invalid_argument);
}

struct NumberCase {
  const char* culture;
  const char* text;
  engine::Vec2 vector;
};

TEST(ExtensionsCoordinates, ParsedInTheCurrentCulture) {
  // Zero is the answer to anything that is not two numbers. The comma splits the parts in every
  // culture, even where it is also the decimal separator, so in Portuguese "32,-16" reads as two
  // whole numbers, while "32.6,-16.9" fails on its points. Spaces around a number are accepted.
  const NumberCase cases[] = {
      {"en-US", "32.6,-16.9", {32.6F, -16.9F}},
      {"en-US-u-va-posix", " 32.6 , -16.9 ", {32.6F, -16.9F}},
      {"en-US", "32.6", {0, 0}},
      {"en-US", "32.6,-16.9,1", {0, 0}},
      {"en-US", "32.6,north", {0, 0}},
      {"pt-PT", "32,-16", {32.0F, -16.0F}},
      {"pt-PT", "32.6,-16.9", {0, 0}},  // "." is no decimal separator in Portuguese
      {"fr-FR", "32.6,-16.9", {0, 0}},
  };
  for (const NumberCase& c : cases) {
    // Lives for one pass of the loop, so the former culture is back before the next case sets its
    // own.
    const CultureScope culture(c.culture);
    EXPECT_EQ(Extensions::ConvertToVector2(c.text), c.vector) << c.culture << " " << c.text;
  }
  // Named so that it lasts to the end of the test. An unnamed temporary would restore the former
  // culture at the end of this very statement.
  const CultureScope english("en-US");
  EXPECT_EQ(Extensions::ConvertToCoordinates("32.6465,-16.9086"), (Coordinates{32.6465, -16.9086}));
  EXPECT_EQ(Extensions::ConvertToCoordinates("1,2,3"), Coordinates{});
  EXPECT_EQ(Extensions::ConvertToCoordinates("32.6"), Coordinates{});
  // Unlike ConvertToVector2, which returns zero for "32.6,north", this one throws when a part is
  // no number. A wrong count of parts still gives the default coordinates.
  EXPECT_THROW((void)Extensions::ConvertToCoordinates("32.6,west"), std::invalid_argument);
}

TEST(ExtensionsColour, HtmlHexColours) {
  using engine::Color;
  EXPECT_EQ(Extensions::ConvertHexToColor("#FF0000"), Color::Hex(0xFF0000));
  EXPECT_EQ(Extensions::ConvertHexToColor("#0a3d8f"), Color::Hex(0x0A3D8F));
  // The fourth pair of digits is the opacity: 0x80 is 128, so 128 / 255, about 0.5.
  EXPECT_EQ(Extensions::ConvertHexToColor("#00FF0080"), Color::Hex(0x00FF00, 128.0F / 255.0F));
  EXPECT_EQ(Extensions::ConvertHexToColor("#fff"), Color::White());
  // In the short form each digit is doubled: f008 stands for FF000088, and 0x88 is 136.
  EXPECT_EQ(Extensions::ConvertHexToColor("#f008"), Color::Hex(0xFF0000, 136.0F / 255.0F));
  // A missing "#", a digit that is not hexadecimal, a wrong length and a colour name all give the
  // clear colour, and nothing is thrown.
  for (const char* wrong : {"FF0000", "#GG0000", "#12345", "#", "red", ""}) {
    EXPECT_EQ(Extensions::ConvertHexToColor(wrong), Color::Clear()) << wrong;
  }
}

TEST(ExtensionsSprites, SplitCutsTheWholeTextureRowByRowFromTheTop) {
  auto texture = std::make_shared<engine::Texture>(100, 100);
  const auto whole = Extensions::ToSprite(texture);
  EXPECT_EQ(whole->texture, texture);
  EXPECT_EQ(whole->rect, (engine::Rect{0, 0, 100, 100}));
  EXPECT_EQ(whole->pivot, (engine::Vec2{0, 0}));

  // Cut from a sprite on part of the texture: the whole texture is still what is cut.
  engine::Sprite corner;
  corner.texture = texture;
  corner.rect = {0, 0, 10, 10};
  // 100 / 3 is cut to 33 whole pixels, so the cells end at 99 and the last row and column of
  // pixels belong to none. Cells are numbered along each row: cell 3 starts the second row, and
  // cell 8 lies at 2 * 33 = 66 both ways.
  const auto cells = Extensions::SplitSprite(corner, 3, 3);
  ASSERT_EQ(cells.size(), 9U);
  EXPECT_EQ(cells[0]->rect, (engine::Rect{0, 0, 33, 33}));
  EXPECT_EQ(cells[1]->rect, (engine::Rect{33, 0, 33, 33}));
  EXPECT_EQ(cells[3]->rect, (engine::Rect{0, 33, 33, 33}));
  EXPECT_EQ(cells[8]->rect, (engine::Rect{66, 66, 33, 33}));
  for (size_t i = 0; i < cells.size(); ++i) {
    // Each cell is named after its place in the list, counted from 0.
    EXPECT_EQ(cells[i]->name, std::to_string(i));
    EXPECT_EQ(cells[i]->pivot, (engine::Vec2{0, 0}));
    EXPECT_EQ(cells[i]->texture, texture);
  }
  // The columns come first and the rows second: four columns of 25 pixels over the full height,
  // the last starting at 75.
  const auto strip = Extensions::SplitSprite(*whole, 4, 1);
  ASSERT_EQ(strip.size(), 4U);
  EXPECT_EQ(strip[3]->rect, (engine::Rect{75, 0, 25, 100}));
}

TEST(ExtensionsInterface, LayoutRebuildsAtOnceAndListsScrollToTheirEnds) {
  engine::Runtime runtime;
  engine::Node& list = runtime.Root().CreateChild("list");
  // The list is the visible window, 300 high, against which the scrolling below is measured.
  list.PlaceAt({0, 0}, {0, 0}, {0, 0}, {200, 300});
  auto& scroll = list.AddComponent<engine::ScrollView>();
  engine::Node& content = list.CreateChild("content");
  content.PlaceAt({0, 0}, {0, 0}, {0, 0}, {200, 0});
  content.AddComponent<engine::VerticalLayoutGroup>();
  // Lets the content take its height from its rows. It starts at 0 and should reach 9 * 100 = 900.
  auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
  fitter.verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 9; ++i) {
    content.CreateChild("row" + std::to_string(i)).AddComponent<engine::LayoutElement>().preferredHeight = 100;
  }
  scroll.content = &content;

  // Shows that no layout has run yet, so the heights checked next can only come from the forced
  // rebuild.
  ASSERT_EQ(content.Child(0).Height(), 0.0F);
  Extensions::ForceLayoutRebuilder(content);
  EXPECT_EQ(content.Child(0).Height(), 100.0F);
  EXPECT_EQ(content.Height(), 900.0F);

  Extensions::ScrollToBottom(scroll);
  EXPECT_EQ(scroll.NormalizedPosition().y, 0.0F);
  // Content of 900 in a window of 300 leaves 600 to scroll. At the bottom, where the normalised
  // position is 0, its top edge lies 600 above the window's; at the top, where the position is 1,
  // the two edges meet at 0.
  EXPECT_FLOAT_EQ(content.WorldRect().y, -600.0F);
  Extensions::ScrollToTop(scroll);
  EXPECT_EQ(scroll.NormalizedPosition().y, 1.0F);
  EXPECT_FLOAT_EQ(content.WorldRect().y, 0.0F);
}

}  // namespace
