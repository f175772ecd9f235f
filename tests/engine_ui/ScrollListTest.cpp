#include <cmath>
#include <string>

#include "UiTest.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A 400-pixel viewport with rows 40 tall and 10 apart: 8 rows fit, so 10 are made.
class ScrollListTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject* canvas = MakeCanvas();
    SceneObject* view = RectTransform::CreateObject("List", canvas, {960, 540}, {300, 400});
    list = view->AddComponent<ScrollList>();
    list->Setup(
        40, 10,
        [this](SceneObject* content) {
          ++made;
          SceneObject* row = RectTransform::CreateObject("Row", content, {0, 0}, {280, 40});
          row->AddComponent<Text>("");
          row->AddComponent<Image>()->SetRaycastTarget(true);
          auto* button = row->AddComponent<Button>();
          button->OnClick().AddListener([this, row] { clicked = list->IndexOfRow(row); });
          return row;
        },
        [this](SceneObject* row, int index) {
          ++binds;
          row->GetComponent<Text>()->SetText("Item " + std::to_string(index));
        });
  }
  std::string Shown(int index) const {
    SceneObject* row = list->RowForIndex(index);
    return row ? row->GetComponent<Text>()->GetText() : "(not shown)";
  }
  // The row's top edge relative to the viewport's top, in pixels.
  float RowTop(int index) const {
    SceneObject* row = list->RowForIndex(index);
    const Vec2 p = row->WorldPosition();
    return p.y - 20 - (540 - 200);
  }

  ScrollList* list = nullptr;
  int made = 0;
  int binds = 0;
  int clicked = -1;
};

TEST_F(ScrollListTest, ThousandItemsMakeOnlyTheVisibleRowsAndAMargin) {
  list->SetItemCount(1000);
  EXPECT_EQ(list->RowCount(), 8 + ScrollList::kMarginRows);
  EXPECT_EQ(made, 10);
  EXPECT_EQ(Shown(0), "Item 0");
  EXPECT_EQ(Shown(7), "Item 7");
  EXPECT_FLOAT_EQ(list->MaxScrollOffset(), 1000 * 50 - 10 - 400);
}

TEST_F(ScrollListTest, ScrollingShowsTheRightItemsInTheRightPlaces) {
  list->SetItemCount(1000);
  list->SetScrollOffset(5025);  // item 100 starts at 5000: half of it above the top
  EXPECT_EQ(Shown(100), "Item 100");
  EXPECT_EQ(Shown(108), "Item 108");
  EXPECT_EQ(Shown(0), "(not shown)");
  EXPECT_FLOAT_EQ(RowTop(100), -25);
  EXPECT_FLOAT_EQ(RowTop(101), 25);
  EXPECT_EQ(made, 10) << "no rows are made while scrolling";
  list->ScrollToIndex(995);  // near the end: clamped so the last item sits at the bottom
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxScrollOffset());
  EXPECT_EQ(Shown(999), "Item 999");
  EXPECT_FLOAT_EQ(RowTop(999) + 40, 400);
}

TEST_F(ScrollListTest, SmallScrollRebindsOnlyRowsThatChangedItems) {
  list->SetItemCount(1000);
  list->SetScrollOffset(1000);
  const int before = binds;
  list->SetScrollOffset(1050);  // one row further
  EXPECT_EQ(binds - before, 1);
}

TEST_F(ScrollListTest, ShortListMakesOneRowPerItemAndDoesNotScroll) {
  list->SetItemCount(3);
  EXPECT_EQ(list->RowCount(), 3);
  list->SetScrollOffset(500);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
  list->SetItemCount(1000);
  list->SetScrollOffset(20000);
  list->SetItemCount(20);  // shrinking pulls the offset back into range
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxScrollOffset());
  EXPECT_EQ(Shown(19), "Item 19");
}

TEST_F(ScrollListTest, DragScrollsWithoutClickingAndATapClicksARow) {
  list->SetItemCount(1000);
  auto& router = UIPointerRouter::Instance();
  router.Dispatch({PointerPhase::Down, {960, 600}, 0});
  router.Dispatch({PointerPhase::Move, {960, 550}, 0});
  router.Dispatch({PointerPhase::Move, {960, 400}, 0});
  router.Dispatch({PointerPhase::Up, {960, 400}, 0});
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 200);
  EXPECT_EQ(clicked, -1) << "a drag is not a click";
  // Rows now start at item 4 at the top; a tap in the first row's band picks it.
  router.Dispatch({PointerPhase::Down, {960, 360}, 0});
  router.Dispatch({PointerPhase::Up, {960, 360}, 0});
  EXPECT_EQ(clicked, 4);
}

TEST_F(ScrollListTest, WheelScrollsTheListUnderThePointer) {
  list->SetItemCount(1000);
  UIPointerRouter::Instance().DispatchScroll({960, 540}, 120);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 120);
  UIPointerRouter::Instance().DispatchScroll({100, 100}, 120);  // not over the list
  EXPECT_FLOAT_EQ(list->ScrollOffset(), 120);
}

}  // namespace
}  // namespace engine
