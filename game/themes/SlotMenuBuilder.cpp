/*
 * Builds a slot's drop-down menu and share view on a given canvas, and finds that canvas among the
 * engine's root objects. The menu's controls are created first, then handed as pointers to one
 * view component on the menu's root. No click handlers are attached here; the code only creates
 * and connects objects.
 */
#include "game/themes/SlotMenuBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/progression/social/ShareView.h"
#include "game/slot_engine/TopHUDMenuView.h"
#include "game/themes/common/ThemeViewKit.h"
#include "game/ui/UIBuilder.h"

namespace Game::Themes {

using engine::SceneObject;
using UI::UIBuilder;

namespace {

// The menu hangs under the top panel's menu button (top right).
constexpr engine::Vec2 kMenuAt{700, -215};
constexpr engine::Vec2 kMenuSize{440, 470};

// The button's own caption stays empty because the text is a separate label, shifted 30 right to
// leave room for the icon at -140. Buttons are 92 tall, so rows at 60 and 165 leave a gap of 13.
engine::Button* MenuButton(SceneObject* panel, const char* name, float y, const char* label,
                           const char* sprite, const char* icon) {
  engine::Button* b = UIBuilder::MakeButton(panel, name, {0, y}, {380, 92}, "", sprite);
  UIBuilder::Icon(b->Owner(), "Icon", {-140, 0}, {56, 56}, icon);
  UIBuilder::Label(b->Owner(), "Label", {30, 0}, {260, 70}, label, 34, engine::Color::White(),
                   true);
  return b;
}

void BuildMenu(SceneObject* canvas) {
  SceneObject* root = ThemeViewKit::Layer(canvas, "TopHUDMenu", 640);
  // A tap anywhere off the menu closes it.
  engine::Image* shade = ThemeViewKit::Picture(root, "Overlay", {0, 0}, {1920, 1080}, "ui/white",
                                               engine::Color{0, 0, 0, 0.35f});
  shade->SetRaycastTarget(true);
  auto* overlay = shade->Owner()->AddComponent<engine::Button>();
  SceneObject* panel = UIBuilder::Panel(root, "Menu", kMenuAt, kMenuSize, "ui/panel_dark");
  const UIBuilder::Switch music = UIBuilder::SwitchRow(
      panel, "MusicToggle", {0, -165}, "icons/music_on", "icons/music_off", "Music", 400);
  const UIBuilder::Switch sound = UIBuilder::SwitchRow(
      panel, "SfxToggle", {0, -65}, "icons/sound_on", "icons/sound_off", "Sound", 400);
  engine::Button* share =
      MenuButton(panel, "ShareButton", 60, "Share", "ui/button_green", "icons/share");
  engine::Button* exit =
      MenuButton(panel, "ExitButton", 165, "Lobby", "ui/button_orange", "icons/home");
  // The root stays inactive until every field of the view is set, so it is never activated with
  // half its pointers filled. Add new fields before the final SetActive(true).
  root->SetActive(false);
  auto* menu = root->AddComponent<SlotEngine::TopHUDMenuView>();
  menu->overlay = overlay;
  menu->musicToggle = music.toggle;
  menu->musicToggleOffImage = music.off->Owner();
  menu->sfxToggle = sound.toggle;
  menu->sfxToggleOffImage = sound.off->Owner();
  menu->shareButton = share;
  menu->exitButton = exit;
  root->SetActive(true);
}

}  // namespace

void SlotMenuBuilder::Build(SceneObject* canvas) {
  if (!canvas) return;
  BuildMenu(canvas);
  UI::ShareView::Build(canvas);
}

// Null roots are skipped. With several roots named "Canvas" the last one wins, and with none the
// result is null, which Build accepts by doing nothing.
SceneObject* SlotMenuBuilder::SlotCanvas() {
  SceneObject* found = nullptr;
  for (SceneObject* root : engine::Engine::Roots())
    if (root && root->Name() == "Canvas") found = root;
  return found;
}

}  // namespace Game::Themes
