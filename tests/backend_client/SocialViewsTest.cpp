// The lobby's social views against the real embedded service: leaderboard rows, referral code
// entry, the refer-and-earn popup and claim, and the desktop's share folder.
#include "tests/backend_client/AccountFixture.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

#include "engine/core/Input.h"
#include "engine/platform/HeadlessPlatformServices.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ShareFolder.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/auth/DevSignInLogin.h"
#include "game/progression/ProgressionAssets.h"
#include "game/progression/RewardScriptable.h"
#include "game/progression/social/LeaderboardView.h"
#include "game/progression/social/ReferAndEarnView.h"
#include "game/progression/social/ReferralView.h"
#include "game/progression/social/ShareView.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/ViewHandler.h"
#include "server/GameRules.h"
#include "tests/backend_client/BackendSeeder.h"

namespace lumora::test {
namespace {

using Game::Networking::PlayFab::PlayerLeaderboardEntry;
using Game::UI::LeaderboardObject;
using Game::UI::LeaderboardView;
using Game::UI::ReferAndEarnView;
using Game::UI::ReferralView;

// Builds the lobby's views on a canvas without the rest of the lobby and drives them by keys,
// button clicks and frames. A test starts the app and signs in first, then calls BuildLobby(),
// then opens views.
class SocialViewsTest : public AccountFixture {
 protected:
  void TearDown() override {
    Game::Modules::Auth::DevSignInLogin::Disable();
    AccountFixture::TearDown();
  }
  // Signs in as the developer's stand-in account "dev-`name`", as --dev-signin does.
  void DevSignIn(const std::string& name, bool isSilent = false) {
    ASSERT_TRUE(Game::Modules::Auth::DevSignInLogin::Enable(name));
    SignIn(LoginType::GOOGLE, isSilent);
  }
  // The file the embedded service opens in the data directory. A seeder that writes here before
  // StartApp() prepares the players the app will meet.
  std::string DbPath() const { return (dir_ / "backend.db").string(); }
  // The balance the game holds locally, which is what a claim must leave alone until the backend
  // has answered.
  int64_t Coins() const { return UserDataManager::Instance()->LocalUserData()->savedProgress.gc; }
  // From now on the analytics manager runs and its coins-in lines are kept in coinsIn_.
  void RecordCoinsIn() {
    // The component is added to the managers object, so the app must have been started. Lines
    // tracked before this call are not kept.
    managers_->AddComponent<Game::Managers::AnalyticsManager>();
    tracked_ = Game::Managers::AnalyticsManager::OnEventTracked.Add([this](const std::string& e) {
      if (e.starts_with("TokenAdded|")) coinsIn_.push_back(e);
    });
  }
  // The row object the list shows for entry `index`, scrolled into view.
  LeaderboardObject* Row(int index) {
    // The list has few row objects and reuses them for other entries, so it needs a frame after
    // scrolling to fill them. The returned pointer stands for this entry only until the next
    // scroll.
    leaderboard_->leaderboardScrollController->list->ScrollToIndex(index);
    Step();
    engine::SceneObject* row = leaderboard_->leaderboardScrollController->list->RowForIndex(index);
    return row ? row->GetComponent<LeaderboardObject>() : nullptr;
  }
  void BuildLobby() {
    canvas_ = engine::RectTransform::CreateObject("Canvas", nullptr, {0, 0}, {1920, 1080});
    // The canvas stays inactive until the handler and the views hang under it, so they become
    // active together; the step at the end gives them their first frame.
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
    // Settles before and, inside Animate(), after the animation, so requests made by loading the
    // view and those made later are both answered before the test looks.
    Settle();
    Animate();
  }
  void Animate() {
    // Five frames of 0.1 s make half a second. Small steps let the animation pass through its
    // frames instead of jumping to its end.
    for (int i = 0; i < 5; ++i) app_.Step(0.1);
    Settle();
  }
  // Types `code` into the referral box, as keys.
  void Type(const std::string& code) {
    referral_->referralCodeInput->SetFocused(true);
    for (char c : code) {
      // Relies on the key values for digits and for letters being consecutive: '7' becomes Num0 +
      // 7 and 'C' becomes A + 2. Codes may hold only digits and upper-case letters, since other
      // characters would land on unrelated keys. The cast to unsigned char keeps isdigit defined
      // for negative char values.
      const auto key =
          std::isdigit(static_cast<unsigned char>(c))
              ? static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + (c - '0'))
              : static_cast<engine::Key>(static_cast<int>(engine::Key::A) + (c - 'A'));
      // Press and release each get a frame of their own, so a repeated letter, as in "ZZZZZZ",
      // arrives as separate key presses.
      engine::Input::FeedKey(key, true);
      Step();
      engine::Input::FeedKey(key, false);
      Step();
    }
  }
  // Goes the player's way: empty box, typed keys, button, answer. The returned text is whatever
  // the message label shows afterwards, so a caller expecting silence must clear the label first.
  std::string Refer(const std::string& code) {
    referral_->referralCodeInput->SetValue("");
    Type(code);
    referral_->continueButton->OnClick().Invoke();
    Settle();
    return referral_->message->GetText();
  }
  std::string OwnCode() const { return PlayFabManager::Instance()->userData()->referralCode; }

