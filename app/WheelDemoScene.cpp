/*
 * Puts a single prize wheel on a canvas, with sample pieces and a line of text that follows it.
 * Build assembles the pictures, then gives the wheel its parts, its pieces and two templates for
 * making separators and piece views. A click on the hub or a swipe on the disc reaches the same
 * wheel, whose start and end events the readout turns into text.
 */
#include "app/WheelDemoScene.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/wheel/FortuneWheel.h"
#include "game/progression/wheel/WheelInputHandler.h"
#include "game/progression/wheel/WheelPieceView.h"
#include "game/ui/UIBuilder.h"

namespace {

using namespace BriskPackage::FortuneWheel;
using Game::UI::UIBuilder;

constexpr float kDisc = 760;

// Shows what the wheel did: spinning, then the piece under the pointer.
class WheelDemoReadout : public engine::Component {
 public:
  engine::Text* label = nullptr;

 protected:
  void OnEnable() override {
    // The handlers use the label unchecked, so it must be set before a spin starts. Subscribing
    // here does not touch it, which lets Build assign it after adding the component.
    started_ = FortuneWheel::OnSpinStartEvent.Add([this] { label->SetText("Spinning..."); });
    ended_ = FortuneWheel::OnSpinEndEvent.Add([this](const WheelPiece& piece) {
      label->SetText("Stopped on " + piece.Label + " (piece " + std::to_string(piece.Index) + ")");
    });
  }
  void OnDisable() override {
    // Dropping the subscriptions matters because the handlers hold this object's address.
    started_.Reset();
    ended_.Reset();
  }

 private:
  engine::Event<>::Subscription started_;
  engine::Event<const WheelPiece&>::Subscription ended_;
};

// Ten pieces, one for each segment of the disc picture.
std::vector<WheelPiece> SamplePieces() {
  // The chances add up to 100, so each can be read as a percentage: 24 for the first piece, 1 for
  // the last.
  const struct {
    const char* label;
    int32_t amount;
    float chance;
  } pieces[] = {{"100", 100, 24},  {"250", 250, 18},  {"500", 500, 14}, {"1K", 1000, 12},
                {"2K", 2000, 10},  {"2.5K", 2500, 8}, {"5K", 5000, 6},  {"10K", 10000, 4},
                {"25K", 25000, 3}, {"50K", 50000, 1}};
  std::vector<WheelPiece> list;
  for (const auto& p : pieces) {
    WheelPiece piece;
    piece.Label = p.label;
    piece.Amount = p.amount;
    piece.Chance = p.chance;
    list.push_back(piece);
  }
  return list;
}

}  // namespace

void WheelDemoScene::Build() {
  using namespace engine;
  SceneObject* canvasObject = SceneObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  SceneObject* root =
      RectTransform::CreateObject("WheelDemo", canvasObject, {960, 540}, {1920, 1080});
  SceneObject* backdrop = UIBuilder::Panel(root, "Backdrop", {0, 0}, {1920, 1080}, "ui/white");
  backdrop->GetComponent<Image>()->SetColor(Color{0.08f, 0.03f, 0.16f, 1});
  UIBuilder::Label(root, "Title", {0, -480}, {1200, 80}, "Wheel package demo", 56, Color::White(),
                   true);

  SceneObject* wheelGroup = RectTransform::CreateObject("Wheel", root, {0, 20}, {900, 900});
  // Lines and pieces are children of the disc and turn with it. Rim, hub and pointer belong to the
  // group instead, so they stay still, and being made later they lie over the disc.
  SceneObject* disc = RectTransform::CreateObject("Disc", wheelGroup, {0, 0}, {kDisc, kDisc});
  disc->AddComponent<Image>(Assets::LoadSprite("wheel/disc_plain"));
  SceneObject* lines = RectTransform::CreateObject("Lines", disc, {0, 0}, {kDisc, kDisc});
  SceneObject* pieces = RectTransform::CreateObject("Pieces", disc, {0, 0}, {kDisc, kDisc});
  UIBuilder::Icon(wheelGroup, "Rim", {0, 0}, {880, 880}, "wheel/rim");
  Button* spin =
      UIBuilder::MakeButton(wheelGroup, "SpinButton", {0, 0}, {230, 230}, "", "wheel/hub");
  UIBuilder::Icon(wheelGroup, "Pointer", {0, -418}, {110, 140}, "wheel/pointer");

  auto* wheel = disc->AddComponent<FortuneWheel>();
  wheel->wheelCircle = disc;
  wheel->wheelPiecesParent = pieces;
  wheel->linesParent = lines;
  wheel->wheelPieces = SamplePieces();
  wheel->spinDuration = 4;
  wheel->lineTemplate = [](SceneObject* p) {
    SceneObject* line = RectTransform::CreateObject("Line", p, {0, 0}, {8, 8});
    // The holder sits at the disc's centre and the bar is offset upwards, so turning the holder
    // swings the bar round. It reaches from about 4 to 353 from the centre, within the radius of
    // 380.
    UIBuilder::Icon(line, "Bar", {0, -kDisc * 0.235f}, {8, kDisc * 0.46f}, "wheel/separator");
    return line;
  };
  wheel->wheelPieceTemplate = [](SceneObject* p) {
    SceneObject* piece = RectTransform::CreateObject("Piece", p, {0, 0}, {8, 8});
    // Offset like the separator: the area spans 127.5 to 340.5 from the centre.
    SceneObject* rect = RectTransform::CreateObject("Rect", piece, {0, -234}, {144, 213});
    auto* view = piece->AddComponent<WheelPieceView>();
    view->title = UIBuilder::Label(rect, "Title", {0, 0}, {170, 70}, "", 52, Color::White(), true);
    return view;
  };
  auto* swipe = disc->AddComponent<WheelInputHandler>();
  swipe->fortuneWheel = wheel;
  // The disc must receive pointer input for swipes to reach the handler on it.
  disc->GetComponent<Image>()->SetRaycastTarget(true);
  spin->OnClick().AddListener([wheel] { wheel->Spin(FortuneWheel::kRandomPiece); });

  auto* readout = root->AddComponent<WheelDemoReadout>();
  readout->label =
      UIBuilder::Label(root, "Result", {0, 490}, {1200, 70}, "Tap the hub or swipe the wheel", 44,
                       Color::FromHex(0xffe143), true);
}
