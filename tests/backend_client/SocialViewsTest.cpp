// The lobby's social views against the real embedded service: leaderboard rows, referral code
// entry, the refer-and-earn popup and claim, and the desktop's share folder.
#include "tests/backend_client/AccountFixture.h"

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/core/Input.h"
#include "engine/platform/HeadlessPlatformServices.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareFolder.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/social/LeaderboardView.h"
#include "game/progression/social/ReferAndEarnView.h"
#include "game/progression/social/ReferralView.h"
#include "game/progression/social/ShareView.h"
#include "game/ui/ViewHandler.h"

namespace lumora::test {
namespace {

using Game::Networking::PlayFab::PlayerLeaderboardEntry;
using Game::UI::LeaderboardObject;
using Game::UI::LeaderboardView;
using Game::UI::ReferAndEarnView;
using Game::UI::ReferralView;

class SocialViewsTest : public AccountFixture {
 protected:
  void BuildLobby() {
    canvas_ = engine::RectTransform::CreateObject("Canvas", nullptr, {0, 0}, {1920, 1080});
    canvas_->SetActive(false);
    canvas_->AddComponent<Game::UI::ViewHandler>();
    leaderboard_ = LeaderboardView::Build(canvas_);
    referAndEarn_ = ReferAndEarnView::Build(canvas_);
    referral_ = ReferralView::Build(canvas_);
    share_ = Game::UI::ShareView::Build(canvas_);
    canvas_->SetActive(true);
    Step();
  }
  // Opens a view and lets its opening animation run, then the backend answer.
  void Open(Game::GlobalConstants::UIViewType type) {
    Game::UI::ViewHandler::Instance()->Load(type);
    Settle();
    Animate();
  }
  void Animate() {
    for (int i = 0; i < 5; ++i) app_.Step(0.1);
    Settle();
  }
  // Types `code` into the referral box, as keys.
  void Type(const std::string& code) {
    referral_->referralCodeInput->SetFocused(true);
    for (char c : code) {
      const auto key =
          std::isdigit(static_cast<unsigned char>(c))
              ? static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + (c - '0'))
              : static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (c - 'A'));
      engine::Input::FeedKey(key, true);
      Step();
      engine::Input::FeedKey(key, false);
      Step();
    }
  }
  std::string Refer(const std::string& code) {
    referral_->referralCodeInput->SetValue("");
    Type(code);
    referral_->continueButton->OnClick().Invoke();
    Settle();
    return referral_->message->GetText();
  }
  std::string OwnCode() const { return PlayFabManager::Instance()->userData()->referralCode; }

  engine::SceneObject* canvas_ = nullptr;
  LeaderboardView* leaderboard_ = nullptr;
  ReferAndEarnView* referAndEarn_ = nullptr;
  ReferralView* referral_ = nullptr;
  Game::UI::ShareView* share_ = nullptr;
};

TEST_F(SocialViewsTest, ShareCapturesTheScreenBeforeShowingAndSharesThatPicture) {
  StartApp();
  SignIn(LoginType::Guest);
  BuildLobby();
  auto* platform = engine::Platform::Headless();
  ASSERT_NE(platform, nullptr);
  platform->Reset();
  share_->Share();
  EXPECT_TRUE(platform->Shares().empty());  // nothing captured yet: nothing shared
  Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::Share);
  EXPECT_EQ(Game::UI::ViewHandler::Instance()->OpenViewCount(), 1u);
  EXPECT_TRUE(share_->Capture().empty());  // the capture waits for the frame's end
  Animate();
  ASSERT_FALSE(share_->Capture().empty());
  EXPECT_TRUE(std::filesystem::exists(share_->Capture()));
  share_->Share();
  ASSERT_EQ(platform->Shares().size(), 1u);
  EXPECT_EQ(platform->Shares()[0].text, Game::UI::ShareView::kShareText);
  EXPECT_EQ(std::filesystem::path(platform->Shares()[0].imagePath).filename(), "Image.png");
}

TEST_F(SocialViewsTest, RowsShowRankFromPositionAndAPlayerNumberForMissingNames) {
  std::set<std::string> fallbacks;
  for (int i = 0; i < 400; ++i) fallbacks.insert(LeaderboardObject::NameOf({0, "id", "", 0}));
  for (const auto& name : fallbacks) {
    ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
    const int number = std::stoi(name.substr(6));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, 792);  // 99 x 8
  }
  EXPECT_GT(fallbacks.size(), 20u);  // drawn afresh each time
  EXPECT_EQ(LeaderboardObject::NameOf({3, "id", "Rosa", 10}), "Rosa");
}

TEST_F(SocialViewsTest, TheLeaderboardListsTheWeekAndFillsThePlayersOwnRow) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  // The backend counts no more earned coins than it saw won.
  UserDataManager::Instance()->AddOrReduceGC(12500, true);
  PlayFabManager::Instance()->ReportEarnedGC(12500);
  Settle();
  BuildLobby();
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);
  const auto& entries = leaderboard_->leaderboardScrollController->Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(leaderboard_->currentUserObject->userRank->GetText(), "1");
  EXPECT_EQ(leaderboard_->currentUserObject->coinCount->GetText(), "12,500");
  engine::SceneObject* row = leaderboard_->leaderboardScrollController->list->RowForIndex(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetComponent<LeaderboardObject>()->userRank->GetText(), "1");

  // Fed a longer week, the rows come from the list's own few objects.
  std::vector<PlayerLeaderboardEntry> week;
  for (int i = 0; i < 100; ++i)
    week.push_back({i, "p" + std::to_string(i), "N" + std::to_string(i), 1000 - i});
  leaderboard_->PopulateData(week);
  Step();
  EXPECT_LT(leaderboard_->leaderboardScrollController->list->RowCount(), 20);
  leaderboard_->leaderboardScrollController->list->ScrollToIndex(99);
  Step();
  engine::SceneObject* last = leaderboard_->leaderboardScrollController->list->RowForIndex(99);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetComponent<LeaderboardObject>()->userRank->GetText(), "100");
}

