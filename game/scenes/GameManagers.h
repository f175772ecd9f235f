#pragma once

namespace Game::Scenes {

// The managers that live for the whole run, on one object that survives scene loads: scene
// switching, sign-in and backend client, player record and experience, audio, ticks, the
// reachability check with its lost-connection panel, and the busy overlay. Every scene builder
// calls Ensure, so a scene opened directly (a development flag) finds them too.
class GameManagers {
 public:
  // Keep the engine's log output on (the login manager switches it off when created).
  static inline bool keepLogOutput = false;

  // Creates the managers object unless it exists; wires the app hooks of the account managers,
  // the end of the splash to the login manager, and (on the embedded backend) the probe answer.
  static void Ensure();
  // Connects the slot engine's and the experience manager's achievement counts to
  // AchievmentManager.
  static void ConnectAchievements();
  // Forgets the splash wiring (the managers go with Engine::Reset).
  static void Reset();
};

}  // namespace Game::Scenes
