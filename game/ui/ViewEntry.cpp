/*
 * Checks that ViewHandler has the view before loading it, so an unregistered type, or no handler
 * at all, ends in a toast and false rather than in the handler's error line.
 */
#include "game/ui/ViewEntry.h"

#include "engine/platform/Toast.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

std::string ViewEntry::ComingSoonText(const std::string& feature) {
  return feature + " coming soon!";
}

bool ViewEntry::Open(GlobalConstants::UIViewType type, const std::string& feature) {
  ViewHandler* handler = ViewHandler::Instance();
  if (handler && handler->HasView(type)) return handler->Load(type);
  engine::Toast::Show(ComingSoonText(feature), kToastSeconds);
  return false;
}

}  // namespace Game::UI
