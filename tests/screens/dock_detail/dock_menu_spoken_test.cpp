// The dock detail screen as a screen reader hears it, driven through the real scene in Portuguese:
// the dock's name is a heading, the pictures and the place buttons are named, the favourite star
// is a toggle, the prices are said in words and the contact rows as what a tap does.
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/accessibility_mirror.h"
#include "engine/runtime.h"
#include "tests/screens/dock_detail/dock_screens_fixture.h"

namespace screens::testing {
namespace {

class DockMenuSpokenTest : public DockScreensFixture {
 protected:
  const engine::AccessibleItem* Heard(const std::string& name) {
    engine::AccessibilityMirror& mirror = Runtime().Accessibility();
    mirror.Update();
    const auto& items = mirror.Items();
    const auto found =
        std::find_if(items.begin(), items.end(), [&](const engine::AccessibleItem& i) { return i.name == name; });
    return found != items.end() ? &*found : nullptr;
  }
};

TEST_F(DockMenuSpokenTest, TheDockPageIsReadInWordsAndItsRowsAsActions) {
  catalogue::API::Docks& funchal = Scene().GetDocks().docks.at(kFunchal);
  funchal.dockPrices = {{0.0F, 8.0F, 260.0F, false}};
  Open(kFunchal);

  const engine::AccessibleItem* title = Heard(funchal.name);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->role, engine::AccessibleRole::Heading);
  const engine::AccessibleItem* star = Heard("Favorito");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->pressed, std::optional<bool>(false));
  TapNamed("FavouriteButton");
  EXPECT_EQ(Heard("Favorito")->pressed, std::optional<bool>(true));
  EXPECT_NE(Heard("Fotografia de " + funchal.name), nullptr);

  TapNamed("ContactToggle");
  const engine::AccessibleItem* call = Heard("Ligar para " + funchal.phone);
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->actionable);
  EXPECT_NE(Heard("Escrever para " + funchal.email), nullptr) << "the @ sign is not read";

  // Each shift of the opening hours is one phrase; its dash is not read on its own.
  Reveal(*Visible("WorkingHours"));
  EXPECT_EQ(funchal.workingHours, "08:00\u201312:00/13:00\u201319:00");
  EXPECT_NE(Heard("das 08:00 às 12:00"), nullptr);
  EXPECT_NE(Heard("das 13:00 às 19:00"), nullptr);
  EXPECT_EQ(Heard("\u2013"), nullptr);
  EXPECT_EQ(Heard("08:00"), nullptr);

  Reveal(*Visible("PricePrefab"));
  EXPECT_NE(Heard("0 a 8 metros, 260 euros por mês"), nullptr);
  Reveal(*Visible("DockMap"));
  EXPECT_NE(Heard("Mapa de " + funchal.name), nullptr);
}

}  // namespace
}  // namespace screens::testing