  // These pointers do not own what they point to. They are null until BuildLobby(), and after an
  // engine reset the lobby must be built again before they are used.
  engine::SceneObject* canvas_ = nullptr;
  LeaderboardView* leaderboard_ = nullptr;
  ReferAndEarnView* referAndEarn_ = nullptr;
  ReferralView* referral_ = nullptr;
  Game::UI::ShareView* share_ = nullptr;
  std::vector<std::string> coinsIn_;
  // Optional because a subscription exists only in tests that call RecordCoinsIn(); as a member it
  // lasts beyond that call.
  std::optional<engine::Event<const std::string&>::Subscription> tracked_;
};

TEST_F(SocialViewsTest, ShareCapturesTheScreenBeforeShowingAndSharesThatPicture) {
  StartApp();
  SignIn(LoginType::Guest);
  BuildLobby();
  auto* platform = engine::Platform::Headless();
  ASSERT_NE(platform, nullptr);
  // Drops what the headless platform recorded so far, so the counts below cover this test's shares
  // alone.
  platform->Reset();
  share_->Share();
  EXPECT_TRUE(platform->Shares().empty());  // nothing captured yet: nothing shared
  Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::Share);
  EXPECT_EQ(Game::UI::ViewHandler::Instance()->OpenViewCount(), 1u);
  EXPECT_TRUE(share_->Capture().empty());  // the capture waits for the frame's end
  // The frames stepped here reach the end the capture waits for, and only then does the view have
  // a picture path to share.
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
  // The same nameless entry is asked 400 times and the set keeps the distinct results. A name
  // fixed per entry would leave a single one.
  for (int i = 0; i < 400; ++i) fallbacks.insert(LeaderboardObject::NameOf({0, "id", "", 0}));
  for (const auto& name : fallbacks) {
    ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
    // Skips the six letters of "Player" and reads the number behind them.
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
  // Comes after the coins were won: reported first, the 12,500 would exceed what the backend has
  // seen.
  PlayFabManager::Instance()->ReportEarnedGC(12500);
  Settle();
  BuildLobby();
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);
  const auto& entries = leaderboard_->leaderboardScrollController->Entries();
  ASSERT_EQ(entries.size(), 1u);
  // The player is the only entry, at position 0, and ranks are shown as position plus one.
  EXPECT_EQ(leaderboard_->currentUserObject->userRank->GetText(), "1");
  EXPECT_EQ(leaderboard_->currentUserObject->coinCount->GetText(), "12,500");
  engine::SceneObject* row = leaderboard_->leaderboardScrollController->list->RowForIndex(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetComponent<LeaderboardObject>()->userRank->GetText(), "1");

