/*
 * Checks how popups and screens are looked up by class, stacked, shown and closed, and where the
 * back key goes. The factories are filled by hand from one panel tree, and the panels write their
 * lifecycle calls to a shared log that the tests compare. A popup becomes active at once, but its
 * show call arrives on the next app step, so the log has to be read after stepping.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "GameUiTest.h"
#include "game/brisk/ui/OnBackKey.h"
#include "game/brisk/ui/PopupFactory.h"
#include "game/brisk/ui/ScreenFactory.h"

namespace Game::UI::testing {
namespace {

using namespace BriskTools::UI;
using engine::SceneObject;

// Lives outside the fixture because the panels have no link to it. SetUp empties it so that no
// entries carry over between tests.
std::vector<std::string> calls;

class ShopPopup : public PopupBase {
 public:
  void Init() override { calls.push_back("init shop"); }
  void OnShow() override { calls.push_back("show shop"); }
  void OnHide() override { calls.push_back("hide shop"); }
};
// Has no Init of its own, which is why the log holds only the shop's entry after setup.
class RulesPopup : public PopupBase {
 public:
  void OnShow() override { calls.push_back("show rules"); }
  void OnHide() override { calls.push_back("hide rules"); }
};
class HomeScreen : public ScreenBase {
 public:
  void OnBackKeyPressed() override { calls.push_back("back home"); }
};

class PanelFactoryTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    calls.clear();
    SceneObject* root = SceneObject::Create("Panels");
    // The tree stays inactive until the panel lists and the default screen are filled in, so the
    // factories wake up with complete data.
    root->SetActive(false);
    shop = Panel<ShopPopup>(root, "Shop");
    rules = Panel<RulesPopup>(root, "Rules");
    home = Panel<HomeScreen>(root, "Home");
    popups = root->AddComponent<PopupFactory>();
    popups->allPanels = {shop, rules};
    screens = root->AddComponent<ScreenFactory>();
    screens->allPanels = {home};
    screens->defaultScreen = home;
    keys = root->AddComponent<OnBackKey>();
    root->SetActive(true);
  }
  template <class T>
  static T* Panel(SceneObject* root, const std::string& name) {
    SceneObject* o = SceneObject::Create(name, root);
    auto* p = o->AddComponent<T>();
    // Switched off on its own object, so activating the root later does not show the panel.
    o->SetActive(false);
    return p;
  }
  ShopPopup* shop = nullptr;
  RulesPopup* rules = nullptr;
  HomeScreen* home = nullptr;
  PopupFactory* popups = nullptr;
  ScreenFactory* screens = nullptr;
  OnBackKey* keys = nullptr;
};

TEST_F(PanelFactoryTest, PanelsAreFoundByClassAndShownOneFrameLater) {
  EXPECT_EQ(calls, std::vector<std::string>{"init shop"});
  EXPECT_EQ(popups->GetPanel<RulesPopup>(), rules);
  EXPECT_EQ(screens->currentScreen.Get(), home);
  EXPECT_TRUE(home->IsActive());
  calls.clear();
  popups->Activate<ShopPopup>();
  EXPECT_TRUE(shop->IsActive());
  EXPECT_TRUE(calls.empty());
  app.Step();
  EXPECT_EQ(calls, std::vector<std::string>{"show shop"});
}

TEST_F(PanelFactoryTest, DeactivateByClassPopsTheTopOnlyWhenItIsThatClass) {
  // The stack is now shop below rules. Closing shop only hides it, and closing rules then uncovers
  // the hidden shop as the top entry.
  popups->Activate<ShopPopup>();
  popups->Activate<RulesPopup>();
  EXPECT_EQ(popups->CurrentPopup(), rules);
  popups->Deactivate<ShopPopup>();  // not on top: hidden, the stack stays
  EXPECT_FALSE(shop->IsActive());
  EXPECT_EQ(popups->CurrentPopup(), rules);
  popups->Deactivate<RulesPopup>();
  EXPECT_FALSE(rules->IsActive());
  EXPECT_EQ(popups->CurrentPopup(), shop);
  // Only hidden popups are left: they are dropped and nothing is returned.
  EXPECT_EQ(popups->Deactivate(shop), nullptr);
  EXPECT_EQ(popups->CurrentPopup(), nullptr);
}

TEST_F(PanelFactoryTest, BackKeyGoesToThePopupOnTopElseToTheScreen) {
  popups->Activate<RulesPopup>();
  Back();
  EXPECT_FALSE(rules->IsActive());
  calls.clear();
  // Leaves no popup on the stack, so the second key press falls through to the current screen.
  popups->DeactivateTopPopup();
  Back();
  // Searched rather than compared whole, because hiding a popup may log entries too.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "back home"), calls.end());
}

}  // namespace
}  // namespace Game::UI::testing
