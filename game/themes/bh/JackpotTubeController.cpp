/*
 * Drives the beer meter's display during free spins: symbol animations raise events, a particle
 * flies from each symbol to its counter, and only on landing does the meter change and the text,
 * fill and glow follow. The counts and multipliers live in the BeerMeter, while this class keeps
 * what is drawn, including the amount each tier currently shows. Show or Restore has to run first,
 * because both size the table of shown amounts that the counting tweens index. Landing callbacks
 * raise OnParticleAnimationCompleted once the meter has changed, so listeners read the new values.
 * EmptyTube plays the closing sequence, and callers continue through the callbacks they pass in.
 */
#include "game/themes/bh/JackpotTubeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/slot_engine/data/BrewHaulSymbols.h"
#include "game/themes/bh/BHReelAnimator.h"
#include "game/themes/bh/BHSoundNames.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::BH {

using engine::SceneObject;
using engine::Tween;
using engine::Vec2;
using SlotEngine::BHSymbolCode;
using SlotEngine::ToInt;

namespace {
// Indexed by tier, lowest first; ReachTier's bound of 4 has to match the number of entries here.
constexpr const char* kTierSounds[] = {"Levelup_a", "Levelup_b", "Levelup_c", "Levelup_d"};

// Straight-line length in the same units as the world positions passed in.
float Distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

// Builds lists parallel to the inspector's parents. A missing parent or child still pushes a null
// (or a scale of 1), so index i means the same tier in every list and users test the entry instead
// of searching. The scales and position are recorded before any tween touches them, and they are
// what later resets go back to.
void JackpotTubeController::OnCreate() {
  wildCountTexts.clear();
  multiplierTexts.clear();
  multiplierGlowAnimators.clear();
  multiplierParentScales.clear();
  for (SceneObject* p : wildCountParents) {
    SceneObject* t = p ? p->Find("Count") : nullptr;
    wildCountTexts.push_back(t ? t->GetComponent<engine::Text>() : nullptr);
  }
  for (SceneObject* p : multiplierParents) {
    SceneObject* t = p ? p->Find("Amount") : nullptr;
    multiplierTexts.push_back(t ? t->GetComponent<engine::Text>() : nullptr);
    multiplierGlowAnimators.push_back(p ? p->Find("Glow") : nullptr);
    multiplierParentScales.push_back(p ? p->Scale() : Vec2{1, 1});
  }
  _originalPosition = Owner()->Position();
}

// The three events are static on BHReelAnimator, so every handler added here needs its matching
// Remove in OnDisable; otherwise the event would keep calling a controller that is disabled or
// gone.
void JackpotTubeController::OnEnable() {
  BHReelAnimator::OnWildAnimationCompleted.Add(this, &JackpotTubeController::AddWildCount);
  BHReelAnimator::OnLevelUpAnimationCompleted.Add(this, &JackpotTubeController::LevelUp);
  BHReelAnimator::On1_SpinAnimationCompleted.Add(this,
                                                 &JackpotTubeController::SpinCountUpdateEffect);
}

void JackpotTubeController::OnDisable() {
  BHReelAnimator::OnWildAnimationCompleted.Remove(this, &JackpotTubeController::AddWildCount);
  BHReelAnimator::OnLevelUpAnimationCompleted.Remove(this, &JackpotTubeController::LevelUp);
  BHReelAnimator::On1_SpinAnimationCompleted.Remove(this,
                                                    &JackpotTubeController::SpinCountUpdateEffect);
}

// Creates the meter on first use from the scriptable data, so that data must be set before the
// first call that reaches here. Later calls return the same meter and don't read the data again.
Game::Math::BeerMeter& JackpotTubeController::EnsureMeter() {
  if (!meter_) meter_.emplace(_bhFreeSpinVsJackpotScriptable.FreeSpinVsJackpotData);
  return *meter_;
}

// The order matters: Reset clears the old run, the meter then takes the coin total, and Init reads
// multipliers and total to write the tier amounts. Calling Init earlier would show amounts from
// the previous total.
void JackpotTubeController::Show(int64_t totalCoins) {
  Reset();
  EnsureMeter().Show(totalCoins);
  Init();
  Owner()->SetActive(true);
}

void JackpotTubeController::Reset() {
  EnsureMeter().Reset();
  ResetDisplays();
  ShowFreeSpins();
}

// Unlike Show, this keeps the saved counts: only the displays are reset, not the meter.
// ResetDisplays must come before the lines that write the wild count, fill and glow, since it sets
// them to zero, empty and off.
void JackpotTubeController::Restore(const Game::Math::BeerMeter::State& state) {
  Game::Math::BeerMeter& meter = EnsureMeter();
  meter.Restore(state);
  ResetDisplays();
  Init();
  // The meter as the run left it, without the effects that brought it there.
  if (wildCountText) wildCountText->SetText(std::to_string(meter.WildCount()));
  if (tubeFillTransform) tubeFillTransform->SetFillAmount(FillHeight(meter.WildCount()));
  // A negative tier means none has been reached, so no glow is lit.
  if (meter.CurrentTier() >= 0) GlowTier(meter.CurrentTier());
  ShowFreeSpins();
  Owner()->SetActive(true);
}

void JackpotTubeController::ResetDisplays() {
  // Stops the tweens tagged with this controller (pulses, counts, shake, overlay) before the
  // values are put back, or a running one would overwrite them on its next frame. The fill tween
  // is tagged with the image instead, hence the separate Kill below.
  engine::Tweens::Kill(this);
  if (tubeFillTransform) {
    engine::Tweens::Kill(tubeFillTransform);
    tubeFillTransform->SetFillAmount(tubeFillStartYPosition);
  }
  _currentGlowIndex = -1;
  for (SceneObject* glow : multiplierGlowAnimators) {
    if (glow) glow->SetActive(false);
  }
  for (size_t i = 0; i < multiplierParents.size(); ++i) {
    // A pulse cut short leaves its display enlarged, so the recorded scale is written back.
    if (multiplierParents[i]) multiplierParents[i]->SetScale(multiplierParentScales[i]);
  }
  if (levelGlow) levelGlow->SetActive(false);
  if (overLay) overLay->SetAlpha(0);
  Owner()->SetPosition(_originalPosition);
  _isBeerFillingSoundPlaying = false;
  if (wildCountText) wildCountText->SetText("0");
}

void JackpotTubeController::Init() {
  Game::Math::BeerMeter& meter = EnsureMeter();
  // Sized to the meter's tiers, not to the displays, so RaiseTier can index it for every tier even
  // when a text is missing.
  shownAmounts_.assign(meter.TierCount(), 0);
  for (int i = 0; i < meter.TierCount(); ++i) {
    if (i < static_cast<int>(wildCountTexts.size()) && wildCountTexts[i]) {
      wildCountTexts[i]->SetText(std::to_string(meter.Tier(i).minWild));
    }
    // The amount is multiplier times coin total: a multiplier of 3 on 2,000 coins shows 6,000. The
    // cast makes the product 64-bit.
    SetTierAmount(i, static_cast<int64_t>(meter.Multiplier(i)) * meter.TotalCoins());
  }
  if (levelText) levelText->SetText(std::to_string(meter.Level()));
}

// EmptyTube leaves the object at the centre of the screen, so it is moved home before being
// hidden.
void JackpotTubeController::Hide() {
  Owner()->SetPosition(_originalPosition);
  Owner()->SetActive(false);
}

// The count appears both on the tube and on the control panel; updating them together keeps the
// two equal.
void JackpotTubeController::ShowFreeSpins() {
  const int32_t left = EnsureMeter().FreeSpinLeftCount();
  if (freeSpinCountText) freeSpinCountText->SetText(std::to_string(left));
  if (auto* panel = SlotEngine::ControlPanelView::Instance()) panel->UpdateLeftFreeSpinCount(left);
}

void JackpotTubeController::UseFreeSpin() {
  EnsureMeter().UseFreeSpin();
  ShowFreeSpins();
}

// Const, so it cannot build the meter: before the first use the answer is simply 0.
// GetCurrentGainedGC follows the same rule.
int32_t JackpotTubeController::FreeSpinLeftCount() const {
  return meter_ ? meter_->FreeSpinLeftCount() : 0;
}

int64_t JackpotTubeController::GetCurrentGainedGC() const {
  return meter_ ? meter_->GetCurrentGainedGC() : 0;
}

// Sends a particle to `to`, or to the tube itself when there is no target, and calls onArrived
// when it lands. Callers capture a raw `this` in onArrived, which relies on the check of `self`
// made before it is called.
void JackpotTubeController::Fly(const char* sprite, Vec2 from, SceneObject* to, float seconds,
                                std::function<void()> onArrived) {
  SceneObject* parent = particleParent ? particleParent : Owner();
  SceneObject* particle = engine::RectTransform::CreateObject("Particle", parent, {0, 0}, {96, 96});
  auto* image = particle->AddComponent<engine::Image>();
  image->SetSprite(std::string_view(sprite));
  image->SetRaycastTarget(false);
  particle->SetWorldPosition(from);
  ++particlesInFlight_;
  const Vec2 target = to ? to->WorldPosition() : Owner()->WorldPosition();
  engine::Ptr<SceneObject> p(particle);
  engine::Ptr<JackpotTubeController> self(this);
  Tween::Move(particle, target, seconds)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([self, p, onArrived = std::move(onArrived)] {
        if (!self) return;
        // Lowered before onArrived, so code run by the landing no longer counts this particle as
        // in flight.
        --self->particlesInFlight_;
        onArrived();
        if (p) SceneObject::Destroy(p.Get());
      });
}

// Plays a short burst on a counter, and does nothing when the counter or its "Ring" child is
// absent.
void JackpotTubeController::Ring(SceneObject* counter) {
  if (!counter) return;
  SceneObject* ring = counter->Find("Ring");
  if (!ring) return;
  ring->SetActive(true);
  ring->SetScale({0.6f, 0.6f});
  engine::Ptr<SceneObject> r(ring);
  Tween::Scale(ring, 1.4f, 0.4f)->SetTarget(this)->OnComplete([r] {
    if (r) r->SetActive(false);
  });
}

void JackpotTubeController::SpinCountUpdateEffect(Vec2 position) {
  // Flight time grows with distance, so particles travel at one speed: three times as far takes
  // three times as long. Without a counter the distance is 0 and the landing comes at once.
  const float seconds =
      Distance(position, freeSpinCounter ? freeSpinCounter->WorldPosition() : position) /
      kPixelsPerUnit * kFlightSecondsPerUnit;
  Fly("bh/particle_spin", position, freeSpinCounter, seconds, [this] {
    SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI, "Free Spin Symbol Collect",
                                        BHSoundNames::kGroup);
    EnsureMeter().SpinCountUpdateEffect();
    ShowFreeSpins();
    OnParticleAnimationCompleted.Raise(ToInt(BHSymbolCode::_1_SPIN));
    Ring(freeSpinCounter);
  });
}