  // Fed a longer week, the rows come from the list's own few objects.
  std::vector<PlayerLeaderboardEntry> week;
  // Positions run from 0 to 99 and values from 1000 down to 901, so the last row must read rank
  // 100.
  for (int i = 0; i < 100; ++i)
    week.push_back({i, "p" + std::to_string(i), "N" + std::to_string(i), 1000 - i});
  leaderboard_->PopulateData(week);
  Step();
  // Fewer than 20 row objects serve 100 entries; the last entry gets one of them after scrolling.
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
  // The flag is static and keeps its value from an earlier test, so it is set back before the view
  // opens.
  ReferAndEarnView::showedPopup = false;
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);
  EXPECT_TRUE(leaderboard_->leaderboardScrollController->Entries().empty());
  EXPECT_TRUE(journal_->Named("GetLeaderboard").empty());
  Open(Game::GlobalConstants::UIViewType::ReferAndEarn);
  EXPECT_EQ(referAndEarn_->referralCode->GetText(), "-");
  // The flag stays unset because a guest was offered nothing; the one offer per run is not used
  // up.
  EXPECT_FALSE(ReferAndEarnView::showedPopup);
}

TEST_F(SocialViewsTest, ReferralCodesGetTheBackendsOwnAnswers) {
  // The fake login's token decides the account, so changing it makes two players within one test:
  // one who owns a code and one who enters it.
  FakeGoogleLogin::idToken = "friend";
  StartApp();
  SignIn(LoginType::GOOGLE);
  // Copied before the logout, since OwnCode() reads the user data of whoever is signed in at the
  // time.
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
  // A refusal gives the button back, so the player can correct the code and send it again.
  EXPECT_TRUE(referral_->continueButton->Interactable());
  // The label still shows the previous refusal. Cleared here, an empty text afterwards proves that
  // the accepted code wrote nothing.
  referral_->message->SetText("");
  Refer(friendsCode);
  EXPECT_EQ(referral_->message->GetText(), "");  // accepted: the view closes without a word
  EXPECT_EQ(Refer(friendsCode), "A referral code was already used on this account");
  // The token is static, so the default is put back for the tests that run later in this process.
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
  // The code entry opens on top of the refer-and-earn view, which stays open beneath it and
  // already shows the player's own code.
  EXPECT_EQ(handler->TopView(), referral_);
  EXPECT_EQ(referAndEarn_->referralCode->GetText(), OwnCode());
  // Two views are open, so it takes two unloads to close both.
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
  // Opens the popup directly with an amount the backend knows nothing about, so the claim is bound
  // to be refused.
  referAndEarn_->ShowClaimPopup(3000);
  ASSERT_EQ(referAndEarn_->claimPopup->messageTexts[0]->GetText(),
            "Congratulations!\n you've earned 3,000 Gold Coins");
  referAndEarn_->claimPopup->firstButton->OnClick().Invoke();
  // The button is off from the click until the answer, which keeps a second click from sending a
  // second claim.
  EXPECT_FALSE(referAndEarn_->claimPopup->firstButton->Interactable());
  Settle();
  EXPECT_EQ(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, before);
  EXPECT_TRUE(Toasted("No referral rewards to claim"));
  EXPECT_TRUE(referAndEarn_->claimPopup->firstButton->Interactable());
  EXPECT_EQ(Game::UI::ViewHandler::Instance()->TopView(), referAndEarn_->claimPopup.Get());
}

