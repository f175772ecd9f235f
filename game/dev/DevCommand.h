#pragma once
#include <string>

namespace Game::Dev {

class DevActions;

// One developer action written as a line, for autoplay scripts (`dev burger`): the same calls
// the panel's buttons make.
//   grid R0;R1;R2    the next base grid      extra CODE     queue an extra-reel code
//   burger           complete the burger     meter TIER     BrewHaul's meter tier
//   option INDEX     FiestaParade's option   coins N        grant N (negative: take)
//   balance N        set the balance         clock SECONDS  move the clock
class DevCommand {
 public:
  // False, with `error` set, for a line that is not a command or an action that refuses.
  static bool Run(DevActions& actions, const std::string& line, std::string& error);
};

}  // namespace Game::Dev
