/*
 * Lays out a one-screen demonstration of the engine's widgets, tweens, clips, particles and
 * sounds. Build makes the canvas and its controller first, then hands both to the panel builders,
 * which store in the controller the reels and gauges it works with later. Small helpers make the
 * texts, panels and buttons, and pieces whose baked art is absent fall back to shapes drawn in
 * code. After the build, control passes to listeners: clicks count a tap, play a sound and start
 * the reels, the coin pulse or the toast.
 */
#include "app/TestScene.h"

#include <cstdio>
#include <string>

#include "app/DemoReels.h"
#include "app/TestArt.h"
#include "app/TestSceneController.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ShapeSprites.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

const Color kPanel{0.07f, 0.05f, 0.15f, 0.82f};
const Color kPanelEdge{0.55f, 0.45f, 0.95f, 0.35f};
const Color kGold = Color::FromHex(0xffc43d);
const Color kGoldDark = Color::FromHex(0x9a5d00);
const Color kInk = Color::FromHex(0x3a2100);

// Returns the object and not its Text, so callers can place it or look it up, and fetch the
// component again for bold, shadow or wrapping.
SceneObject* MakeText(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                      const std::string& text, float fontSize, Color color = Color::White(),
                      TextAlign align = TextAlign::Center) {
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  auto* t = o->AddComponent<Text>(text, fontSize, color);
  t->SetAlignment(align);
  return o;
}

// Raycasts are turned off because these images are decoration: one lying over a button would
// otherwise take its clicks.
Image* SlicedImage(SceneObject* o, std::shared_ptr<const Sprite> sprite, Color color) {
  auto* img = o->AddComponent<Image>(std::move(sprite), color);
  img->SetType(ImageType::Sliced);
  img->SetRaycastTarget(false);
  return img;
}

// Returns the outer object, on which callers place their content relative to its centre, with
// negative y upwards: for a height of 780 the title sits at -390 + 42 = -348.
SceneObject* MakePanel(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                       const std::string& title) {
  // The outer object is 4 larger than the panel, so 2 of its colour show on each side of the body.
  // The radii 30 and 28 differ by the same 2, which keeps the rim even round the corners.
  SceneObject* edge = RectTransform::CreateObject(name, parent, at, size + Vec2{4, 4});
  if (auto baked = TestArt::Baked("ui/panel_dark")) {
    SlicedImage(edge, baked, Color{1, 1, 1, 0.93f});
  } else {
    SlicedImage(edge, ShapeSprites::RoundedRect(30), kPanelEdge);
    SceneObject* body = RectTransform::CreateObject("Body", edge, {0, 0}, size);
    SlicedImage(body, ShapeSprites::RoundedRect(28), kPanel);
  }
  if (title.empty()) return edge;
  SceneObject* t = MakeText(edge, "Title", {0, -size.y / 2 + 42}, {size.x - 40, 56}, title, 34,
                            Color::FromHex(0xd9ccff));
  t->GetComponent<Text>()->SetBold(true);
  return edge;
}

// A button with a label: the baked face when there is one, else a lit, rounded face drawn in
// code with a darker lip under it.
Button* MakeButton(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                   const std::string& label, Color face, Color lip, Color ink, float fontSize,
                   const char* bakedFace) {
  auto baked = TestArt::Baked(bakedFace);
  if (!baked) {
    // The lip is a sibling made before the button, so it lies behind it, 8 lower. As it is not a
    // child, the press scale of 0.95 shrinks the face and leaves the lip in place.
    SceneObject* lipObject =
        RectTransform::CreateObject(name + "Lip", parent, at + Vec2{0, 8}, size);
    SlicedImage(lipObject, TestArt::ButtonFace(), lip);
  }
  SceneObject* o = RectTransform::CreateObject(name, parent, at, size);
  // Baked art is tinted white to keep its own colours, while the face drawn in code takes the
  // caller's colour. The label's ink below follows the same choice.
  auto* img =
      o->AddComponent<Image>(baked ? baked : TestArt::ButtonFace(), baked ? Color::White() : face);
  img->SetType(ImageType::Sliced);
  auto* button = o->AddComponent<Button>();
  button->SetPressedScale(0.95f);
  if (label.empty()) return button;
  SceneObject* l = MakeText(o, "Label", {0, baked ? -3.f : 0.f}, size, label, fontSize,
                            baked ? Color::White() : ink);
  l->GetComponent<Text>()->SetBold(true);
  l->GetComponent<Text>()->SetWrap(false);
  if (baked) l->GetComponent<Text>()->SetShadow(Color{0, 0, 0, 0.45f}, {0, 3});
  return button;
}

