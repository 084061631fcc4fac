// Scripted walks: reading them, and running them on a headless scene as a user would.
#include "engine/sdl/frontend/walk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/image/image_codec.h"
#include "dump_file.h"
#include "engine/testing/doubles/temp_data_folder.h"
#include "headless_scene.h"

namespace frontend_tests {
namespace {

using engine::sdl::Walk;
using engine::sdl::WalkError;
using Kind = engine::sdl::WalkStep::Kind;

// Gives back the text of the WalkError so that a case can compare it whole. A script that is
// accepted by mistake yields "(no error)", which matches no expected message and so fails the
// case.
std::string WalkMessage(const std::string& script) {
  try {
    (void)Walk::Parse(script, "w.txt");
  } catch (const WalkError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(WalkScript, ReadsEveryStepSkippingBlankLinesAndComments) {
  // The input mixes indentation, a CR LF ending after the type step and a last line without any
  // line break, all of which must read like plain lines.
  const Walk walk = Walk::Parse(
      "# a walk\n"
      "\n"
      "wait 1.5\n"
      "  tap 10 20\n"
      "tap-text \"Explore the \\\"docks\\\"\"\n"
      "tap-name Button\n"
      "drag 1 2 3 4 0.5\n"
      "wheel 5 6 -2\n"
      "type \"Funchal \\\\ Porto\"\r\n"
      "back\n"
      "screenshot out/shot.png\n"
      "dump \"with space.jsonl\"\n"
      "quit",
      "w.txt");
  const auto& steps = walk.Steps();
  // The checks below index up to 10, so a wrong count has to end the test here.
  ASSERT_EQ(steps.size(), 11U);
  const Kind kinds[] = {Kind::Wait, Kind::Tap,  Kind::TapText,    Kind::TapName, Kind::Drag, Kind::Wheel,
                        Kind::Type, Kind::Back, Kind::Screenshot, Kind::Dump,    Kind::Quit};
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].kind, kinds[i]) << i;
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[0].numbers, std::vector<float>{1.5F});
  EXPECT_EQ(steps[1].numbers, (std::vector<float>{10, 20}));
  EXPECT_EQ(steps[2].text, "Explore the \"docks\"");
  EXPECT_EQ(steps[3].text, "Button");
  EXPECT_EQ(steps[4].numbers, (std::vector<float>{1, 2, 3, 4, 0.5F}));
  EXPECT_EQ(steps[5].numbers, (std::vector<float>{5, 6, -2}));
  // The script itself holds two backslashes, which read as one, and the carriage return after the
  // closing quote stays out of the text.
  EXPECT_EQ(steps[6].text, "Funchal \\ Porto");
  EXPECT_EQ(steps[9].text, "with space.jsonl");
  EXPECT_EQ(steps[10].line, 13);
}

TEST(WalkScript, RejectsBadLinesWithFileLineAndWhat) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Each script has one bad line, and the message must name that line even after a good one or a
  // comment. An empty quoted label is refused like an absent one.
  const Case cases[] = {
      {"wait 1\njump 3 4\n", "w.txt:2: unknown step \"jump\""},
      {"tap 10\n", "w.txt:1: expected tap X Y"},
      {"tap 10 20 30\n", "w.txt:1: expected tap X Y"},
      {"tap ten 20\n", "w.txt:1: \"ten\" is not a number, expected tap X Y"},
      {"wait 1s\n", "w.txt:1: \"1s\" is not a number, expected wait SECONDS"},
      {"wait -1\n", "w.txt:1: the time cannot be negative"},
      {"# c\ntap-text \"Explore\n", "w.txt:2: a quote is not closed"},
      {"tap-text\n", "w.txt:1: expected tap-text \"Label\""},
      {"tap-text \"\"\n", "w.txt:1: expected tap-text \"Label\""},
      {"screenshot a.png b.png\n", "w.txt:1: expected screenshot FILE"},
      {"back now\n", "w.txt:1: expected back"},
  };
  for (const Case& c : cases) EXPECT_EQ(WalkMessage(c.script), c.message) << c.script;
}

