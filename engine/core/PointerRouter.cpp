/*
 * Holds the one installed router as a non-owning pointer, null until Install.
 */
#include "engine/core/PointerHandler.h"

namespace engine {
namespace {
PointerRouter* g_router = nullptr;
}

PointerRouter* PointerRouter::Installed() { return g_router; }
void PointerRouter::Install(PointerRouter* router) { g_router = router; }

}  // namespace engine
