/*
 * Reads asset catalogues from JSON and turns them into flat lists of named recipes. Merge first
 * gathers fonts, templates and raw entries from a file and then from the files it includes; Finish
 * afterwards expands the entries. This order lets an entry use a template defined later or in
 * another file. Expansion makes the frame copies, fills in arguments, stacks templates and lays
 * the entry's own keys on top. Anything wrong is thrown as a BakeError that names the entry or its
 * source.
 */
#include "Catalogue.h"

#include <fstream>
#include <set>
#include <sstream>

#include "BakeError.h"

namespace lumora::bake {

namespace {
using json = nlohmann::json;

// Writes an argument as it appears inside a longer text: strings without quotes, whole numbers in
// full, and other numbers with the stream's six significant digits, so 1/3 becomes 0.333333.
// Integers are tested first because is_number is true for them too.
std::string ArgText(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) {
    std::ostringstream s;
    s << v.get<double>();
    return s.str();
  }
  return v.dump();
}

// Replaces "$key" values and "${key}" text with the template's arguments.
json Substitute(const json& node, const json& args, const std::string& where) {
  // A string that is just "$size" is replaced by the argument with its JSON type, so 12 stays a
  // number, while "x${size}" becomes the text "x12". A lone "$" stays as it is. In objects the
  // values are replaced but the keys are not.
  if (node.is_string()) {
    const std::string s = node.get<std::string>();
    if (s.size() > 1 && s[0] == '$' && s[1] != '{') {
      const std::string key = s.substr(1);
      if (!args.contains(key))
        throw BakeError(where + ": template argument \"" + key + "\" not given");
      return args[key];
    }
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '$' && i + 1 < s.size() && s[i + 1] == '{') {
        const size_t end = s.find('}', i);
        if (end == std::string::npos) throw BakeError(where + ": unclosed ${ in \"" + s + "\"");
        const std::string key = s.substr(i + 2, end - i - 2);
        if (!args.contains(key))
          throw BakeError(where + ": template argument \"" + key + "\" not given");
        out += ArgText(args[key]);
        // Moves to the closing brace; the loop's own step then goes past it.
        i = end;
      } else {
        out += s[i];
      }
    }
    return out;
  }
  if (node.is_array()) {
    json out = json::array();
    for (const auto& e : node) out.push_back(Substitute(e, args, where));
    return out;
  }
  if (node.is_object()) {
    json out = json::object();
    for (auto it = node.begin(); it != node.end(); ++it)
      out[it.key()] = Substitute(it.value(), args, where);
    return out;
  }
  return node;
}

// Names become file paths: lower-case words joined by '_', folders by '/'.
bool ValidName(const std::string& n) {
  // Dots are not among the allowed characters, so a name cannot contain "..", and a leading slash
  // is refused, which keeps the path relative.
  if (n.empty() || n.size() > 80 || n.front() == '/' || n.back() == '/') return false;
  if (n.find("//") != std::string::npos) return false;
  for (char c : n) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '/')) return false;
  }
  return true;
}

// Gives error messages a label even for an entry without a usable name, which is then known by its
// position, counted from 0.
std::string Where(const std::string& kind, const json& entry, size_t index,
                  const std::string& source) {
  if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
    return kind + " '" + entry["name"].get<std::string>() + "'";
  }
  return kind + " #" + std::to_string(index) + " in " + source;
}
}  // namespace

Catalogue Catalogue::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw BakeError("cannot read catalogue " + path);
  json root;
  try {
    root = json::parse(in);
  } catch (const json::parse_error& e) {
    throw BakeError(path + ": " + e.what());
  }
  const size_t slash = path.find_last_of('/');
  Catalogue c;
  c.files_.push_back(path);
  // Includes are resolved against the folder of this file, and a path without a slash means the
  // current folder.
  c.Merge(root, slash == std::string::npos ? "." : path.substr(0, slash), path, 0);
  c.Finish();
  return c;
}

Catalogue Catalogue::FromJson(const json& root, const std::string& baseDir,
                              const std::string& source) {
  Catalogue c;
  c.Merge(root, baseDir, source, 0);
  c.Finish();
  return c;
}