void BuildBackdrop(SceneObject* canvas) {
  SceneObject* bg = RectTransform::CreateObject("Backdrop", canvas, {960, 540}, {1920, 1080});
  bg->AddComponent<Image>(TestArt::Backdrop())->SetRaycastTarget(false);
  // Soft glows for depth.
  const struct {
    Vec2 at;
    float size;
    uint32_t color;
    float alpha;
  } glows[] = {{{300, 180}, 900, 0x8a4dff, 0.22f},
               {{1650, 300}, 1000, 0x2b8cff, 0.18f},
               {{960, 1000}, 1300, 0xff4da6, 0.12f}};
  int i = 0;
  for (const auto& g : glows) {
    // The glow positions are written in canvas coordinates, but the parent is centred at (960,
    // 540), so that is taken off: (300, 180) becomes (-660, -360).
    SceneObject* o = RectTransform::CreateObject("Glow" + std::to_string(i++), bg,
                                                 g.at - Vec2{960, 540}, {g.size, g.size});
    auto* img = o->AddComponent<Image>(ShapeSprites::SoftDot(), Color::FromHex(g.color, g.alpha));
    img->SetRaycastTarget(false);
  }
}

void BuildHeader(SceneObject* canvas) {
  SceneObject* title = MakeText(canvas, "Title", {960, 84}, {1400, 110},
                                "<b>Lumora</b> <color=#ffd54a><b>Mini</b></color>", 88);
  title->GetComponent<Text>()->SetShadow(Color{0, 0, 0, 0.55f}, {0, 5});
  // The bytes \xc2\xb7 are a middle dot in UTF-8. A hex escape runs on for as long as hex digits
  // follow, so the space after it must stay.
  MakeText(canvas, "Subtitle", {960, 156}, {1600, 44},
           "<i>engine test scene</i>  \xc2\xb7  sprites, <color=#7fe3ff>rich text</color>, "
           "<b>buttons</b>, a toggle, a scroll list, <color=#ff9ad5>animation</color> and "
           "<size=30>sound</size>",
           28, Color::FromHex(0xc9c0e8));
}

