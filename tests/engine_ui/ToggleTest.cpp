/*
 * Checks a toggle's state, its checkmark image and its change event together. The fixture records
 * the values the event raises, so a test can tell a silent change from an announced one and see
 * the order.
 */
#include <vector>

#include "UiTest.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

class ToggleTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject* canvas = MakeCanvas();
    SceneObject* box = MakeBox("Toggle", canvas, {960, 540}, {80, 80});
    // The checkmark is a child of the toggle's box and covers its centre. The toggle shows and
    // hides it by enabling the Image, not by activating the object.
    check = MakeBox("Check", box, {0, 0}, {50, 50})->GetComponent<Image>();
    toggle = box->AddComponent<Toggle>();
    toggle->SetCheckmark(check);
    toggle->OnValueChanged().AddListener([this](bool on) { raised.push_back(on); });
  }
  Toggle* toggle = nullptr;
  Image* check = nullptr;
  std::vector<bool> raised;
};

TEST_F(ToggleTest, SetWithoutNotifyChangesStateAndCheckmarkSilently) {
  toggle->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(check->Enabled());
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->Enabled());
  EXPECT_TRUE(raised.empty());
}

TEST_F(ToggleTest, SetIsOnRaisesOnlyWhenTheStateChanges) {
  toggle->SetIsOn(true);
  // Setting the same value again must raise nothing, hence two entries for three calls.
  toggle->SetIsOn(true);
  toggle->SetIsOn(false);
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, TapFlipsAndRaisesUnlessNotInteractable) {
  app.Tap("Canvas/Toggle");
  // The checkmark is now showing at the centre, so this tap also proves that it does not keep taps
  // from the toggle.
  app.Tap("Canvas/Toggle");
  EXPECT_EQ(raised, (std::vector<bool>{true, false}));
  toggle->SetInteractable(false);
  app.Tap("Canvas/Toggle");
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(raised.size(), 2u);
}

TEST_F(ToggleTest, HiddenCheckmarkIsNotDrawn) {
  DrawList list;
  toggle->SetIsOnWithoutNotify(false);
  list.Build();
  EXPECT_TRUE(list.ItemsOf(check->Owner()).empty());
  toggle->SetIsOnWithoutNotify(true);
  list.Build();
  EXPECT_EQ(list.ItemsOf(check->Owner()).size(), 1u);
}

}  // namespace
}  // namespace engine