// Fonts and templates are stored by key, so a later file replaces an earlier one. As includes are
// read last, an included template wins over one of the same name in the including file. Sprites
// and sounds are appended, with their source kept for messages.
void Catalogue::Merge(const json& root, const std::string& baseDir, const std::string& source,
                      int depth) {
  if (!root.is_object()) throw BakeError(source + ": a catalogue must be a JSON object");
  // The first file has depth 0. The limit also stops a file that includes itself, directly or
  // through others.
  if (depth > 8) throw BakeError(source + ": includes nest too deep");
  if (root.contains("fonts")) {
    for (auto it = root["fonts"].begin(); it != root["fonts"].end(); ++it) {
      if (!it.value().is_string())
        throw BakeError(source + ": font \"" + it.key() + "\" must be a path");
      fonts_[it.key()] = it.value().get<std::string>();
    }
  }
  if (root.contains("soundGroups")) {
    for (const auto& g : root["soundGroups"]) soundGroups_.push_back(g.get<std::string>());
  }
  if (root.contains("templates")) {
    for (auto it = root["templates"].begin(); it != root["templates"].end(); ++it) {
      templates_[it.key()] = it.value();
    }
  }
  for (const char* kind : {"sprites", "sounds"}) {
    if (!root.contains(kind)) continue;
    if (!root[kind].is_array()) throw BakeError(source + ": \"" + kind + "\" must be a list");
    auto& raw = std::string(kind) == "sprites" ? rawSprites_ : rawSounds_;
    for (const auto& e : root[kind]) raw.push_back({source, e});
  }
  if (root.contains("include")) {
    for (const auto& inc : root["include"]) {
      const std::string path = baseDir + "/" + inc.get<std::string>();
      std::ifstream in(path);
      if (!in) throw BakeError(source + ": cannot read included " + path);
      json sub;
      try {
        sub = json::parse(in);
      } catch (const json::parse_error& e) {
        throw BakeError(path + ": " + e.what());
      }
      files_.push_back(path);
      const size_t slash = path.find_last_of('/');
      Merge(sub, path.substr(0, slash), path, depth + 1);
    }
  }
}

