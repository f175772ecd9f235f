#pragma once
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/UIViewType.h"

namespace Game::UI {

class UIViewBase;

// The registry of views by type and the stack of open views. The back key (Escape) closes the
// view on top; with none open it asks through the Alert whether to quit.
class ViewHandler : public Utility::Singleton<ViewHandler> {
 public:
  using UIViewType = GlobalConstants::UIViewType;

  // Setting: "Quit" ends the app on a desktop build too (ours ships on desktop); when false only
  // phone builds quit, as on the original platforms.
  bool quitOnDesktop = true;

  // Adds the pair unless the type is registered already (the first view stays).
  void RegisterView(UIViewBase* viewBase, UIViewType viewType);
  // Removes the type only when it is registered to this very view.
  void UnRegisterView(UIViewBase* viewBase, UIViewType viewType);
  // Pushes and shows the view of `viewType`; false (error line, stack unchanged) when none is
  // registered.
  bool Load(UIViewType viewType);
  // Pushes and shows `uiview`.
  void Load(UIViewBase* uiview);
  // Closes the top view; with none open, asks whether to quit.
  void Unload();
  // Takes `uiview` off the stack without closing it (it has closed by itself).
  void Remove(UIViewBase* uiview);
  // The view registered for `viewType`, or null.
  UIViewBase* GetView(UIViewType viewType) const;
  // Whether a view of `viewType` is registered.
  bool HasView(UIViewType viewType) const { return GetView(viewType) != nullptr; }
  // The view on top of the stack, or null.
  UIViewBase* TopView() const;
  // Number of open views.
  size_t OpenViewCount() const;
  // The back key: answers a question on screen with its right button, else closes the top view
  // or asks whether to quit.
  void Back();

  // The quit question's texts.
  static constexpr const char* kExitTitle = "Confirm Exit";
  static constexpr const char* kExitMessage = "Are you sure you want to quit the game?";

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void AskToQuit();
  void DropGoneViews();

  std::map<UIViewType, engine::Ptr<UIViewBase>> views;
  std::vector<engine::Ptr<UIViewBase>> stack;
};

}  // namespace Game::UI