void JackpotTubeController::LevelUp(Vec2 position) {
  Fly("bh/particle_levelup", position, levelDisplay, 1.0f, [this] {
    Game::Math::BeerMeter& meter = EnsureMeter();
    // The multipliers rise with the level at once; the displays catch up after the shake.
    meter.LevelUp();
    if (levelText) levelText->SetText(std::to_string(meter.Level()));
    if (levelGlow) {
      levelGlow->SetActive(true);
      engine::Ptr<SceneObject> g(levelGlow);
      Tween::DelayedCall(1.0f, [g] {
        if (g) g->SetActive(false);
      })->SetTarget(this);
    }
    // Raised before the shake, so the game can move on while the tier amounts are still catching
    // up.
    OnParticleAnimationCompleted.Raise(ToInt(BHSymbolCode::LEVEL_UP));
    engine::Ptr<JackpotTubeController> self(this);
    Tween::ShakePosition(Owner(), 2.0f, 0.1f * kPixelsPerUnit, 10, 90, true)
        ->SetTarget(this)
        ->OnComplete([self] {
          // Starts the chain at the lowest tier once the two-second shake is over.
          if (self) self->RaiseTier(0);
        });
  });
}

// Counts one tier up to its new amount and calls itself for the next when the count ends, so tiers
// rise one after another. With four tiers at 0.3 seconds each, the chain lasts about 1.2 seconds
// and stops when tier reaches 4.
void JackpotTubeController::RaiseTier(int tier) {
  const Game::Math::BeerMeter& meter = EnsureMeter();
  if (tier >= meter.TierCount()) return;
  Pulse(tier);
  const int64_t to = static_cast<int64_t>(meter.Multiplier(tier)) * meter.TotalCoins();
  engine::Ptr<JackpotTubeController> self(this);
  CountTier(tier, shownAmounts_[tier], to, 0.3f, [self, tier] {
    if (self) self->RaiseTier(tier + 1);
  });
}

