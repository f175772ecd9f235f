/*
 * Builds and runs the full-screen player of a rewarded video: stacked still scenes that cross-fade
 * over time, a soundtrack, a countdown and an end card. Open creates the canvas, builds the
 * widgets, draws the first frame and starts the sound. OnUpdate then advances the clock until
 * Complete reports the reward and shows the end card. Close ends the ad at any point; before
 * completion it does so without the reward. The flags completed_ and closed_ make each of these
 * endings happen once.
 */
#include "game/services/ads/RewardedAdPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIBuilder.h"

namespace Game::Services::Ads {

using engine::Color;
using engine::SceneObject;
using UI::UIBuilder;

namespace {
constexpr int kScenes = 3;
constexpr double kCrossFade = 0.6;
constexpr int kSortingOrder = 1000;  // above popups, the busy overlay and the offline panel
}  // namespace

RewardedAdPlayer* RewardedAdPlayer::Open(const AdCreative& creative, Callbacks callbacks) {
  SceneObject* root = SceneObject::Create("RewardedAdCanvas");
  // The root stays inactive until everything is built and the creative is set, so no half-built
  // screen appears.
  root->SetActive(false);
  // The ad has to outlive a scene change that happens while it plays.
  root->DontDestroyOnLoad();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kSortingOrder);
  auto* player = root->AddComponent<RewardedAdPlayer>();
  player->creative_ = creative;
  // At least one second, because ShowFrame divides by the duration.
  player->creative_.durationSeconds = std::max(1, creative.durationSeconds);
  player->callbacks_ = std::move(callbacks);
  player->Build();
  root->SetActive(true);
  // Draws the state at time zero; until then the countdown label is empty and the scenes have no
  // fade applied.
  player->ShowFrame();
  // A missing soundtrack is not an error: the ad then plays silently with the same timing.
  if (engine::Assets::HasClip(creative.media)) {
    auto& channel = engine::Audio::Channel(kAudioChannel);
    channel.SetClip(engine::Assets::LoadClip(creative.media));
    channel.SetLoop(false);
    channel.SetVolume(1);
    channel.Play();
  }
  return player;
}

void RewardedAdPlayer::Build() {
  SceneObject* root = Owner();
  SceneObject* black = UIBuilder::Panel(root, "Backdrop", {960, 540}, {1920, 1080}, "ui/white");
  black->GetComponent<engine::Image>()->SetColor(Color::FromHex(0x05020a));

  // The video: its scenes stacked, each faded in on its turn; a tap on it is a click.
  SceneObject* video = engine::RectTransform::CreateObject("Video", root, {960, 540}, {1920, 1080});
  for (int i = 0; i < kScenes; ++i) {
    const std::string name = creative_.media + "/scene_" + std::to_string(i);
    engine::Image* scene =
        UIBuilder::Icon(video, "Scene" + std::to_string(i), {0, 0}, {1920, 1080}, name.c_str());
    scenes.push_back(scene);
  }
  // Fully transparent, this image is there only to catch taps over the whole video area.
  auto* tapArea =
      video->AddComponent<engine::Image>(engine::Assets::LoadSprite("ui/white"), Color{0, 0, 0, 0});
  tapArea->SetRaycastTarget(true);
  videoButton = video->AddComponent<engine::Button>();
  // The listeners hold this engine pointer and test it before use, so a click that arrives after
  // the player is gone does nothing.
  engine::Ptr<RewardedAdPlayer> self(this);
  videoButton->OnClick().AddListener([self] {
    if (self && self->callbacks_.onClicked) self->callbacks_.onClicked();
  });

  SceneObject* badge = UIBuilder::Panel(root, "AdBadge", {90, 56}, {110, 56}, "ui/value_box");
  UIBuilder::Label(badge, "Text", {0, 0}, {100, 50}, "Ad", 32, Color::FromHex(0xffd54a), true);
  SceneObject* timer = UIBuilder::Panel(root, "Countdown", {330, 56}, {340, 56}, "ui/value_box");
  countdownText = UIBuilder::Label(timer, "Text", {0, 0}, {320, 50}, "", 30, Color::White(), true);

  SceneObject* bar = UIBuilder::Panel(root, "Progress", {960, 1066}, {1920, 28}, "ui/bar_bg");
  SceneObject* fillObject = engine::RectTransform::CreateObject("Fill", bar, {0, 0}, {1912, 20});
  auto* fill =
      fillObject->AddComponent<engine::Image>(engine::Assets::LoadSprite("ui/bar_fill_gold"));
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetRaycastTarget(false);
  progressFill = fill;

  // This corner button closes early and forfeits the reward. Complete hides it, and the end card
  // has its own close button.
  closeButton = UIBuilder::MakeButton(root, "Close", {1840, 70}, {96, 96}, "", "ui/round_close");
  closeButton->OnClick().AddListener([self] {
    if (self) self->Close();
  });

  // The end card: the reward is earned; the link or close.
  SceneObject* card = UIBuilder::Panel(root, "EndCard", {960, 540}, {1920, 1080}, "ui/white");
  card->GetComponent<engine::Image>()->SetColor(Color{0.02f, 0.0f, 0.08f, 0.78f});
  SceneObject* box = UIBuilder::Panel(card, "Box", {0, 0}, {1000, 560}, "ui/panel_dark");
  UIBuilder::Ribbon(box, "Ribbon", {0, -275}, 620);
  UIBuilder::Label(box, "Title", {0, -284}, {560, 70}, "REWARD EARNED", 44, Color::White(), true);
  UIBuilder::Icon(box, "Coins", {0, -110}, {200, 160}, "ui/coins_pile");
  UIBuilder::Label(box, "Headline", {0, 40}, {900, 90}, creative_.headline, 40,
                   Color::FromHex(0xffe27a), true);
  // Uses the same callback as a tap on the video, so both count as clicks, and the ad stays open
  // after either.
  visitButton = UIBuilder::MakeButton(box, "VisitButton", {-200, 180}, {360, 112}, "VISIT SITE",
                                      "ui/button_blue", 40);
  visitButton->OnClick().AddListener([self] {
    if (self && self->callbacks_.onClicked) self->callbacks_.onClicked();
  });
  endCloseButton = UIBuilder::MakeButton(box, "CloseButton", {200, 180}, {360, 112}, "CLOSE",
                                         "ui/button_green", 40);
  endCloseButton->OnClick().AddListener([self] {
    if (self) self->Close();
  });
  // Hidden until Complete; the card is created last so that it lies over the video and the bars.
  card->SetActive(false);
  endCard = card;
}