void Catalogue::Finish() {
  auto expand = [&](const std::string& kind, const std::vector<std::pair<std::string, json>>& raw,
                    std::vector<AssetSpec>& out) {
    // Both sets are created anew for each kind, so a sprite and a sound may have the same name.
    std::set<std::string> names;
    std::set<std::pair<std::string, std::string>> clips;
    size_t index = 0;
    for (const auto& [source, entry] : raw) {
      const std::string where = Where(kind, entry, index++, source);
      if (!entry.is_object()) throw BakeError(where + ": an entry must be an object");
      if (!entry.contains("name") || !entry["name"].is_string())
        throw BakeError(where + ": missing \"name\"");
      const std::string base = entry["name"].get<std::string>();
      // Frames give count copies, each with its own frame argument.
      std::vector<std::pair<std::string, json>> copies;
      if (entry.contains("frames")) {
        const json& f = entry["frames"];
        // A missing count reads as 0 and is refused by the range check.
        const int count = f.value("count", 0);
        if (count < 1 || count > 64) throw BakeError(where + ": \"frames.count\" must be 1 to 64");
        const double from = f.value("from", 0.0), to = f.value("to", 1.0);
        for (int i = 0; i < count; ++i) {
          json args = entry.value("args", json::object());
          // Divides by count, so the end value is not reached: 4 frames from 0 to 1 give 0, 0.25,
          // 0.5 and 0.75. A repeating animation then does not show its first position twice.
          args[f.value("arg", std::string("t"))] = from + (to - from) * i / count;
          // More arguments, each going linearly [first, last] over the frames.
          const json frameArgs = f.value("args", json::object());
          for (const auto& [k, v] : frameArgs.items()) {
            if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
              throw BakeError(where + ": \"frames.args." + k + "\" must be [first, last]");
            }
            const double a = v[0].get<double>(), b = v[1].get<double>();
            // Divides by count - 1, so the last value is reached: [0, 9] over 4 frames gives 0, 3,
            // 6 and 9. A single frame takes the first value, which avoids dividing by zero.
            args[k] = count == 1 ? a : a + (b - a) * i / (count - 1);
          }
          args["frame"] = i;
          copies.push_back({base + "_" + std::to_string(i), args});
        }
      } else {
        copies.push_back({base, entry.value("args", json::object())});
      }
      for (auto& [name, args] : copies) {
        // Checked after the frame number is added, so a suffix such as "_12" counts towards the
        // length limit.
        if (!ValidName(name))
          throw BakeError(where +
                          ": name must be lower-case letters, digits, _ and / between folders");
        if (!names.insert(name).second)
          throw BakeError(where + ": duplicate " + kind + " name \"" + name + "\"");
        args["name"] = name;
        json recipe;
        if (entry.contains("template")) {
          std::string tname = entry["template"].get<std::string>();
          json t;
          // Walks from the named template to the one it builds on, and so on. t collects what has
          // been merged so far, and the depth limit ends a circle of templates.
          for (int depth = 0;; ++depth) {
            auto it = templates_.find(tname);
            if (it == templates_.end())
              throw BakeError(where + ": unknown template \"" + tname + "\"");
            if (depth > 8) throw BakeError(where + ": templates nest too deep");
            json layer = Substitute(it->second, args, where);
            // A template may build on another; its own keys win, its layers come after.
            if (t.is_null()) {
              t = layer;
            } else {
              // Starts from the deeper template and copies the collected keys over it. With base
              // layers [A] and collected layers [B] the result is [A, B], so the base is listed
              // first.
              json merged = layer;
              for (auto kv = t.begin(); kv != t.end(); ++kv) {
                if (kv.key() == "layers" && merged.contains("layers")) {
                  for (const auto& l : kv.value()) merged["layers"].push_back(l);
                } else if (kv.key() != "template") {
                  merged[kv.key()] = kv.value();
                }
              }
              t = merged;
            }
            // Looks at the layer just read and not at t, because only that layer tells whether
            // another template follows.
            if (!layer.contains("template")) break;
            tname = layer["template"].get<std::string>();
          }
          t.erase("template");
          recipe = t;
        } else {
          recipe = json::object();
        }
        const json own = Substitute(entry, args, where);
        for (auto it = own.begin(); it != own.end(); ++it) {
          const std::string& k = it.key();
          // These keys steer the expansion and are not part of the recipe.
          if (k == "template" || k == "args" || k == "frames" || k == "name") continue;
          if (k == "layers+" || k == "parts+") {
            // A key with "+" extends the template's list: [A, B] with "layers+" of [C] gives [A,
            // B, C]. Plain "layers" replaces the whole list.
            const std::string target = k.substr(0, k.size() - 1);
            if (!recipe.contains(target)) recipe[target] = json::array();
            for (const auto& l : it.value()) recipe[target].push_back(l);
          } else if (it.value().is_null()) {
            recipe.erase(k);  // null drops a key the template set
          } else {
            recipe[k] = it.value();
          }
        }
        AssetSpec spec;
        spec.name = name;
        spec.group = recipe.value(
            "group", kind == "sound" ? std::string("CommonGroup") : std::string("misc"));
        if (kind == "sound") {
          spec.clip = recipe.value("clip", name);
          // A clip must be unique within its group, but the same clip name may appear in two
          // groups.
          if (!clips.insert({spec.group, spec.clip}).second) {
            throw BakeError(where + ": clip \"" + spec.clip + "\" is already in group \"" +
                            spec.group + "\"");
          }
        }
        spec.recipe = std::move(recipe);
        out.push_back(std::move(spec));
      }
    }
  };
  expand("sprite", rawSprites_, sprites_);
  expand("sound", rawSounds_, sounds_);
  // Built once the list is complete. Positions are stored instead of pointers, so they still hold
  // when the catalogue is copied or moved.
  for (size_t i = 0; i < sprites_.size(); ++i) spriteIndex_[sprites_[i].name] = i;
}

// Returns null for an unknown name. The pointer leads into this catalogue's own list, so it must
// not outlive the catalogue.
const AssetSpec* Catalogue::FindSprite(const std::string& name) const {
  auto it = spriteIndex_.find(name);
  return it == spriteIndex_.end() ? nullptr : &sprites_[it->second];
}

}  // namespace lumora::bake
