/*
 * Defines the single static handler table, keyed by event name.
 */
#include "game/brisk/messenger/MessengerInternal.h"

namespace BriskTools::Messenger {

std::map<std::string, MessengerInternal::Handler> MessengerInternal::eventTable;

}  // namespace BriskTools::Messenger