int RewardedAdPlayer::SecondsLeft() const {
  if (completed_) return 0;
  // Rounded up, so a 15 second ad still reads 15 after 0.1 seconds and reads 1 during its last
  // second.
  return static_cast<int>(std::ceil(creative_.durationSeconds - elapsed_));
}

void RewardedAdPlayer::OnUpdate() {
  if (closed_ || completed_) return;
  // Unscaled time keeps the ad running while the game's time scale is slowed or zero.
  elapsed_ += engine::Time::UnscaledDeltaTime();
  if (elapsed_ >= creative_.durationSeconds) {
    // Clamped so that the progress bar ends exactly full. Complete runs before ShowFrame, which
    // then already writes the earned text.
    elapsed_ = creative_.durationSeconds;
    Complete();
  }
  ShowFrame();
}

void RewardedAdPlayer::ShowFrame() {
  const double duration = creative_.durationSeconds;
  // With 15 seconds and 3 scenes a part lasts 5 seconds: scene 1 starts to fade in at 4.4, is half
  // visible at 4.7 and opaque at 5.0. The first scene is opaque from the start, and covered scenes
  // stay opaque beneath the newer ones.
  const double part = duration / kScenes;
  for (int i = 0; i < static_cast<int>(scenes.size()); ++i) {
    if (!scenes[i]) continue;
    const double start = i * part;
    // Fades in over the end of the scene before it; a slow push-in while it shows.
    double alpha =
        i == 0 ? 1.0 : std::clamp((elapsed_ - start + kCrossFade) / kCrossFade, 0.0, 1.0);
    const double local = std::clamp((elapsed_ - start) / part, 0.0, 1.0);
    scenes[i]->SetColor(Color{1, 1, 1, static_cast<float>(alpha)});
    // Grows from 1.00 to 1.08 over the scene's own part and then holds, so a scene does not jump
    // while the next one fades over it.
    const float scale = 1.0f + 0.08f * static_cast<float>(local);
    scenes[i]->Owner()->SetScale({scale, scale});
  }
  if (progressFill) progressFill->SetFillAmount(static_cast<float>(elapsed_ / duration));
  if (countdownText)
    countdownText->SetText(completed_ ? "Reward earned"
                                      : "Reward in " + std::to_string(SecondsLeft()) + " s");
}

void RewardedAdPlayer::Complete() {
  if (completed_) return;
  // Set before the callback, so a repeated call cannot grant the reward twice.
  completed_ = true;
  if (closeButton) closeButton->Owner()->SetActive(false);
  if (endCard) endCard->SetActive(true);
  if (callbacks_.onCompleted) callbacks_.onCompleted();
}

void RewardedAdPlayer::Close() {
  if (closed_) return;
  // Set first: it stops a nested Close from a handler and tells OnDestroy that the sound has been
  // dealt with.
  closed_ = true;
  if (auto* channel = engine::Audio::FindChannel(kAudioChannel)) channel->Stop();
  // Moved into a local because the player, and callbacks_ with it, may be gone once the owner is
  // destroyed. The callback runs last, when the sound has stopped.
  auto onClosed = std::move(callbacks_.onClosed);
  SceneObject::Destroy(Owner());
  if (onClosed) onClosed();
}

void RewardedAdPlayer::OnDestroy() {
  // After a regular Close there is nothing left to do. On the other path onClosed is not called,
  // so the ad raises no closed event.
  if (closed_) return;
  // Destroyed without a close (the engine going down): stop the soundtrack only.
  closed_ = true;
  if (auto* channel = engine::Audio::FindChannel(kAudioChannel)) channel->Stop();
}

}  // namespace Game::Services::Ads
