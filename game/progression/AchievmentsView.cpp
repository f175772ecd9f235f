/*
 * Builds the achievements screen in code and refills it on each load. Build creates a fixed set of
 * rows and keeps pointers to their labels, images and buttons. Load takes the current list from
 * the achievement manager, pairs entry i with row i and switches off the rows left without an
 * entry. The view registers with the view handler on creation and unregisters on destruction,
 * under the same view type.
 */
#include "game/progression/AchievmentsView.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/AchievmentManager.h"
#include "game/ui/UIBuilder.h"
#include "game/ui/ViewHandler.h"

namespace Game::Modules::Achievments {

using GlobalConstants::UIViewType;

void AchievmentsView::OnCreate() {
  UIViewBase::OnCreate();
  if (auto* views = UI::ViewHandler::Instance()) views->RegisterView(this, UIViewType::Achievment);
}

void AchievmentsView::OnDestroy() {
  if (auto* views = UI::ViewHandler::Instance())
    views->UnRegisterView(this, UIViewType::Achievment);
}

void AchievmentsView::OnStart() {
  if (backButton) backId_ = backButton->OnClick().AddListener([this] { OnBack(); });
}

void AchievmentsView::Load() {
  UIViewBase::Load();
  engine::Log::Info("Showing Achievments Screen");
  if (adView) adView->TrackShowingAdEvent();
  // Without a manager the list stays empty, so the loop below hides the rows instead of leaving
  // old data on screen.
  std::vector<Data::AchievmentDataItem> rows;
  if (auto* achievements = Managers::AchievmentManager::Instance())
    rows = achievements->GetDataForUI();
  // Runs over rows, not entries: with 7 entries, rows 0 to 6 are filled and 7 to 9 switched off,
  // while an entry beyond the last row is not shown.
  for (size_t i = 0; i < achiementViewItems.size(); ++i) {
    if (!achiementViewItems[i]) continue;
    const bool shown = i < rows.size();
    achiementViewItems[i]->Owner()->SetActive(shown);
    if (shown) achiementViewItems[i]->SetData(rows[i]);
  }
}

AchievmentsView* AchievmentsView::Build(engine::SceneObject* parent) {
  using namespace engine;
  using UI::UIBuilder;
  SceneObject* root =
      RectTransform::CreateObject("AchievmentsView", parent, {960, 540}, {1920, 1080});
  auto* layer = root->AddComponent<Canvas>();
  layer->SetOverrideSorting(true);
  layer->SetSortingOrder(600);
  // Hidden by switching off the canvas, not the root, which Build leaves active at its end.
  layer->SetEnabled(false);
  SceneObject* dim = UIBuilder::Panel(root, "Dim", {0, 0}, {1920, 1080}, "ui/white");
  dim->GetComponent<Image>()->SetColor(Color{0.03f, 0.0f, 0.1f, 0.82f});
  SceneObject* box = UIBuilder::Panel(root, "Box", {0, 30}, {1700, 960}, "ui/panel_dark");
  UIBuilder::Ribbon(box, "Ribbon", {0, -470}, 700);
  UIBuilder::Label(box, "Title", {0, -478}, {600, 70}, "ACHIEVEMENTS", 50, Color::White(), true);
  Button* back =
      UIBuilder::MakeButton(root, "BackButton", {860, -470}, {110, 110}, "", "ui/round_close");

  std::vector<Ptr<AchiementViewItem>> items;
  // One row for each of the ten definitions in the asset. Even k goes left, odd k right, and k / 2
  // is the line, so k = 5 lands at x 415, y -340 + 158 * 2 = -24.
  for (int k = 0; k < 10; ++k) {
    const float x = k % 2 == 0 ? -415.0f : 415.0f;
    // Rows a little tighter than the box allows, to leave the banner its strip at the bottom.
    const float y = -340.0f + 158.0f * static_cast<float>(k / 2);
    SceneObject* row =
        UIBuilder::Panel(box, "Row" + std::to_string(k), {x, y}, {800, 148}, "achievement/row");
    auto* item = row->AddComponent<AchiementViewItem>();
    item->iconImg = UIBuilder::Icon(row, "Icon", {-325, 0}, {112, 112}, "achievement/icon_bronze");
    item->achievmentText =
        UIBuilder::Label(row, "Title", {-50, -42}, {420, 44}, "", 27, Color::White(), true);
    item->achievmentText->SetAlignment(TextAlign::Left);
    // One line each: a wrapped title would run into the goal below it.
    item->achievmentText->SetWrap(false);
    item->targetText =
        UIBuilder::Label(row, "Target", {-50, -4}, {420, 34}, "", 21, Color::FromHex(0xd9c8ff));
    item->targetText->SetAlignment(TextAlign::Left);
    item->targetText->SetWrap(false);
    SceneObject* bar = UIBuilder::Panel(row, "Bar", {-60, 42}, {400, 30}, "ui/bar_bg");
    // 392 by 22 inside the 400 by 30 track leaves a margin of 4 on each side.
    SceneObject* fillObject = RectTransform::CreateObject("Fill", bar, {0, 0}, {392, 22});
    auto* fill = fillObject->AddComponent<Image>(Assets::LoadSprite("ui/bar_fill_gold"));
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetRaycastTarget(false);
    item->fillImage = fill;
    item->progressText =
        UIBuilder::Label(bar, "Progress", {0, 0}, {392, 30}, "", 22, Color::White(), true);
    // Readable over the gold fill as well as the dark track.
    item->progressText->SetShadow(Color{0.15f, 0.05f, 0.25f, 0.95f}, {1, 2});
    item->rewardIconImg = UIBuilder::Icon(row, "RewardIcon", {172, -40}, {40, 40}, "ui/coin");
    item->rewardText =
        UIBuilder::Label(row, "Reward", {290, -40}, {200, 44}, "", 25, Color::White(), true);
    item->rewardText->SetRichText(true);
    item->button = UIBuilder::MakeButton(row, "ClaimButton", {270, 30}, {210, 76}, "CLAIM",
                                         "ui/button_green", 34);
    // Load relies on this order: index k is the k-th cell on screen.
    items.push_back(item);
  }

  UI::InHouseAdView* ad = UI::InHouseAdView::BuildBanner(
      box, {0, 415}, {900, 68}, UI::InHouseAdView::AdLocation::Quests,
      "_BannerAd_LumoraMini_Achievements", "Achievements", UI::InHouseAdView::Art::Strip);

  // The view is attached and wired while the root is inactive. OnStart looks at backButton once,
  // so the pointers have to be in place before the root is switched on.
  root->SetActive(false);
  auto* view = root->AddComponent<AchievmentsView>();
  view->canvas = layer;
  view->backButton = back;
  view->achiementViewItems = items;
  view->adView = ad;
  root->SetActive(true);
  return view;
}

}  // namespace Game::Modules::Achievments