// 150 other players, every third without a display name, earning 10, 20, ... 1,500 this week.
TEST_F(SocialViewsTest, ASeededLeaderboardRanksTheTopHundredAndFindsThePlayersRow) {
  {
    // The inner block ends the seeder before StartApp(), so the service finds the finished
    // database.
    BackendSeeder seeder(DbPath(), std::chrono::system_clock::now());
    for (int i = 0; i < 150; ++i)
      seeder.Add("seed-" + std::to_string(i), i % 3 == 0 ? "" : "Name" + std::to_string(i),
                 10 * (i + 1));
  }
  StartApp();
  DevSignIn("ana");
  UserDataManager::Instance()->AddOrReduceGC(995, true);
  // The 51 seeded players with i from 99 to 149 earned 1,000 to 1,500 and stand ahead, which puts
  // 995 at rank 52, index 51.
  PlayFabManager::Instance()->ReportEarnedGC(995);  // between 990 and 1,000: rank 52
  Settle();
  BuildLobby();
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);

  const auto& entries = leaderboard_->leaderboardScrollController->Entries();
  ASSERT_EQ(entries.size(), 100u);
  EXPECT_EQ(leaderboard_->currentUserObject->userRank->GetText(), "52");
  EXPECT_EQ(leaderboard_->currentUserObject->userName->GetText(), "ana");
  EXPECT_EQ(leaderboard_->currentUserObject->coinCount->GetText(), "995");
  // Both ends of the list and the neighbours of the player's row. Above it, index k holds seed 149
  // - k, so index 50 is seed 99 without a name; below it the seeds move down by one, so index 99
  // is seed 51, also nameless.
  for (int index : {0, 1, 50, 51, 52, 99}) {
    LeaderboardObject* row = Row(index);
    ASSERT_NE(row, nullptr) << index;
    // The entry is the expected value: rank, coins and name on the row must agree with it, except
    // that a nameless entry gets a drawn player number.
    const auto& entry = entries[index];
    EXPECT_EQ(row->userRank->GetText(), std::to_string(index + 1));
    EXPECT_EQ(row->coinCount->GetText(),
              Game::Utility::CurrencyFormatter::FormatCurrency(entry.StatValue));
    const std::string name = row->userName->GetText();
    if (entry.DisplayName.empty()) {
      ASSERT_EQ(name.rfind("Player", 0), 0u) << name;
      const int number = std::stoi(name.substr(6));
      EXPECT_TRUE(number >= 1 && number <= 792) << name;
    } else {
      EXPECT_EQ(name, entry.DisplayName);
    }
  }
  EXPECT_EQ(entries[0].StatValue, 1500);
  EXPECT_EQ(entries[0].DisplayName, "Name149");
  EXPECT_EQ(entries[2].DisplayName, "");  // seed-147
  EXPECT_EQ(Row(2)->userName->GetText().rfind("Player", 0), 0u);
  EXPECT_EQ(entries[51].PlayFabId, PlayFabManager::Instance()->playFabID());

  // A player below the top 100 keeps the own row as built.
  engine::Engine::Reset();
  Restart();
  Game::Modules::Auth::DevSignInLogin::Disable();
  DevSignIn("bo");
  BuildLobby();
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);
  EXPECT_EQ(leaderboard_->leaderboardScrollController->Entries().size(), 100u);
  EXPECT_EQ(leaderboard_->currentUserObject->userRank->GetText(), "-");
  EXPECT_EQ(leaderboard_->currentUserObject->userName->GetText(), "You");
}