// Builds the reel window, its ribbon, the win text and the spin button. The button starts the
// reels, and the reels' own events then drive the stop sounds and the win display.
void BuildReels(SceneObject* canvas, TestSceneController* controller) {
  SceneObject* panel = MakePanel(canvas, "ReelPanel", {370, 610}, {600, 780}, "");
  // The window clips the tiles: a frame, then the masked area on top of it.
  SceneObject* frame = RectTransform::CreateObject("Frame", panel, {0, -52}, {484, 484});
  auto* frameImage =
      frame->AddComponent<Image>(ShapeSprites::RoundedRect(26), Color::FromHex(0x05030c, 0.9f));
  frameImage->SetType(ImageType::Sliced);
  frameImage->SetRaycastTarget(false);
  SceneObject* window = RectTransform::CreateObject("Window", frame, {0, 0}, {450, 450});
  window->AddComponent<Mask>();
  auto* reels = panel->AddComponent<DemoReels>();
  // The numbers belong together: 3 times 140 plus 2 times 15 is 450, the side of the masked
  // window. Change one and the others must follow.
  reels->Build(window, 3, 3, 140, 15);
  // A line across the middle row.
  SceneObject* payline = RectTransform::CreateObject("Payline", frame, {0, 0}, {476, 6});
  auto* pl = payline->AddComponent<Image>(nullptr, Color::FromHex(0xffd54a, 0.55f));
  pl->SetRaycastTarget(false);

  // A ribbon driven by a skeleton animation: it sways, and its skin turns gold on a win.
  auto bakedRibbon = TestArt::Baked("ui/ribbon");
  SceneObject* ribbon = RectTransform::CreateObject("Ribbon", panel, {0, -336},
                                                    bakedRibbon ? Vec2{400, 92} : Vec2{300, 60});
  if (bakedRibbon) {
    SlicedImage(ribbon, bakedRibbon, Color::White());
  } else {
    SlicedImage(ribbon, ShapeSprites::RoundedRect(20), Color::FromHex(0xff4da6));
  }
  MakeText(ribbon, "Label", {0, -4}, {300, 60}, "<b>LUCKY</b> <i>FIESTA</i>", 30)
      ->GetComponent<Text>()
      ->SetShadow(Color{0, 0, 0, 0.4f}, {0, 2});
  auto sway = std::make_shared<AnimationClip>("sway", 2.4f, true);
  // The last key repeats the first angle, -3, so the loop restarts without a jump.
  sway->AddTrack("", AnimProperty::Rotation,
                 {{0, -3, Ease::InOutSine}, {1.2f, 3, Ease::InOutSine}, {2.4f, -3}});
  auto* skeleton = ribbon->AddComponent<SkeletonAnimation>();
  skeleton->AddAnimation(sway);
  skeleton->SetAnimation(0, "sway", true);

  SceneObject* win = MakeText(panel, "Win", {0, 222}, {560, 50}, "press <b>SPIN</b> to play", 32,
                              Color::FromHex(0xd9ccff));
  // The baked face is used without a label: MakeButton returns before making one when the text is
  // empty. The fallback is wider and carries the word itself.
  Button* spin =
      TestArt::Baked("ui/button_spin")
          ? MakeButton(panel, "Spin", {0, 312}, {136, 136}, "", kGold, kGoldDark, kInk, 46,
                       "ui/button_spin")
          : MakeButton(panel, "Spin", {0, 318}, {300, 84}, "SPIN", kGold, kGoldDark, kInk, 46, "");
  spin->OnClick().AddListener([reels, controller] {
    // The tap is counted before the spinning check, so clicks during a spin still show in the
    // count although they make no sound and start nothing.
    controller->CountTap();
    if (reels->Spinning()) return;
    Audio::Channel("UI sound source").PlayOneShot(TestArt::ClickSound());
    reels->Spin();
  });

  Ptr<Text> winText = win->GetComponent<Text>();
  Ptr<SceneObject> winObject = win;
  reels->OnColumnStopped().AddListener(
      [](int) { Audio::Channel("Reel Sound source").PlayOneShot(TestArt::StopSound()); });
  reels->OnStopped().AddListener([winText, winObject, panel](int amount) {
    // The listener may outlive the text, so the handle is tested before use.
    if (!winText) return;
    // A zero amount ends here, before the win sound, the pulse and the sparkles.
    if (amount == 0) {
      winText->SetText("no win \xe2\x80\x94 <i>try again</i>");
      return;
    }
    // The fixed text takes 38 characters and an int at most 11, so 96 leaves ample room.
    char buf[96];
    std::snprintf(buf, sizeof buf, "WIN <color=#ffd54a><b>%d GC</b></color>!", amount);
    winText->SetText(buf);
    // Amounts from 500 upwards get the bigger sound; 499 still plays the ordinary one.
    Audio::Channel("Win Sound source")
        .PlayOneShot(amount >= 500 ? TestArt::BigWinSound() : TestArt::WinSound());
    if (auto* o = winObject.Get()) {
      // The scale is set back to 1 first because the tween starts from the current scale. Two yoyo
      // loops go up to 1.25 and back in 0.36 seconds.
      o->SetScale(1.f);
      Tween::Scale(o, 1.25f, 0.18f)->SetLoops(2, LoopType::Yoyo)->SetLink(o);
    }
    // Looked up by name when a win arrives, as the emitter is created only further down, after
    // this listener is added. The name must match the one given there.
    if (auto* sparkle = panel->Find("Sparkles"))
      sparkle->GetComponent<ParticleEmitter>()->Burst(60);
  });
  SceneObject* sparkles = SceneObject::Create("Sparkles", panel);
  sparkles->SetPosition({0, 222});
  auto* emitter = sparkles->AddComponent<ParticleEmitter>();
  if (auto s = TestArt::Baked("ui/sparkle")) emitter->SetSprite(s);
  emitter->GetSettings().spread = 80;
  emitter->GetSettings().speedMax = 520;
  controller->reels = reels;
}