TEST(WalkScript, AFileThatCannotBeReadIsAnError) { EXPECT_THROW((void)Walk::Load("/nonexistent/walk.txt"), WalkError); }

// A button and an input field, on a window twice the interface size.
class WalkRun : public ::testing::Test {
 protected:
  // The 450 x 800 background fills the 900 x 1600 window, so one interface unit is two window
  // pixels. Boxes are placed in interface units, while taps and dumped rectangles are in window
  // pixels.
  WalkRun() : scene(900, 1600) {
    HeadlessScene::Box(*scene.canvas, "Background", {0, 0, 450, 800}, engine::Color::White());
    auto& face = HeadlessScene::Box(*scene.canvas, "GoButton", {100, 100, 200, 50}, engine::Color::Hex(0x1D6F8C));
    auto& button = face.GetNode().AddComponent<engine::Button>();
    button.onClick.AddListener([this] { ++presses; });
    engine::Node& caption = face.GetNode().CreateChild("Caption");
    caption.Stretch();
    // The label sits on a child, not on the node with the Button, so tap-text has to get from the
    // text to the button around it.
    caption.AddComponent<engine::Text>().SetText("Go");

    engine::Node& fieldNode = HeadlessScene::Place(*scene.canvas, "Search", {50, 300, 350, 40});
    fieldNode.AddComponent<engine::Image>();
    field = &fieldNode.AddComponent<engine::InputField>();
    engine::Node& text = fieldNode.CreateChild("Text");
    text.Stretch();
    field->textComponent = &text.AddComponent<engine::Text>();
    field->textComponent->SetColor(engine::Color::Black());
    scene.Frame();
  }

  // Parse reads the whole script before the first step is done, so a badly written line leaves the
  // scene untouched. The result is true when the walk reached quit.
  bool Run(const std::string& script) { return Walk::Parse(script, "w.txt").Run(scene.Frontend()); }

  // Steps done before the failing one keep their effect on the scene, so a test can check the
  // presses afterwards.
  std::string RunMessage(const std::string& script) {
    try {
      Run(script);
    } catch (const WalkError& e) {
      return e.what();
    }
    return "(no error)";
  }

  HeadlessScene scene;
  engine::InputField* field = nullptr;
  int presses = 0;
  engine::testing::TempDataFolder folder;
};

TEST_F(WalkRun, TapsByTextByNameAndByWindowPixel) {
  EXPECT_FALSE(Run("tap-text Go\ntap-name GoButton\n"));
  EXPECT_EQ(presses, 2);
  // The button covers window pixels 200..600 x 200..300.
  Run("tap 400 250\ntap 400 350\n");
  // One more than before: y 250 is inside the button, y 350 is 50 pixels below its lower edge.
  EXPECT_EQ(presses, 3);
}

TEST_F(WalkRun, TypesIntoTheFirstVisibleField) {
  // No tap goes to the field first, and the second step adds to the text instead of replacing it.
  Run("type \"Funchal\"\ntype \" Marina\"\n");
  EXPECT_EQ(field->GetText(), "Funchal Marina");
}

TEST_F(WalkRun, QuitEndsTheWalkBeforeTheStepsAfterIt) {
  EXPECT_TRUE(Run("tap-text Go\nquit\ntap-text Go\n"));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(scene.Frontend().QuitRequested());
}

TEST_F(WalkRun, WaitLetsVirtualTimePass) {
  const double before = scene.runtime.Time();
  Run("wait 2\n");
  EXPECT_NEAR(scene.runtime.Time() - before, 2.0, scene.runtime.FrameTime());
}

