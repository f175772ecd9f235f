/*
 * Sets the label's text on creation, with no later refresh.
 */
#include "game/backend/views/VersionView.h"

#include "engine/platform/Platform.h"

namespace Game::Utils {

void VersionView::OnCreate() {
  // A label assigned after creation is not filled here.
  if (versionTxt) versionTxt->SetText("Version: " + engine::Platform::AppVersion());
}

}  // namespace Game::Utils