// The collect sound plays at take-off, but the meter gains the wild only on landing.
// AddWildCount's result then says whether the fill moves and whether a tier was just reached
// (negative for none).
void JackpotTubeController::AddWildCount(Vec2 position) {
  SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI, "Wild Collect", BHSoundNames::kGroup);
  const float seconds = Distance(position, wildCounter ? wildCounter->WorldPosition() : position) /
                        kPixelsPerUnit * kFlightSecondsPerUnit;
  Fly("bh/particle_wild", position, wildCounter, seconds, [this] {
    Game::Math::BeerMeter& meter = EnsureMeter();
    const Game::Math::BeerMeter::WildAdded added = meter.AddWildCount();
    if (wildCountText) wildCountText->SetText(std::to_string(meter.WildCount()));
    Ring(wildCounter);
    if (added.filled) FillTo(meter.WildCount());
    if (added.reachedTier >= 0) ReachTier(added.reachedTier);
    OnParticleAnimationCompleted.Raise(ToInt(BHSymbolCode::WILD));
  });
}

void JackpotTubeController::FillTo(int32_t count) {
  if (!tubeFillTransform) return;
  const Game::Math::BeerMeter& meter = EnsureMeter();
  // A second wild can land while the tube is still filling. The old tween is dropped and the new
  // one starts from the level shown, so the beer doesn't jump.
  engine::Tweens::Kill(tubeFillTransform);
  // The flag keeps the looping part of the effect from restarting when one fill takes over from
  // another.
  if (!_isBeerFillingSoundPlaying) {
    SlotEngine::ThemeAudio::Play(BHSoundNames::kBeerFill, "Beer Filling", BHSoundNames::kGroup);
    _isBeerFillingSoundPlaying = true;
  }
  const float height = FillHeight(count);
  engine::Image* fill = tubeFillTransform;
  engine::Ptr<JackpotTubeController> self(this);
  const bool full = count == meter.MaxWildCount();
  Tween::To([fill] { return fill->FillAmount(); }, [fill](float v) { fill->SetFillAmount(v); },
            height, 1.0f)
      ->SetEase(engine::Ease::Linear)
      ->SetTarget(fill)
      ->SetLink(fill)
      ->OnComplete([self, full] {
        if (!self) return;
        SlotEngine::ThemeAudio::Stop(BHSoundNames::kBeerFill);
        self->_isBeerFillingSoundPlaying = false;
        SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI,
                                            full ? "Beer Meter Price Reached" : "Beer Fill Stop",
                                            BHSoundNames::kGroup);
      });
}