// Builds the panel from back to front: star, ring and coin share the centre (0, -170), so the
// order in which they are made decides what covers what. The gauges are only set up here and
// handed to the controller, which moves them.
void BuildAnimation(SceneObject* canvas, TestSceneController* controller) {
  SceneObject* panel = MakePanel(canvas, "AnimPanel", {960, 610}, {520, 780}, "Animation");
  // A turning star behind the coin (a looping tween).
  SceneObject* star = RectTransform::CreateObject("Star", panel, {0, -170}, {300, 300});
  auto* starImage = star->AddComponent<Image>(TestArt::Star(), Color{1, 1, 1, 0.35f});
  starImage->SetRaycastTarget(false);
  // One turn takes 12 seconds. Linear easing keeps the speed constant, so the star does not slow
  // down where one loop meets the next.
  Tween::Rotate(star, 360, 12)->SetEase(Ease::Linear)->SetLoops(-1)->SetLink(star);
  // A radial timer ring around the coin.
  SceneObject* ringBack = RectTransform::CreateObject("RingBack", panel, {0, -170}, {236, 236});
  // A faint full ring of the same size, which stays visible where the filled ring above it is not
  // yet drawn.
  auto* rb = ringBack->AddComponent<Image>(ShapeSprites::Ring(12), Color{1, 1, 1, 0.12f});
  rb->SetRaycastTarget(false);
  SceneObject* ring = RectTransform::CreateObject("Ring", panel, {0, -170}, {236, 236});
  auto* ringImage = ring->AddComponent<Image>(ShapeSprites::Ring(12), Color::FromHex(0x7fe3ff));
  ringImage->SetType(ImageType::Filled);
  ringImage->SetFillMethod(FillMethod::Radial360);
  ringImage->SetFillOrigin(2);
  ringImage->SetRaycastTarget(false);
  controller->ring = ringImage;

  // The coin: an animator with an idle bob and a pulse on tap that sparkles at its peak.
  SceneObject* coinRoot = SceneObject::Create("CoinRoot", panel);
  // The root carries the position so that the clips can move the coin around zero. With the
  // animator on the root, the track name \"Coin\" means the child; renaming that child breaks both
  // clips.
  coinRoot->SetPosition({0, -170});
  SceneObject* coin = RectTransform::CreateObject("Coin", coinRoot, {0, 0}, {170, 170});
  coin->AddComponent<Image>(TestArt::Coin());
  // The lettering is needed only on the coin drawn in code.
  if (!TestArt::Baked("ui/coin"))
    MakeText(coin, "Label", {0, 2}, {170, 170}, "<b>GC</b>", 50, Color::FromHex(0x9a5d00));
  auto* coinButton = coin->AddComponent<Button>();
  coinButton->SetColors(
      {Color::White(), Color{0.9f, 0.9f, 0.9f, 1}, Color{0.6f, 0.6f, 0.6f, 0.6f}});
  SceneObject* sparkles = SceneObject::Create("Sparkles", coinRoot);
  auto* emitter = sparkles->AddComponent<ParticleEmitter>();
  if (auto s = TestArt::Baked("ui/sparkle")) emitter->SetSprite(s);
  // This emitter runs all the time at a low rate; the pulse adds its burst of 40 on top.
  emitter->SetEmitting(true);
  emitter->GetSettings().rate = 10;
  emitter->GetSettings().spread = 180;
  emitter->GetSettings().speedMin = 60;
  emitter->GetSettings().speedMax = 160;
  emitter->GetSettings().gravity = {0, 40};
  // A looping bob of 2 seconds: up by 10 at second 1 and back to 0, the value it started from, so
  // the seam does not show.
  auto idle = std::make_shared<AnimationClip>("Idle", 2.f, true);
  idle->AddTrack("Coin", AnimProperty::PositionY,
                 {{0, 0, Ease::InOutSine}, {1, -10, Ease::InOutSine}, {2, 0}});
  auto pulse = std::make_shared<AnimationClip>("Pulse", 0.5f);
  pulse->AddTrack("Coin", AnimProperty::Scale,
                  {{0, 1, Ease::OutQuad}, {0.2f, 1.3f, Ease::InOutSine}, {0.5f, 1}});
  Ptr<ParticleEmitter> burst = emitter;
  // The event time equals the scale track's middle key, so the sparkles fly when the coin is
  // largest, at 1.3. Move one and the other must move too.
  pulse->AddEvent(0.2f, "Peak", [burst] {
    if (burst) burst->Burst(40);
  });
  auto* animator = coinRoot->AddComponent<Animator>();
  animator->AddState("Idle", idle).AddState("Pulse", pulse);
  // The trigger works from whichever state is active, and the exit transition below leads back to
  // Idle without another trigger. The trigger name must match the one the coin's click sets.
  animator->AddTriggerTransition(std::string(Animator::kAnyState), "Pulse", "Pulse");
  animator->AddExitTransition("Pulse", "Idle");
  Ptr<Animator> anim = animator;
  coinButton->OnClick().AddListener([anim, controller] {
    controller->CountTap();
    Audio::Channel("UI sound source").PlayOneShot(TestArt::ClickSound());
    if (anim) anim->SetTrigger("Pulse");
  });
  MakeText(panel, "CoinHint", {0, -20}, {480, 40}, "<i>tap the coin</i>", 26,
           Color::FromHex(0xb7acd9));

  // A turning coin, frame by frame, beside a vertical meter.
  SceneObject* turn = RectTransform::CreateObject("CoinTurn", panel, {-150, 90}, {96, 96});
  // The image starts without a picture; the frame animation on the same object supplies it. At
  // 0.07 seconds a frame that is about 14 pictures a second.
  turn->AddComponent<Image>()->SetRaycastTarget(false);
  auto* frames = turn->AddComponent<FrameAnimation>();
  frames->SetFrames(TestArt::CoinTurnFrames());
  frames->SetFrameSeconds(0.07f);
  frames->Play();
  SceneObject* meterBack = RectTransform::CreateObject("MeterBack", panel, {150, 90}, {44, 150});
  auto* mbk = meterBack->AddComponent<Image>(ShapeSprites::RoundedRect(16), Color{1, 1, 1, 0.1f});
  mbk->SetType(ImageType::Sliced);
  mbk->SetRaycastTarget(false);
  // Smaller than its back by 12 both ways, which leaves an even border of 6 around the fill.
  SceneObject* meter = RectTransform::CreateObject("Meter", panel, {150, 90}, {32, 138});
  auto* meterImage = meter->AddComponent<Image>(nullptr, Color::FromHex(0xff7ac8));
  meterImage->SetType(ImageType::Filled);
  meterImage->SetFillMethod(FillMethod::Vertical);
  meterImage->SetRaycastTarget(false);
  controller->meter = meterImage;
  MakeText(panel, "FramesLabel", {0, 90}, {180, 80}, "frames\n<size=20>& fills</size>", 24,
           Color::FromHex(0xb7acd9));

  // A progress bar that fills and empties.
  auto barBackSprite = TestArt::Baked("ui/bar_bg");
  auto barFillSprite = TestArt::Baked("ui/bar_fill_green");
  SceneObject* barBack = RectTransform::CreateObject("BarBack", panel, {0, 196}, {420, 34});
  SlicedImage(barBack, barBackSprite ? barBackSprite : ShapeSprites::RoundedRect(14),
              barBackSprite ? Color::White() : Color{1, 1, 1, 0.1f});
  SceneObject* bar = RectTransform::CreateObject("Bar", panel, {0, 196}, {408, 24});
  // Without baked art the sprite is null and the green tint alone colours the bar.
  auto* barImage = bar->AddComponent<Image>(
      barFillSprite, barFillSprite ? Color::White() : Color::FromHex(0x5ee0a0));
  barImage->SetType(ImageType::Filled);
  barImage->SetRaycastTarget(false);
  controller->bar = barImage;

  // Sound toggle and toast button.
  SceneObject* toggleObject = RectTransform::CreateObject("Sound", panel, {-120, 262}, {60, 60});
  auto boxSprite = TestArt::Baked("ui/checkbox_off");
  auto checkSprite = TestArt::Baked("ui/checkbox_on");
  auto* box =
      toggleObject->AddComponent<Image>(boxSprite ? boxSprite : ShapeSprites::RoundedRect(14),
                                        boxSprite ? Color::White() : Color::FromHex(0xeae4ff));
  // Only the code-drawn rounded shape is sliced, to keep its corners when sized; the baked box is
  // drawn whole. The check mark below follows the same rule.
  if (!boxSprite) box->SetType(ImageType::Sliced);
  SceneObject* check = RectTransform::CreateObject("Check", toggleObject, {0, 0},
                                                   checkSprite ? Vec2{60, 60} : Vec2{40, 40});
  auto* checkImage =
      check->AddComponent<Image>(checkSprite ? checkSprite : ShapeSprites::RoundedRect(10),
                                 checkSprite ? Color::White() : Color::FromHex(0x7a4dff));
  if (!checkSprite) checkImage->SetType(ImageType::Sliced);
  checkImage->SetRaycastTarget(false);
  auto* toggle = toggleObject->AddComponent<Toggle>();
  toggle->SetCheckmark(checkImage);
  // Starts switched on, to agree with the label's first text, and without raising the change
  // event.
  toggle->SetIsOnWithoutNotify(true);
  toggle->OnValueChanged().AddListener([controller](bool on) {
    controller->CountTap();
    // Goes through the channels by name, so music and effects are muted together. The mute is the
    // inverse of the toggle: on means not muted.
    for (const auto& name : Audio::ChannelNames()) Audio::Channel(name).SetMute(!on);
  });
  MakeText(panel, "SoundLabel", {40, 262}, {240, 60}, "Sound <b>on</b>", 32, Color::White(),
           TextAlign::Left);
  // A second listener on the same event keeps the label in step with the toggle. It finds the text
  // by the name given just above.
  Ptr<Text> soundLabel = panel->Find("SoundLabel")->GetComponent<Text>();
  toggle->OnValueChanged().AddListener([soundLabel](bool on) {
    if (soundLabel)
      soundLabel->SetText(on ? "Sound <b>on</b>" : "Sound <color=#ff7a8a><b>off</b></color>");
  });
  Button* toast = MakeButton(panel, "Toast", {0, 334}, {300, 84}, "TOAST", Color::FromHex(0x6f8dff),
                             Color::FromHex(0x2a3a99), Color::White(), 40, "ui/button_blue");
  toast->OnClick().AddListener([controller] {
    controller->CountTap();
    TestSceneController::ShowToast();
  });
}

