/*
 * Turns a loaded catalogue into picture and sound files with a pool of threads. References between
 * sprites are checked before any thread starts, because the workers rely on known names and on
 * there being no loops. Workers take asset numbers from one shared counter and store their results
 * in slots of their own, which keeps the outcome in catalogue order. After the threads are joined,
 * the first stored error is thrown, or the manifest, the clean-up and the contact sheet follow on
 * the calling thread.
 */
#include "Baker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

#include "BakeError.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "FontCache.h"
#include "Manifest.h"
#include "PngFile.h"
#include "SoundBaker.h"
#include "SpriteBaker.h"
#include "WavFile.h"

namespace lumora::bake {

namespace fs = std::filesystem;

namespace {
// Searches every nested object and list, so a sprite drawn deep inside a recipe is found as well.
// The set keeps a name once however often it is drawn.
void CollectRefs(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    if (j.value("op", "") == "sprite" && j.contains("name") && j["name"].is_string()) {
      out.insert(j["name"].get<std::string>());
    }
    for (const auto& [k, v] : j.items()) CollectRefs(v, out);
  } else if (j.is_array()) {
    for (const auto& v : j) CollectRefs(v, out);
  }
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw BakeError("cannot write " + path);
}

// The key is optional. When given, opposite borders may meet but not overlap: in a sprite 20
// pixels wide, left 10 and right 10 pass, while 11 and 10 are refused.
void CheckNineSlice(const AssetSpec& s, int w, int h) {
  if (!s.recipe.contains("nineSlice")) return;
  const auto& n = s.recipe["nineSlice"];
  if (!n.is_array() || n.size() != 4 || !std::all_of(n.begin(), n.end(), [](const auto& v) {
        return v.is_number_integer() && v.template get<int>() >= 0;
      })) {
    throw BakeError("sprite '" + s.name +
                    "': \"nineSlice\" must be [left, top, right, bottom] pixels");
  }
  if (n[0].get<int>() + n[2].get<int>() > w || n[1].get<int>() + n[3].get<int>() > h) {
    throw BakeError("sprite '" + s.name + "': \"nineSlice\" borders are larger than the sprite");
  }
}
}  // namespace

