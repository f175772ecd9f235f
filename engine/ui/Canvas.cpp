/*
 * Each canvas asks for the default pointer router when created.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UIPointerRouter.h"

namespace engine {

void Canvas::OnCreate() {
  UIPointerRouter::InstallDefault();
}

}  // namespace engine