void BuildList(SceneObject* canvas, TestSceneController* controller) {
  SceneObject* panel = MakePanel(canvas, "ListPanel", {1550, 610}, {600, 780},
                                 "Leaderboard  <size=24><color=#b7acd9>1,000 rows</color></size>");
  SceneObject* viewport = RectTransform::CreateObject("List", panel, {0, 40}, {548, 672});
  auto* list = viewport->AddComponent<ScrollList>();
  // The first function makes an empty row, the second fills it for an index. The 64 is also the
  // height of the row object, so the two must agree.
  list->Setup(
      64, 8,
      [](SceneObject* content) {
        SceneObject* row = RectTransform::CreateObject("Row", content, {0, 0}, {540, 64});
        auto rowSprite = TestArt::Baked("leaderboard/row");
        SlicedImage(row, rowSprite ? rowSprite : ShapeSprites::RoundedRect(16),
                    Color{1, 1, 1, 0.06f});
        SceneObject* badge = RectTransform::CreateObject("Badge", row, {-222, 0}, {54, 54});
        badge->AddComponent<Image>()->SetRaycastTarget(false);
        MakeText(row, "Rank", {-222, 0}, {80, 60}, "", 28, Color::FromHex(0xb7acd9));
        MakeText(row, "Name", {-40, 0}, {260, 60}, "", 28, Color::White(), TextAlign::Left)
            ->SetPosition({-40, 0});
        MakeText(row, "Score", {150, 0}, {220, 60}, "", 28, Color::White(), TextAlign::Right);
        return row;
      },
      [](SceneObject* row, int index) {
        static const char* names[] = {"Aurora", "Basil", "Cleo", "Dante", "Esme", "Felix",
                                      "Gaia",   "Hugo",  "Iris", "Jonas", "Kira", "Leo"};
        // Indexes start at 0 and ranks at 1.
        const int rank = index + 1;
        // The top three wear a medal when the art is baked.
        auto medal = rank <= 3
                         ? TestArt::Baked(("leaderboard/rank_" + std::to_string(rank)).c_str())
                         : nullptr;
        auto* badge = row->Find("Badge")->GetComponent<Image>();
        badge->SetSprite(medal);
        // Switched off when there is no medal, since an image without a sprite can show as a plain
        // block, as the payline does.
        badge->SetEnabled(medal != nullptr);
        // Three cases: a medal replaces the number, a top-three rank without a medal gets a gold
        // one such as #2, and the rest get a plain one such as #4.
        row->Find("Rank")->GetComponent<Text>()->SetText(
            medal       ? std::string()
            : rank <= 3 ? "<color=#ffd54a><b>#" + std::to_string(rank) + "</b></color>"
                        : "#" + std::to_string(rank));
        // The product is taken modulo 900 before 100 is added, so the number stays within 100 to
        // 999. Index 130 gives 910 % 900 = 10, hence \"Kira 110\".
        row->Find("Name")->GetComponent<Text>()->SetText(std::string(names[index % 12]) + " " +
                                                         std::to_string(100 + index * 7 % 900));
        // Falls by 937 a row, from 1,000,000 at index 0 to 63,937 at index 999. It stays positive
        // up to index 1067, which matters because the grouping below expects digits without a
        // sign.
        const long score = 1000000L - index * 937L;
        std::string digits = std::to_string(score), grouped;
        for (size_t i = 0; i < digits.size(); ++i) {
          // A comma goes in where the digits left are a multiple of three: in 63937 that is at i =
          // 2, giving 63,937. The test for i > 0 prevents a leading comma in six-digit scores such
          // as 999,063.
          if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
          grouped += digits[i];
        }
        row->Find("Score")->GetComponent<Text>()->SetText("<color=#ffd54a>" + grouped +
                                                          "</color> <size=20>GC</size>");
        const bool baked = TestArt::Baked("leaderboard/row") != nullptr;
        // Odd rows are fainter, which gives the stripes. The baked row needs far higher opacity
        // than the code-drawn shape, so each has its own pair of values.
        row->GetComponent<Image>()->SetColor(baked ? Color{1, 1, 1, index % 2 ? 0.75f : 1.f}
                                                   : Color{1, 1, 1, index % 2 ? 0.04f : 0.09f});
      });
  list->SetItemCount(1000);
  (void)controller;
}

}  // namespace

