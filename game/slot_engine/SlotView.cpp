/*
 * Runs the lobby's slot buttons: a tap leads to the slot's loading view or, when the balance is
 * too low, to a popup offering an ad. LoadSlotConfigs has to run before taps are handled, as the
 * minimums come from the configurations it reads. Views, popups, ads and tracking go through
 * SlotServices.
 */
#include "game/slot_engine/SlotView.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "game/frame/constants/Constants.h"
#include "game/frame/constants/UIViewType.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::SlotEngine {

using GlobalConstants::SlotType;
using GlobalConstants::UIViewType;

namespace {
// Takes the first folder that holds the fp configuration: the asset directory, its parent, then
// the source assets. If none has it, the source path is returned anyway and the failure surfaces
// when the files are loaded.
std::filesystem::path SlotDataRoot() {
  const std::filesystem::path baked = engine::Assets::Directory();
  for (const auto& candidate :
       {baked, baked.parent_path(), std::filesystem::path(LUMORA_SOURCE_ASSETS)}) {
    if (std::filesystem::exists(candidate / "slots" / "fp" / "slot_config.json")) return candidate;
  }
  return LUMORA_SOURCE_ASSETS;
}
}  // namespace

void SlotView::LoadSlotConfigs() {
  const SlotAssets assets(SlotDataRoot());
  // One try covers the three loads, so the first failure skips the rest: if bh fails, fp is loaded
  // while bh and gk keep the values they had.
  try {
    fiestaParadeSlotConfig = assets.Load<SlotConfigSO>("fp", "slot_config");
    brewHaulSlotConfig = assets.Load<SlotConfigSO>("bh", "slot_config");
    grillKingSlotConfig = assets.Load<SlotConfigSO>("gk", "slot_config");
  } catch (const AssetError& error) {
    engine::Log::Error(std::string("lobby: ") + error.what());
  }
}

void SlotView::OnStart() {
  // The listeners hold a checked handle, so a click after this view is gone does nothing.
  engine::Ptr<SlotView> self(this);
  auto bind = [self](engine::Button* b, SlotType slot) {
    // A lobby may leave a button unset; that slot then has no entry.
    if (!b) return;
    b->OnClick().AddListener([self, slot] {
      if (self) self->OnSlotSelected(slot);
    });
  };
  bind(grillKingSlotButton, SlotType::GrillKing);
  bind(brewHaulSlotButton, SlotType::BrewHaul);
  bind(fiestaParadeSlotButton, SlotType::FiestaParade);
  if (inHouseAdButton) {
    inHouseAdButton->OnClick().AddListener([] {
      SlotServices::Track("InHouseCarouselAdClick");
      engine::Platform::OpenLink(GlobalConstants::Constants::IN_HOUSE_CAROUSSEL_AD_URL());
    });
  }
  if (auto* xp = Modules::User::XPLevel::PlayerExperienceManager::Instance()) {
    xp->ShowLevelUpPopup();
  }
}

void SlotView::OnSlotSelected(SlotType slot) {
  // Fiesta Parade is the default, so a type other than the two tested below is treated as it.
  const SlotConfigSO* config = &fiestaParadeSlotConfig;
  UIViewType loading = UIViewType::FPLoading;
  std::string reason = "GetGC_Fiesta_Game";
  if (slot == SlotType::GrillKing) {
    config = &grillKingSlotConfig;
    loading = UIViewType::GrillKingLoading;
    reason = "GetGC_GrillKing";
  } else if (slot == SlotType::BrewHaul) {
    config = &brewHaulSlotConfig;
    loading = UIViewType::BHLoading;
    reason = "GetGC_BrewHaul";
  }
  // Stays 0 when there is no user data, so a slot with a positive minimum then leads to the ad
  // offer.
  int64_t balance = 0;
  auto* user = Managers::UserDataManager::Instance();
  if (user && user->LocalUserData()) balance = user->LocalUserData()->savedProgress.gc;
  // A free-spin run in play costs nothing to finish: the balance holds no player back from the
  // slot that holds it (the others keep their minimum).
  const bool runWaits = user && user->PendingFreeSpinRun(GlobalConstants::SlotTitle(slot));
  // The minimum itself is enough: with a minimum of 1000, a balance of 1000 opens the slot and 999
  // does not, unless a run is waiting.
  if (runWaits || static_cast<double>(balance) >= config->MIN_REQUIRED_BALANCE) {
    SlotServices::OpenView(loading);
    return;
  }
  PopupRequest popup;
  popup.title = BaseSlotGame::kNotEnoughGCTitle;
  popup.body = BaseSlotGame::kNotEnoughGCBody;
  popup.positiveButton = "Watch Ad";
  popup.negativeButton = "Close";
  // Captures the reason by value, since the popup can be answered after this function has
  // returned. The reward is credited in the ad's completion and not on the button press.
  popup.onPositive = [reason] {
    SlotServices::ShowRewardedAd(reason, [] { BaseSlotGame::CreditAdReward(); });
  };
  SlotServices::ShowCommonPopup(popup);
}

}  // namespace Game::SlotEngine