TEST_F(SocialViewsTest, AGuestSeesNoLeaderboardNoCodeAndNoPopup) {
  StartApp();
  SignIn(LoginType::Guest);
  BuildLobby();
  ReferAndEarnView::showedPopup = false;
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);
  EXPECT_TRUE(leaderboard_->leaderboardScrollController->Entries().empty());
  EXPECT_TRUE(journal_->Named("GetLeaderboard").empty());
  Open(Game::GlobalConstants::UIViewType::ReferAndEarn);
  EXPECT_EQ(referAndEarn_->referralCode->GetText(), "-");
  EXPECT_FALSE(ReferAndEarnView::showedPopup);
}

TEST_F(SocialViewsTest, ReferralCodesGetTheBackendsOwnAnswers) {
  FakeGoogleLogin::idToken = "friend";
  StartApp();
  SignIn(LoginType::GOOGLE);
  const std::string friendsCode = OwnCode();
  LoginManager::Instance()->LogOut();
  Settle();

  FakeGoogleLogin::idToken = "newcomer";
  SignIn(LoginType::GOOGLE);
  BuildLobby();
  Open(Game::GlobalConstants::UIViewType::Referrel);
  const size_t before = journal_->Named("processReferral").size();
  EXPECT_EQ(Refer(""), "Code doesn't exist");
  EXPECT_EQ(journal_->Named("processReferral").size(), before);  // no request for nothing
  EXPECT_EQ(Refer("ZZZZZZ"), "Code doesn't exist");
  EXPECT_EQ(Refer(OwnCode()), "You cannot use your own referral code");
  EXPECT_TRUE(referral_->continueButton->Interactable());
  referral_->message->SetText("");
  Refer(friendsCode);
  EXPECT_EQ(referral_->message->GetText(), "");  // accepted: the view closes without a word
  EXPECT_EQ(Refer(friendsCode), "A referral code was already used on this account");
  FakeGoogleLogin::idToken = "google-user-1";
}

TEST_F(SocialViewsTest, ANewAccountIsOfferedTheCodeEntryOncePerRun) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  ASSERT_TRUE(PlayFabManager::Instance()->isNewAccount());
  BuildLobby();
  ReferAndEarnView::showedPopup = false;
  auto* handler = Game::UI::ViewHandler::Instance();
  Open(Game::GlobalConstants::UIViewType::ReferAndEarn);
  EXPECT_EQ(handler->TopView(), referral_);
  EXPECT_EQ(referAndEarn_->referralCode->GetText(), OwnCode());
  handler->Unload();
  handler->Unload();
  // A second lobby in the same run starts the view again: no second offer.
  engine::Engine::Reset();
  Restart();
  SignIn(LoginType::GOOGLE, true);
  BuildLobby();
  Open(Game::GlobalConstants::UIViewType::ReferAndEarn);
  EXPECT_EQ(Game::UI::ViewHandler::Instance()->TopView(), referAndEarn_);
}

TEST_F(SocialViewsTest, ARefusedClaimPaysNothingAndKeepsThePopupForAnotherTry) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  BuildLobby();
  const int64_t before = UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  referAndEarn_->ShowClaimPopup(3000);
  ASSERT_EQ(referAndEarn_->claimPopup->messageTexts[0]->GetText(),
            "Congratulations!\n you've earned 3,000 Gold Coins");
  referAndEarn_->claimPopup->firstButton->OnClick().Invoke();
  EXPECT_FALSE(referAndEarn_->claimPopup->firstButton->Interactable());
  Settle();
  EXPECT_EQ(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, before);
  EXPECT_TRUE(Toasted("No referral rewards to claim"));
  EXPECT_TRUE(referAndEarn_->claimPopup->firstButton->Interactable());
  EXPECT_EQ(Game::UI::ViewHandler::Instance()->TopView(), referAndEarn_->claimPopup.Get());
}

TEST(ShareTextTest, TheReferralShareStartsWithTheCode) {
  EXPECT_EQ(ReferAndEarnView::ShareText("ABC123").rfind("Here is the referral code : ABC123", 0),
            0u);
}

TEST(ShareFolderTest, APictureLandsInTheSharedFolderOfThePicturesDirectory) {
  const auto home =
      std::filesystem::temp_directory_path() / ("lumora-share-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                 << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(engine::ShareFolder::Folder(), home / "Bilder/Shared");
  std::ofstream(home / "capture.png") << "png bytes";
  const auto first = engine::ShareFolder::Deliver(home / "capture.png");
  const auto second = engine::ShareFolder::Deliver(home / "capture.png");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);  // a second share never overwrites the first
  EXPECT_EQ(first->parent_path(), home / "Bilder/Shared");
  EXPECT_TRUE(std::filesystem::exists(*second));
  EXPECT_NE(engine::ShareFolder::ToastText(first).find(first->string()), std::string::npos);
  EXPECT_FALSE(engine::ShareFolder::Deliver(home / "missing.png"));
  ::setenv("HOME", oldHome.c_str(), 1);
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace lumora::test
