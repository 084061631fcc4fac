#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/runtime.h"
#include "engine/widgets.h"
#include "localisation/translate_text.h"
#include "translation_fixture.h"

using localisation::TranslateText;

namespace {

using L = localisation::SystemLanguage;

class TranslateTextTest : public TranslationFixture, public ::testing::Test {
 protected:
  TranslateTextTest() {
    doubles.settings.SetInt("Language", static_cast<int>(L::Portuguese));
    Make(Header({L::Portuguese, L::English}) + "\nTODAY;Hoje;Today\nYESTERDAY;Ontem;Yesterday\n");
  }

  // A label under the parent showing the template text, with its translation component.
  template <class Label, class Component>
  Label& AddLabel(engine::Node& parent, const std::string& name, const std::string& tag) {
    engine::Node& node = parent.CreateChild(name);
    auto& label = node.AddComponent<Label>();
    label.SetText("template");
    node.AddComponent<Component>(tag);
    return label;
  }

  engine::Runtime runtime;
};

TEST_F(TranslateTextTest, LanguageChangeRefreshesOnlyVisiblePlainLabels) {
  engine::Node& shown = runtime.Root().CreateChild("shown");
  engine::Node& hidden = runtime.Root().CreateChild("hidden");
  hidden.SetActive(false);
  auto& visible = AddLabel<engine::Text, TranslateText>(shown, "visible", "TODAY");
  auto& rich = AddLabel<engine::RichText, localisation::TranslateTextMesh>(shown, "rich", "YESTERDAY");
  auto& onHidden = AddLabel<engine::Text, TranslateText>(hidden, "onHidden", "TODAY");
  runtime.Step(runtime.FrameTime());
  EXPECT_EQ(visible.GetText(), "Hoje");
  EXPECT_EQ(rich.GetText(), "Ontem");
  EXPECT_EQ(onHidden.GetText(), "template");

  translate->SetLanguage(L::English);
  EXPECT_EQ(visible.GetText(), "Today");
  EXPECT_EQ(rich.GetText(), "Ontem");
  EXPECT_EQ(onHidden.GetText(), "template");

  // Hidden labels and rich-text labels catch up when they become visible.
  hidden.SetActive(true);
  rich.GetNode().SetActive(false);
  rich.GetNode().SetActive(true);
  EXPECT_EQ(onHidden.GetText(), "Today");
  EXPECT_EQ(rich.GetText(), "Yesterday");
}

TEST_F(TranslateTextTest, KeySetAfterCreationShowsBeforeTheFirstFrame) {
  engine::Node& node = runtime.Root().CreateChild("label");
  auto& label = node.AddComponent<engine::Text>();
  auto& translated = node.AddComponent<TranslateText>();
  translated.translationTag = "YESTERDAY";
  runtime.Step(runtime.FrameTime());
  EXPECT_EQ(label.GetText(), "Ontem");
}

TEST_F(TranslateTextTest, BlankKeyLeavesTheLabelAlone) {
  auto& label = AddLabel<engine::Text, TranslateText>(runtime.Root(), "blank", "  ");
  runtime.Step(runtime.FrameTime());
  translate->SetLanguage(L::English);
  EXPECT_EQ(label.GetText(), "template");
}

TEST_F(TranslateTextTest, HiddenAndDestroyedLabelsLeaveTheRegistry) {
  auto& label = AddLabel<engine::Text, TranslateText>(runtime.Root(), "label", "TODAY");
  auto& other = AddLabel<engine::Text, TranslateText>(runtime.Root(), "other", "TODAY");
  ASSERT_EQ(TranslateText::ActiveLabels().size(), 2U);
  label.GetNode().SetActive(false);
  EXPECT_EQ(TranslateText::ActiveLabels().size(), 1U);
  other.GetNode().Destroy();
  runtime.Step(runtime.FrameTime());
  EXPECT_TRUE(TranslateText::ActiveLabels().empty());
  translate->SetLanguage(L::English);
  EXPECT_EQ(label.GetText(), "Hoje");
}

TEST_F(TranslateTextTest, ObjectWithoutALabelIsAMissingReference) {
  engine::Node& node = runtime.Root().CreateChild("bare");
  EXPECT_THROW(node.AddComponent<TranslateText>("TODAY"), engine::MissingReferenceError);
}

}  // namespace
