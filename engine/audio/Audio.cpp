/*
 * Holds the process-wide sound state: one output device, the named channels and the temporary
 * channels of detached sounds. Channels keep only the ids of voices that run on the device, and
 * even their destructor reaches it through Audio::Device(). Voices therefore have to be ended
 * while the device that started them is still installed. Once a frame the engine system calls
 * Step, which updates the device, then the channels, and then drops temporary channels that have
 * finished.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct State {
  std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
  std::vector<std::unique_ptr<AudioChannel>> channels;
  std::vector<std::unique_ptr<AudioChannel>> detached;
};

State& S() {
  static State* state = new State();  // never destroyed: channels may be stopped at exit
  return *state;
}

// Registered at start-up so that no system is added while systems run.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::AddSystem(
      "audio", 800, [] { Audio::Step(Time::DeltaTime(), Time::UnscaledDeltaTime()); },
      [] { Audio::Reset(); });
  return true;
}();

}  // namespace

AudioDevice& Audio::Device() {
  return *S().device;
}

// Named channels are stopped but kept, so references to them survive the change of device.
// Clearing the detached list stops those voices through the old device, so it must come before the
// assignment.
void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
  State& s = S();
  for (auto& c : s.channels) c->Stop();
  s.detached.clear();
  s.device->StopAll();
  s.device = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

SilentAudioDevice* Audio::Silent() {
  return dynamic_cast<SilentAudioDevice*>(S().device.get());
}

AudioChannel& Audio::Channel(std::string_view name) {
  if (auto* c = FindChannel(name)) return *c;
  // The list holds pointers, so its growth moves no channel and references handed out earlier stay
  // valid.
  S().channels.push_back(std::make_unique<AudioChannel>(std::string(name)));
  return *S().channels.back();
}

AudioChannel* Audio::FindChannel(std::string_view name) {
  for (auto& c : S().channels)
    if (c->Name() == name) return c.get();
  return nullptr;
}

std::vector<std::string> Audio::ChannelNames() {
  std::vector<std::string> out;
  for (auto& c : S().channels) out.push_back(c->Name());
  return out;
}

void Audio::RemoveChannel(std::string_view name) {
  // Destroying the channel ends its voices; an unknown name changes nothing.
  std::erase_if(S().channels, [&](const auto& c) { return c->Name() == name; });
}

bool Audio::PlayDetached(const std::shared_ptr<AudioClip>& clip, float volume) {
  auto channel = std::make_unique<AudioChannel>("(detached)");
  channel->SetVolume(volume);
  // On failure the temporary channel is simply destroyed here and never enters the list.
  if (!channel->PlayOneShot(clip)) return false;
  S().detached.push_back(std::move(channel));
  return true;
}

int Audio::DetachedPlaying() {
  return static_cast<int>(std::count_if(S().detached.begin(), S().detached.end(),
                                        [](const auto& c) { return c->IsPlaying(); }));
}

void Audio::StopAll() {
  for (auto& c : S().channels) c->Stop();
  S().detached.clear();
}

void Audio::StopClip(const AudioClip& clip) {
  for (auto& c : S().channels) c->StopClip(clip);
  for (auto& c : S().detached) c->StopClip(clip);
}

void Audio::Step(float gameSeconds, double realSeconds) {
  State& s = S();
  // The device runs on real time and the fades on game time, so slowing the game stretches fades
  // without changing the device's clock.
  s.device->Update(realSeconds);
  for (auto& c : s.channels) c->Step(gameSeconds);
  for (auto& c : s.detached) c->Step(gameSeconds);
  std::erase_if(s.detached, [](const auto& c) { return !c->IsPlaying(); });
}

// The installed device stays in place; only its voices and the channels go.
void Audio::Reset() {
  State& s = S();
  s.detached.clear();
  s.channels.clear();
  s.device->StopAll();
}

}  // namespace engine