// Maps a wild count linearly onto the fill amount. With a start of 0.1, an end of 0.9 and a
// maximum of 40, a count of 10 gives 0.1 + 0.8 / 40 * 10 = 0.3, and a count of 50 is held at 0.9.
// The maximum must not be zero.
float JackpotTubeController::FillHeight(int32_t count) {
  const Game::Math::BeerMeter& meter = EnsureMeter();
  const int32_t shown = std::min(count, meter.MaxWildCount());  // a full meter stays full
  return tubeFillStartYPosition + std::fabs(tubeFillStartYPosition - tubeFillEndYPosition) /
                                      static_cast<float>(meter.MaxWildCount()) *
                                      static_cast<float>(shown);
}

void JackpotTubeController::ReachTier(int tier) {
  GlowTier(tier);
  Pulse(tier);
  // Tiers past the sound table still glow and pulse, but silently.
  if (tier < 4)
    SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI, kTierSounds[tier], BHSoundNames::kGroup);
}

// Lights the given tier with an endless pulse and turns off those below it; higher tiers are left
// as they are.
void JackpotTubeController::GlowTier(int tier) {
  _currentGlowIndex = tier;
  for (int i = 0; i < static_cast<int>(multiplierGlowAnimators.size()); ++i) {
    SceneObject* glow = multiplierGlowAnimators[i];
    if (!glow) continue;
    if (i == tier) {
      glow->SetActive(true);
      glow->SetScale({1, 1});
      Tween::Scale(glow, 1.15f, 0.5f)
          ->SetLoops(-1, engine::LoopType::Yoyo)
          ->SetTarget(this)
          ->SetLink(glow);
    } else if (i < tier) {
      engine::Tweens::Kill(glow);
      glow->SetActive(false);
    }
  }
}

// Grows the display to 1.5 times and back in 0.8 seconds. It returns to the recorded scale, not
// the current one, so overlapping pulses don't add up. With no display, onDone still runs at once,
// which keeps EmptyTube's sequence going.
void JackpotTubeController::Pulse(int tier, std::function<void()> onDone) {
  if (tier >= static_cast<int>(multiplierParents.size()) || !multiplierParents[tier]) {
    if (onDone) onDone();
    return;
  }
  SceneObject* display = multiplierParents[tier];
  const Vec2 scale = multiplierParentScales[tier];
  auto pulse = Tween::Sequence();
  pulse->Append(Tween::Scale(display, scale * 1.5f, 0.3f));
  pulse->Append(Tween::Scale(display, scale, 0.5f));
  pulse->SetTarget(this);
  pulse->SetLink(display);
  if (onDone) pulse->OnComplete(std::move(onDone));
}

void JackpotTubeController::SetTierAmount(int tier, int64_t amount) {
  // Recorded even when the tier has no text, because the next count starts from this value.
  if (tier < static_cast<int>(shownAmounts_.size())) shownAmounts_[tier] = amount;
  if (tier < static_cast<int>(multiplierTexts.size()) && multiplierTexts[tier]) {
    multiplierTexts[tier]->SetText(Utility::CurrencyFormatter::FormatCurrency(amount));
  }
}