Baker::Report Baker::Run(const Options& o) {
  const auto t0 = std::chrono::steady_clock::now();
  const Catalogue cat = Catalogue::Load(o.catalogue);
  auto fontFiles = cat.Fonts();
  // Supplies a default font without replacing one that the catalogue names itself.
  if (!fontFiles.count("sans")) fontFiles["sans"] = "dejavu/DejaVuSans.ttf";
  FontCache fonts(o.fontDir, fontFiles);
  PngFile::Init();
  fs::create_directories(fs::path(o.outDir) / "sprites");
  fs::create_directories(fs::path(o.outDir) / "sounds");

  const auto& sprites = cat.Sprites();
  const auto& sounds = cat.Sounds();

  // Sprites drawn inside other sprites are baked once and shared; loops are refused up front.
  std::map<std::string, std::set<std::string>> refs;
  std::set<std::string> shared;
  for (const auto& s : sprites) {
    CollectRefs(s.recipe, refs[s.name]);
    for (const auto& r : refs[s.name]) {
      // Later code uses FindSprite's result without a null check, which holds because unknown
      // names stop the run here.
      if (!cat.FindSprite(r))
        throw BakeError("sprite '" + s.name + "': draws unknown sprite '" + r + "'");
      shared.insert(r);
    }
  }
  // 0 means not visited, 1 on the current path, 2 finished. If a draws b and b draws a, the walk
  // marks both 1, meets a again and throws. While baking, such a loop would enter the same
  // call_once twice and hang.
  std::map<std::string, int> state;
  std::function<void(const std::string&)> visit = [&](const std::string& n) {
    if (state[n] == 2) return;
    if (state[n] == 1) throw BakeError("sprite '" + n + "': sprites draw each other in a loop");
    state[n] = 1;
    for (const auto& r : refs[n]) visit(r);
    state[n] = 2;
  };
  for (const auto& s : sprites) visit(s.name);

  std::map<std::string, std::unique_ptr<std::once_flag>> onceFlags;
  std::map<std::string, Image> cache;
  // The map is complete before the threads start and is only read from then on, so it needs no
  // lock, unlike the image cache.
  for (const auto& n : shared) onceFlags[n] = std::make_unique<std::once_flag>();
  std::mutex cacheMutex;
  std::function<Image(const std::string&)> resolve;
  // The baker needs a resolver and resolve needs the baker. This small function breaks the circle
  // by looking up resolve when it is called, after it has been assigned.
  SpriteBaker::Resolver resolver = [&](const std::string& name) { return resolve(name); };
  SpriteBaker baker(fonts, resolver);
  resolve = [&](const std::string& name) -> Image {
    // The first caller bakes while others asking for the same sprite wait. The lock is taken only
    // to store the image, because baking may call resolve for another sprite and the mutex cannot
    // be locked twice by one thread. If baking throws, the flag stays open and the next caller
    // tries again.
    std::call_once(*onceFlags.at(name), [&] {
      Image img = baker.Bake(name, cat.FindSprite(name)->recipe);
      std::lock_guard lock(cacheMutex);
      cache[name] = std::move(img);
    });
    std::lock_guard lock(cacheMutex);
    return cache.at(name);
  };

  // An empty filter accepts every name; otherwise rfind from position 0 tests for a prefix.
  auto wanted = [&](const std::string& n) { return o.only.empty() || n.rfind(o.only, 0) == 0; };
  const size_t total = sprites.size() + sounds.size();
  std::vector<std::string> errors(total);
  std::vector<Manifest::Sprite> spriteOut(sprites.size());
  std::vector<Manifest::Sound> soundOut(sounds.size());
  std::vector<ContactSheet::Entry> thumbs(sprites.size());
  const bool sheet = !o.contactSheet.empty();
  const int cell = 200;
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Sprites come first and sounds after them: with 3 sprites, number 4 is sounds[1]. The atomic
    // increment gives a number to one worker only.
    for (size_t i; (i = next++) < total;) {
      try {
        if (i < sprites.size()) {
          const AssetSpec& s = sprites[i];
          if (!wanted(s.name)) continue;
          Image img = shared.count(s.name) ? resolve(s.name) : baker.Bake(s.name, s.recipe);
          CheckNineSlice(s, img.Width(), img.Height());
          const fs::path file = fs::path(o.outDir) / "sprites" / (s.name + ".png");
          fs::create_directories(file.parent_path());
          PngFile::Write(file.string(), img);
          // Points into the catalogue, which lives until Run returns. A slot whose pointer stays
          // null was skipped by the filter.
          spriteOut[i] = {&s, img.Width(), img.Height()};
          if (sheet)
            thumbs[i] = {s.name, img.Width(), img.Height(), ContactSheet::Thumbnail(img, cell)};
        } else {
          const AssetSpec& s = sounds[i - sprites.size()];
          if (!wanted(s.name)) continue;
          const Audio a = SoundBaker::Bake(s.name, s.recipe);
          WriteBytes((fs::path(o.outDir) / "sounds" / (s.name + ".wav")).string(),
                     WavFile::Encode(a));
          soundOut[i - sprites.size()] = {&s, a.channels, a.rate, a.Seconds()};
        }
      } catch (const std::exception& e) {
        // An exception must not leave a thread, so its text is kept and the worker goes on with
        // the next asset.
        errors[i] = e.what();
      }
    }
  };
  // hardware_concurrency may return 0, hence the minimum of 1. The calling thread works too, so
  // one thread fewer is started.
  const int n = o.threads > 0 ? o.threads : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (int t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  // Searching by index makes the reported error independent of which thread failed first.
  for (const auto& e : errors) {
    if (!e.empty()) throw BakeError(e);
  }

  Report r;
  std::vector<Manifest::Sprite> doneSprites;
  std::vector<Manifest::Sound> doneSounds;
  for (const auto& s : spriteOut) {
    if (s.spec) doneSprites.push_back(s);
  }
  for (const auto& s : soundOut) {
    if (s.spec) doneSounds.push_back(s);
  }
  r.sprites = static_cast<int>(doneSprites.size());
  r.sounds = static_cast<int>(doneSounds.size());
  // A filtered run knows only part of the results, so it leaves both the manifest and the other
  // assets' files alone.
  if (o.only.empty()) {
    std::ofstream m(fs::path(o.outDir) / "manifest.json");
    m << Manifest::Build(doneSprites, doneSounds, cat.SoundGroups()).dump(2) << "\n";
    if (!m) throw BakeError("cannot write manifest.json in " + o.outDir);
    // Files of assets no longer in the catalogue would otherwise linger and still load.
    std::set<std::string> keep;
    for (const auto& s : sprites) keep.insert("sprites/" + s.name + ".png");
    for (const auto& s : sounds) keep.insert("sounds/" + s.name + ".wav");
    // Files are gathered first and removed afterwards, so the folders do not change while they are
    // being walked.
    std::vector<fs::path> stale;
    for (const char* dir : {"sprites", "sounds"}) {
      for (const auto& f : fs::recursive_directory_iterator(fs::path(o.outDir) / dir)) {
        const std::string rel = fs::relative(f.path(), o.outDir).generic_string();
        if (f.is_regular_file() && !keep.count(rel)) stale.push_back(f.path());
      }
    }
    for (const auto& f : stale) fs::remove(f);
  }
  if (sheet) {
    std::vector<ContactSheet::Entry> entries;
    for (auto& t : thumbs) {
      if (!t.name.empty()) entries.push_back(std::move(t));
    }
    // Aims for somewhat more columns than rows: 100 entries give the root of 140, about 11.8, so
    // 12 columns. The lower bound also covers an empty sheet.
    const int columns =
        std::clamp(static_cast<int>(std::ceil(std::sqrt(entries.size() * 1.4))), 1, 20);
    PngFile::Write(o.contactSheet, ContactSheet::Compose(entries, fonts, cell, columns));
  }
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

}  // namespace lumora::bake