// The controller must exist before the panels are built, because the builders write into it and
// their listeners capture it. The backdrop comes first so that the rest lies over it.
void TestScene::Build() {
  SceneObject* root = SceneObject::Create("Canvas");
  root->AddComponent<Canvas>();
  auto* controller = root->AddComponent<TestSceneController>();
  BuildBackdrop(root);
  BuildHeader(root);
  BuildReels(root, controller);
  BuildAnimation(root, controller);
  BuildList(root, controller);
  SceneObject* status =
      MakeText(root, "Status", {960, 1040}, {1600, 40}, "", 26, Color::FromHex(0xa89ccc));
  // The line starts empty; the controller fills it through this handle.
  controller->status = status->GetComponent<Text>();
  // The returned channels are not used here. The names are the ones the click, reel-stop and win
  // listeners play on, so the spelling must stay the same in both places.
  Audio::Channel("UI sound source");
  Audio::Channel("Reel Sound source");
  Audio::Channel("Win Sound source");
  if (auto music = TestArt::Music()) {
    AudioChannel& bg = Audio::Channel("BG music source");
    bg.SetClip(music);
    bg.SetLoop(true);
    // Volume is set to 0 before playing so that the music fades in to 0.35 over 2 seconds instead
    // of starting at full strength. Without baked music the whole block is skipped.
    bg.SetVolume(0);
    bg.Play();
    bg.FadeTo(0.35f, 2);
  }
}
