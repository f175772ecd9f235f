/*
 * Numbers the views from 0 to 26 without gaps, with each value written out so that reordering the
 * names leaves their numbers unchanged; None is 0, the value of a zero-initialised variable.
 */
#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Keys of the view registry.
enum class UIViewType : int32_t {
  None = 0,
  Menu = 1,
  Settings = 2,
  Login = 3,
  GenricPopup = 4,
  Logout = 5,
  GrillKingLoading = 6,
  GKTutorial = 7,
  BHTutorial = 8,
  FPTutorial = 9,
  FPLoading = 10,
  BHLoading = 11,
  ConfirmationPopup = 12,
  Referrel = 13,
  FacebookLinkConfirmation = 14,
  TwoButtonPopup = 15,
  ThreeButtonPopup = 16,
  SpinTheWheel = 17,
  DailyRewards = 18,
  Replenish = 19,
  ReferAndEarn = 20,
  LeaderBoard = 21,
  OneButtonPopup = 22,
  Profile = 23,
  Achievment = 24,
  TopHUDMenu = 25,
  Share = 26,
};

}  // namespace Game::GlobalConstants