TEST_F(WalkRun, StepsThatCannotBeDoneStopTheWalk) {
  EXPECT_EQ(RunMessage("wait 0\ntap-text Stop\ntap-text Go\n"),
            "w.txt:2: tap-text: no visible interactable element shows \"Stop\"");
  EXPECT_EQ(presses, 0);
  EXPECT_EQ(RunMessage("tap-name Search\n"), "w.txt:1: tap-name: no visible interactable node is named \"Search\"");
  // x 900 is the first column past the window, whose columns run from 0 to 899.
  EXPECT_EQ(RunMessage("tap 900 10\n"), "w.txt:1: tap: 900 10 lies outside the 900x1600 window");
  // A node moved off the window is found but cannot be tapped: refused like a tap there.
  engine::Node& go = *scene.canvas->Find("GoButton");
  // 600 units are 1200 window pixels, which takes the button's centre from x 400 to 1600 while y
  // stays at 250.
  go.SetAnchoredPosition({go.AnchoredPosition().x + 600.0F, go.AnchoredPosition().y});
  EXPECT_EQ(RunMessage("tap-name GoButton\n"), "w.txt:1: tap-name: 1600 250 lies outside the 900x1600 window");
  EXPECT_EQ(RunMessage("tap-text Go\n"), "w.txt:1: tap-text: 1600 250 lies outside the 900x1600 window");
  EXPECT_EQ(presses, 0);
  // A folder cannot be made inside a file.
  std::ofstream(folder.Path() / "file") << "x";
  // rfind from position 0 can only match at the very start, so this checks the prefix and leaves
  // the rest of the message open.
  EXPECT_EQ(RunMessage("screenshot \"" + (folder.Path() / "file" / "s.png").string() + "\"\n")
                .rfind("w.txt:1: screenshot: ", 0),
            0U);
  field->GetNode().SetActive(false);
  EXPECT_EQ(RunMessage("type abc\n"), "w.txt:1: type: no visible input field to type into");
}

TEST_F(WalkRun, DumpsVisibleNodesAndScreenshotsTheFrame) {
  const auto dump = folder.Path() / "dump.jsonl";
  const auto shot = folder.Path() / "shots" / "s.png";
  // Hiding the field lets the checks below show that an inactive node and its child Text are both
  // left out of the dump.
  field->GetNode().SetActive(false);
  Run("dump \"" + dump.string() + "\"\nscreenshot \"" + shot.string() + "\"\n");

  const std::vector<nlohmann::json> nodes = brelmo_test::ReadDump(dump);
  const auto find = [&](const std::string& name) { return brelmo_test::FindNamed(nodes, name); };
  const nlohmann::json* caption = find("Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ((*caption)["text"], "Go");
  EXPECT_EQ((*caption)["path"], "Canvas/GoButton/Caption");
  // The caption is stretched over the button, so it has the button's box of 100, 100, 200, 50
  // doubled into window pixels.
  EXPECT_EQ((*caption)["rect"], (nlohmann::json{200.0, 200.0, 400.0, 100.0}));
  ASSERT_NE(find("GoButton"), nullptr);
  EXPECT_EQ((*find("GoButton"))["interactable"], true);
  EXPECT_EQ(find("Search"), nullptr);
  EXPECT_EQ(find("Text"), nullptr);

  std::ifstream png(shot, std::ios::binary);
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
  const auto picture = engine::DecodeImage(bytes);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 900);
  EXPECT_EQ(picture->Height(), 1600);
  EXPECT_TRUE(PixelIs(*picture, 400, 220, engine::Color::Hex(0x1D6F8C)));
}

// A script that types can tell from a dump where the input fields are.
TEST_F(WalkRun, DumpMarksInputFields) {
  const auto dump = folder.Path() / "fields.jsonl";
  Run("dump \"" + dump.string() + "\"\n");
  const std::vector<nlohmann::json> nodes = brelmo_test::ReadDump(dump);
  const nlohmann::json* search = brelmo_test::FindNamed(nodes, "Search");
  ASSERT_NE(search, nullptr);
  // The default of false turns an absent mark into a failed comparison instead of an exception.
  EXPECT_EQ(search->value("input", false), true);
  ASSERT_NE(brelmo_test::FindNamed(nodes, "GoButton"), nullptr);
  // Other nodes leave the key out altogether instead of writing false.
  EXPECT_FALSE(brelmo_test::FindNamed(nodes, "GoButton")->contains("input"));
}

}  // namespace
}  // namespace frontend_tests