// Last week "dev-ana" came second behind a rival: this week's first visit offers 2,000 coins.
TEST_F(SocialViewsTest, ALeaderboardPrizeIsOfferedOnTheNextVisitAndPaidOnceAfterTheBackendAccepts) {
  {
    // The seeder's clock is set back seven days, so these earnings count for the week before the
    // one the app runs in.
    BackendSeeder seeder(DbPath(), std::chrono::system_clock::now() - std::chrono::days(7));
    seeder.Add("seed-rival", "Rival", 5000);
    // "dev-ana" is the id that DevSignIn("ana") signs in with, so the app meets this account and
    // its second place instead of creating a new one.
    seeder.Add("dev-ana", "ana", 3000);
    seeder.Add("seed-third", "Third", 100);
  }
  StartApp();
  RecordCoinsIn();
  DevSignIn("ana");
  BuildLobby();
  // Taken after the sign-in, so the balance already includes what a login brings and the prize is
  // the only difference left.
  const int64_t before = Coins();
  auto* handler = Game::UI::ViewHandler::Instance();
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);
  ASSERT_EQ(handler->TopView(), leaderboard_->claimPopup.Get());
  const auto& lines = leaderboard_->claimPopup->messageTexts;
  EXPECT_EQ(lines[0]->GetText(), "Congratulations!\n you've earned 2,000 Gold Coins");
  EXPECT_NE(lines[2]->GetText().find("rank 2"), std::string::npos) << lines[2]->GetText();

  leaderboard_->claimPopup->firstButton->OnClick().Invoke();
  EXPECT_FALSE(leaderboard_->claimPopup->firstButton->Interactable());
  EXPECT_EQ(Coins(), before);  // nothing before the backend's answer
  Settle();
  EXPECT_EQ(Coins(), before + 2000);
  EXPECT_EQ(handler->TopView(), leaderboard_);
  EXPECT_EQ(journal_->Count("claimLeaderboardReward"), 1);

  // A second claim of the same prize is refused and pays nothing.
  const auto claim = journal_->Named("claimLeaderboardReward").back().args;
  // Repeats the claim past the popup, using the week from the first request's own arguments. The
  // backend must refuse it, since the interface no longer offers it.
  leaderboard_->ClaimReward({claim.at("week").get<int64_t>(), "", 2, 2000});
  Settle();
  EXPECT_TRUE(Toasted("This leaderboard prize was already claimed"));
  EXPECT_EQ(Coins(), before + 2000);
  // Exactly one line: neither the click before the answer nor the refused second claim was tracked
  // as coins received.
  EXPECT_EQ(coinsIn_, std::vector<std::string>{"TokenAdded|Given|Leaderboard|2000"});

  // The next visit offers nothing more.
  engine::Engine::Reset();
  Restart();
  DevSignIn("ana", true);
  BuildLobby();
  Open(Game::GlobalConstants::UIViewType::LeaderBoard);
  EXPECT_EQ(Game::UI::ViewHandler::Instance()->TopView(), leaderboard_);
}

TEST_F(SocialViewsTest, AReferralRewardIsPaidOnlyOnceTheBackendAcceptedTheClaim) {
  {
    BackendSeeder seeder(DbPath(), std::chrono::system_clock::now());
    const auto owner = seeder.Add("dev-friend", "friend");
    // The owner's code comes from the answer to createNewUser, and the newcomer then enters it,
    // which ties the two accounts together.
    const std::string code = seeder.Function(owner, "createNewUser", {})["referralCode"];
    const auto newcomer = seeder.Add("seed-newcomer", "newcomer");
    seeder.Function(newcomer, "processReferral", {{"referralCode", code}});
    for (int spin = 0; spin < 20; ++spin)  // the referral counts once the newcomer has played
      seeder.Function(newcomer, "updateGC", {{"amount", 10}, {"isSubstracting", true}});
  }
  StartApp();
  RecordCoinsIn();
  DevSignIn("friend");
  // This field counts referrals waiting for their reward, not coins. The popup turns the 1 into
  // 100 coins.
  ASSERT_EQ(PlayFabManager::Instance()->userData()->referralReward, 1);
  BuildLobby();
  const int64_t before = Coins();
  Open(Game::GlobalConstants::UIViewType::ReferAndEarn);
  auto* handler = Game::UI::ViewHandler::Instance();
  ASSERT_EQ(handler->TopView(), referAndEarn_->claimPopup.Get());
  EXPECT_EQ(referAndEarn_->claimPopup->messageTexts[0]->GetText(),
            "Congratulations!\n you've earned 100 Gold Coins");  // 1 x referrelRewardGCCount
  referAndEarn_->claimPopup->firstButton->OnClick().Invoke();
  // Between click and answer neither the balance nor the analytics may change; both follow only
  // when the claim has been accepted.
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(coinsIn_.empty());
  Settle();
  EXPECT_EQ(Coins(), before + 100);
  EXPECT_EQ(coinsIn_, std::vector<std::string>{"TokenAdded|Given|Referral|100"});
  // The local count is back at zero after the claim, so the same referral has nothing left to pay.
  EXPECT_EQ(PlayFabManager::Instance()->userData()->referralReward, 0);
  EXPECT_EQ(handler->TopView(), referAndEarn_);
}

