/*
 * Plays clips on SDL_mixer channels and hands callers voice numbers instead of channel numbers.
 * Start takes a channel, records the voice in that channel's slot and maps the voice back to it.
 * Later calls go through ChannelOf, which turns away voices whose channel has passed to another.
 * Update counts positions from frame time; the mixer is not asked for them.
 */
#include "engine/backends/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;

// A decoded clip; freed with the clip unless the mixer has closed by then.
struct Chunk {
  Mix_Chunk* chunk = nullptr;
  std::weak_ptr<bool> open;
  // A clip can outlive the device, and Mix_FreeChunk must not run after the mixer has closed, so
  // the shared flag is checked first. An expired flag means the device is gone.
  ~Chunk() {
    auto alive = open.lock();
    if (chunk && alive && *alive) Mix_FreeChunk(chunk);
  }
};
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // Made only once the mixer is open, because the destructor closes it.
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
  Mix_AllocateChannels(kChannels);
  d->slots_.resize(kChannels);
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&freq, &format, &channels)) {
    d->rate_ = freq;
    // 16-bit stereo gives 2 * (16 / 8) = 4 bytes per frame, which LoadClip uses to work out
    // lengths.
    d->frameBytes_ = channels * (SDL_AUDIO_BITSIZE(format) / 8);
  }
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Playback stops first, then the flag keeps chunk destructors away from the mixer before it
  // closes.
  Mix_HaltChannel(-1);
  *open_ = false;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::LoadClip(AudioClip& clip) {
  Mix_Chunk* chunk = nullptr;
  if (!clip.Bytes().empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
    chunk = Mix_LoadWAV_RW(rw, 1);
  } else if (!clip.File().empty()) {
    chunk = Mix_LoadWAV(clip.File().c_str());
  }
  if (!chunk) {
    Log::Error("audio: cannot load " + clip.Name() + ": " + Mix_GetError());
    return false;
  }
  auto data = std::make_shared<Chunk>();
  data->chunk = chunk;
  data->open = open_;
  // The mixer has converted the samples to its output format, so alen counts output bytes: 352800
  // / (44100 * 4) = 2 s.
  const double length = static_cast<double>(chunk->alen) / (rate_ * frameBytes_);
  clip.SetSampleData(std::shared_ptr<void>(data, data.get()), length, this);
  return true;
}

AudioDevice::Voice SdlAudioDevice::Start(const AudioClip& clip, bool loop, float volume) {
  // Sample data set by another device is not a Chunk, so the clip is loaded again before the cast
  // below.
  if (clip.SampleOwner() != this && !LoadClip(const_cast<AudioClip&>(clip))) return 0;
  auto* data = static_cast<Chunk*>(clip.SampleData().get());
  if (!data || !data->chunk) return 0;
  int ch = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: make room for more rather than drop the sound.
    const int n = static_cast<int>(slots_.size());
    Mix_AllocateChannels(n * 2);
    slots_.resize(static_cast<size_t>(n) * 2);
    ch = Mix_PlayChannel(-1, data->chunk, loop ? -1 : 0);
    if (ch < 0) return 0;
  }
  Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  // A voice that ended by itself leaves its map entry behind until its channel is reused; it is
  // removed here.
  if (slots_[ch].voice) channels_.erase(slots_[ch].voice);
  const Voice v = next_++;
  slots_[ch] = Slot{v, clip.Length(), 0, loop, false};
  channels_[v] = ch;
  return v;
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
  auto it = channels_.find(voice);
  if (it == channels_.end() || slots_[it->second].voice != voice) return -1;
  return it->second;
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
  if (int ch = ChannelOf(voice); ch >= 0)
    Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Pause(Voice voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_Pause(ch);
    slots_[ch].paused = true;
  }
}

void SdlAudioDevice::Resume(Voice voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_Resume(ch);
    slots_[ch].paused = false;
  }
}

void SdlAudioDevice::Stop(Voice voice) {
  if (int ch = ChannelOf(voice); ch >= 0) {
    Mix_HaltChannel(ch);
    slots_[ch] = Slot{};
    channels_.erase(voice);
  }
}

void SdlAudioDevice::StopAll() {
  Mix_HaltChannel(-1);
  for (auto& s : slots_) s = Slot{};
  channels_.clear();
}

bool SdlAudioDevice::IsAlive(Voice voice) const {
  const int ch = ChannelOf(voice);
  // A finished voice still has its slot, so the mixer has to be asked as well.
  return ch >= 0 && (Mix_Playing(ch) || Mix_Paused(ch));
}

double SdlAudioDevice::Position(Voice voice) const {
  const int ch = ChannelOf(voice);
  return ch >= 0 ? slots_[ch].position : 0;
}

void SdlAudioDevice::Update(double realSeconds) {
  for (auto& s : slots_) {
    if (!s.voice || s.paused) continue;
    s.position += realSeconds;
    if (s.loop && s.length > 0) s.position = std::fmod(s.position, s.length);
  }
}

}  // namespace engine