void JackpotTubeController::CountTier(int tier, int64_t from, int64_t to, float seconds,
                                      std::function<void()> onDone) {
  engine::Ptr<JackpotTubeController> self(this);
  // The getter and setter share this value, which outlives the call because both lambdas own it.
  // It holds the unrounded number; only the shown amount is rounded to whole coins.
  auto value = std::make_shared<double>(static_cast<double>(from));
  Tween::To([value] { return *value; },
            [self, value, tier](double v) {
              *value = v;
              if (self) self->SetTierAmount(tier, static_cast<int64_t>(std::llround(v)));
            },
            static_cast<double>(to), seconds)
      ->SetEase(engine::Ease::Linear)
      ->SetTarget(this)
      ->OnComplete([onDone = std::move(onDone)] {
        if (onDone) onDone();
      });
}

// Closing sequence: one second to the centre, a 0.8-second pulse, then onMovementCompleted and a
// three-second drain, with onComplete at the end, about 4.8 seconds in all.
void JackpotTubeController::EmptyTube(std::function<void()> onMovementCompleted,
                                      std::function<void()> onComplete) {
  SlotEngine::ThemeAudio::FadeOutAudioSourceVolume(BHSoundNames::kBGMusic, 0.5f);
  auto* panel = SlotEngine::ControlPanelView::Instance();
  if (panel) panel->DisableAllControlls();
  const int tier = EnsureMeter().CurrentTier();
  // With no tier reached there is nothing to pay out on screen: onComplete runs immediately,
  // onMovementCompleted is not called, and the controls are enabled again after the callback.
  if (tier < 0) {
    if (onComplete) onComplete();
    if (panel) panel->EnableAllControlls();
    return;
  }
  SlotEngine::ThemeAudio::Play(BHSoundNames::kUI, "Beer Meter End", BHSoundNames::kGroup, 0, 0.5f);
  // The reached tier is drawn above the overlay.
  if (tier < static_cast<int>(multiplierParents.size()) && multiplierParents[tier]) {
    multiplierParents[tier]->SetAsLastSibling();
  }
  if (overLay) {
    engine::Image* o = overLay;
    Tween::To([o] { return o->Alpha(); }, [o](float a) { o->SetAlpha(a); }, 0.8f, 2.0f)
        ->SetTarget(this)
        ->SetLink(o);
  }
  engine::Ptr<JackpotTubeController> self(this);
  Tween::Move(Owner(), worldCentre, 1.0f)
      ->SetEase(engine::Ease::Linear)
      ->SetTarget(this)
      ->OnComplete([self, tier, onMovementCompleted = std::move(onMovementCompleted),
                    onComplete = std::move(onComplete)]() mutable {
        if (!self) return;
        self->Pulse(tier, [self, tier, onMovementCompleted = std::move(onMovementCompleted),
                           onComplete = std::move(onComplete)]() mutable {
          if (!self) return;
          if (onMovementCompleted) onMovementCompleted();
          // Runs for the same three seconds as the drain, so the amount reaches 0 as the tube
          // empties. It starts from the amount on display.
          self->CountTier(tier, self->shownAmounts_[tier], 0, 3.0f, {});
          OnEmptyTubeAnimationStarted.Raise();
          SlotEngine::ThemeAudio::Play(BHSoundNames::kBeerFill, "Beer Filling",
                                       BHSoundNames::kGroup);
          self->_isBeerFillingSoundPlaying = true;
          engine::Image* fill = self->tubeFillTransform;
          auto drained = [self, onComplete = std::move(onComplete)] {
            if (!self) return;
            SlotEngine::ThemeAudio::Stop(BHSoundNames::kBeerFill);
            self->_isBeerFillingSoundPlaying = false;
            OnEmptyTubeAnimationFinished.Raise();
            if (onComplete) onComplete();
          };
          // Without a fill image there is no tween to wait for, so the finish is called directly
          // and onComplete still arrives.
          if (!fill) {
            drained();
            return;
          }
          // A fill still rising from the last wild would work against the drain on the same image.
          engine::Tweens::Kill(fill);
          Tween::To([fill] { return fill->FillAmount(); },
                    [fill](float v) { fill->SetFillAmount(v); }, self->tubeFillStartYPosition, 3.0f)
              ->SetEase(engine::Ease::Linear)
              ->SetTarget(fill)
              ->OnComplete(std::move(drained));
        });
      });
}

}  // namespace Game::BH