// The backend pays by the prize table the game shows; both read the same asset.
TEST(PrizeTableTest, TheBackendReadsTheGamesPrizeTable) {
  const auto table = Game::Scriptables::RewardScriptable::Load();
  const auto rules = server::GameRules::FromGameData(
      Game::Data::ProgressionAssets::Directory().parent_path().string());
  // Checked before the loop, because an empty table would make the loop below pass without
  // comparing a prize.
  ASSERT_FALSE(table.rewards.empty());
  ASSERT_EQ(rules.leaderboardPrizes.size(), table.rewards.size());
  for (const auto& reward : table.rewards)
    EXPECT_EQ(rules.PrizeFor(reward.rank), reward.amount) << reward.rank;
  // One rank past the last prize is worth nothing, so the rules do not stretch the last prize to
  // lower ranks.
  EXPECT_EQ(rules.PrizeFor(rules.LastPrizeRank() + 1), 0);
  EXPECT_EQ(Game::UI::LeaderboardView::PrizeText(table).rfind("Top 10 win up to 1,000,000", 0), 0u);
}

TEST(ShareTextTest, TheReferralShareStartsWithTheCode) {
  // rfind with position 0 can match only at the very start of the text, so a result of 0 means the
  // text begins with this prefix.
  EXPECT_EQ(ReferAndEarnView::ShareText("ABC123").rfind("Here is the referral code : ABC123", 0),
            0u);
}

TEST(ShareFolderTest, APictureLandsInTheSharedFolderOfThePicturesDirectory) {
  // The process id keeps test processes running at the same time out of each other's folder; what
  // an earlier process with the same id left is removed first.
  const auto home =
      std::filesystem::temp_directory_path() / ("lumora-share-" + std::to_string(::getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / ".config");
  // The temporary stream closes at the end of the statement, so the settings are on disk before
  // the folder is looked up.
  std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                 << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes HOME.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_PICTURES_DIR");
  // With both XDG variables removed, the pictures directory has to come from user-dirs.dirs under
  // the new HOME, with $HOME expanded: "$HOME/Bilder" plus the "Shared" subfolder.
  EXPECT_EQ(engine::ShareFolder::Folder(), home / "Bilder/Shared");
  std::ofstream(home / "capture.png") << "png bytes";
  const auto first = engine::ShareFolder::Deliver(home / "capture.png");
  const auto second = engine::ShareFolder::Deliver(home / "capture.png");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);  // a second share never overwrites the first
  EXPECT_EQ(first->parent_path(), home / "Bilder/Shared");
  EXPECT_TRUE(std::filesystem::exists(*second));
  // The message shortens the home directory to ~ and names the file as delivered. Without a
  // delivered picture it speaks of the clipboard only.
  EXPECT_EQ(engine::ShareFolder::ToastText(first), "Picture saved to ~/Bilder/Shared/" +
                                                       first->filename().string() +
                                                       "\nText copied to the clipboard");
  EXPECT_EQ(engine::ShareFolder::ToastText(std::nullopt), "Copied to the clipboard");
  // A source that does not exist yields no path, the empty result for which ToastText() has its
  // shorter message.
  EXPECT_FALSE(engine::ShareFolder::Deliver(home / "missing.png"));
  ::setenv("HOME", oldHome.c_str(), 1);
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace lumora::test
