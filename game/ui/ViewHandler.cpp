/*
 * Keeps the views registered by type and the stack of open ones, and turns the back key into
 * closing the top view. Opening pushes a view and calls its Load; closing pops it and calls its
 * Unload. Both containers hold engine::Ptr, which reads as null once its view is gone, so dead
 * entries are dropped before the stack is used. With the stack empty, a close becomes the quit
 * question.
 */
#include "game/ui/ViewHandler.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/ui/Alert.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

namespace {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
constexpr bool kPhoneBuild = true;
#else
constexpr bool kPhoneBuild = false;
#endif
}  // namespace

void ViewHandler::OnCreate() {
  Utility::Singleton<ViewHandler>::OnCreate();
  if (Instance() != this) return;
  views.clear();
  stack.clear();
}

void ViewHandler::OnUpdate() {
  DropGoneViews();
  if (engine::Input::BackPressed()) Back();
}

void ViewHandler::DropGoneViews() {
  // A view dies with its scene; what was open there is not open any more.
  std::erase_if(stack, [](const engine::Ptr<UIViewBase>& view) { return !view; });
}

void ViewHandler::Back() {
  // The back key answers a question on screen the way its right button ("Cancel") does.
  if (Alert* alert = Alert::Instance(); alert && alert->IsVisible()) {
    alert->OnClickRight();
    return;
  }
  Unload();
}

void ViewHandler::OnDestroy() {
  views.clear();
  stack.clear();
}

void ViewHandler::RegisterView(UIViewBase* viewBase, UIViewType viewType) {
  auto it = views.find(viewType);
  // An entry whose view has died counts as free, so the view of a newly loaded scene can take over
  // its type.
  if (it != views.end() && it->second) return;
  views[viewType] = viewBase;
}

void ViewHandler::UnRegisterView(UIViewBase* viewBase, UIViewType viewType) {
  auto it = views.find(viewType);
  // A view that was turned away as a duplicate must not remove the first one's registration.
  if (it != views.end() && it->second.Get() == viewBase) views.erase(it);
}

UIViewBase* ViewHandler::GetView(UIViewType viewType) const {
  auto it = views.find(viewType);
  return it == views.end() ? nullptr : it->second.Get();
}

UIViewBase* ViewHandler::TopView() const {
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    if (*it) return it->Get();
  }
  return nullptr;
}

size_t ViewHandler::OpenViewCount() const {
  return static_cast<size_t>(
      std::count_if(stack.begin(), stack.end(), [](const auto& view) { return view.Get(); }));
}

bool ViewHandler::Load(UIViewType viewType) {
  UIViewBase* view = GetView(viewType);
  if (!view) {
    engine::Log::Error("ViewHandler: no view registered for type " +
                       std::to_string(static_cast<int>(viewType)));
    return false;
  }
  Load(view);
  return true;
}

void ViewHandler::Load(UIViewBase* uiview) {
  if (!uiview) return;
  DropGoneViews();
  stack.push_back(uiview);
  uiview->Load();
}

void ViewHandler::Unload() {
  // Without this, a stack holding just dead entries would use up a back press with nothing to
  // close, instead of asking to quit.
  DropGoneViews();
  if (!stack.empty()) {
    engine::Ptr<UIViewBase> top = stack.back();
    // Popped before its Unload runs, so TopView already gives the view beneath while this one
    // closes.
    stack.pop_back();
    if (top) top->Unload();
    return;
  }
  AskToQuit();
}

void ViewHandler::Remove(UIViewBase* uiview) {
  std::erase_if(stack, [uiview](const engine::Ptr<UIViewBase>& view) {
    return !view || view.Get() == uiview;
  });
}

void ViewHandler::AskToQuit() {
  Alert* alert = Alert::Instance();
  if (!alert) return;
  // The answer arrives later, perhaps after this handler has died, so the callback holds a Ptr it
  // can test rather than a bare this.
  engine::Ptr<ViewHandler> self = this;
  alert->Show(
      kExitTitle, kExitMessage, 0, false,
      [self](bool quit) {
        if (!quit) return;
        // Only a desktop build with a live handler and quitOnDesktop false ignores "Quit"; once
        // the handler is gone, the answer quits.
        if (kPhoneBuild || !self || self->quitOnDesktop) engine::Engine::Quit();
      },
      "Quit", "Cancel");
}

}  // namespace Game::UI
