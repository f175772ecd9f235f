/*
 * Turns styled text into SDL textures and keeps them in a cache. Render builds a key from the
 * inputs that shape the pixels; on a miss it runs LayOut to place pieces on lines, Draw to
 * composite them into a surface, AddShadow when the style asks for one, and then uploads the
 * result. MeasureText uses the same LayOut, so measured and drawn text follow the same rules.
 * Fonts are opened on first use and stay open until destruction. EndFrame advances the frame
 * counter that Render stamps on entries, and sweeps out stale ones.
 */
#include "engine/backends/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/ui/MissingAssetError.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

const char* FontFile(bool bold, bool italic) {
  if (bold && italic) return "DejaVuSans-BoldOblique.ttf";
  if (bold) return "DejaVuSans-Bold.ttf";
  if (italic) return "DejaVuSans-Oblique.ttf";
  return "DejaVuSans.ttf";
}

// Clamps first, so channels outside 0 to 1 cannot wrap around in the cast. Adding 0.5 rounds to
// nearest: 0.5 gives 127.5 + 0.5, so 128.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Splits text into words and the spaces between them, so lines can break at spaces.
std::vector<std::string> Tokens(const std::string& s) {
  // "a  b" gives "a", "  " and "b". No token is ever empty, which LayOut relies on when it reads
  // token[0], and joining the tokens gives back the input.
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    const bool space = s[i] == ' ';
    size_t j = i;
    while (j < s.size() && (s[j] == ' ') == space) ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

int WidthOf(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  // Empty text and a failed measurement both count as zero width.
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Straight-alpha "over": src drawn on top of dst.
void Over(uint32_t& dst, uint32_t src) {
  const uint32_t sa = src >> 24;
  if (sa == 0) return;
  const uint32_t da = dst >> 24;
  // Besides saving work, the copy for an empty destination keeps `out` above zero for the division
  // below.
  if (sa == 255 || da == 0) {
    dst = src;
    return;
  }
  // White at alpha 128 over opaque black: a is 0.502, b is 0.498 and out is 1, so each colour
  // channel becomes 128 and alpha stays 255.
  const float a = sa / 255.f, b = da / 255.f * (1 - a);
  const float out = a + b;
  auto ch = [&](int shift) {
    const float s = ((src >> shift) & 0xFF), d = ((dst >> shift) & 0xFF);
    return static_cast<uint32_t>((s * a + d * b) / out + 0.5f) << shift;
  };
  dst = (static_cast<uint32_t>(out * 255.f + 0.5f) << 24) | ch(16) | ch(8) | ch(0);
}

}  // namespace

std::filesystem::path SdlText::DefaultFontDir() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("LUMORA_FONTS_DIR"); env && *env) return env;
  return "/usr/share/fonts/truetype/dejavu";
}

SdlText::SdlText(SDL_Renderer* renderer, std::filesystem::path fontDir)
    : renderer_(renderer), dir_(std::move(fontDir)) {
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw MissingAssetError(std::string("text: SDL_ttf failed: ") + TTF_GetError());
  for (bool bold : {false, true})
    for (bool italic : {false, true})
      if (!std::filesystem::exists(dir_ / FontFile(bold, italic)))
        throw MissingAssetError(std::string("missing asset: font ") + FontFile(bold, italic) +
                                " (looked in " + dir_.string() + ")");
}

SdlText::~SdlText() {
  // The textures belong to the renderer, so it must still exist when this runs. Fonts have to be
  // closed before TTF_Quit shuts the library down.
  for (auto& [key, e] : cache_)
    if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* SdlText::Font(bool bold, bool italic, int pixels) {
  // Clamping before the key is built lets all sizes past a limit share one font: 600 and 512 both
  // use the 512 entry.
  pixels = std::clamp(pixels, 4, 512);
  const auto key = std::make_tuple(bold, italic, pixels);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((dir_ / FontFile(bold, italic)).c_str(), pixels);
  if (!f) throw MissingAssetError(std::string("text: cannot open font: ") + TTF_GetError());
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // The font stays open until the destructor, so pieces can hold the raw pointer and LayOut can
  // compare fonts by address.
  fonts_[key] = f;
  return f;
}

SdlText::Layout SdlText::LayOut(const TextStyle& style, Color color, float maxWidthPx,
                                float scale) {
  std::vector<RichRun> runs;
  if (style.richText) {
    runs = RichText::Parse(style.text);
  } else {
    // "a\n\nb" becomes run a, break, break, run b. Empty stretches add no run but their breaks
    // remain, so blank lines survive.
    size_t start = 0;
    while (true) {
      const size_t end = style.text.find('\n', start);
      RichRun r;
      r.text = style.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!r.text.empty()) runs.push_back(r);
      if (end == std::string::npos) break;
      RichRun br;
      br.lineBreak = true;
      runs.push_back(br);
      start = end + 1;
    }
  }
  // A width of zero or less means unlimited, even when the style asks for wrapping.
  const bool wrap = style.wrap && maxWidthPx > 0;
  TTF_Font* baseFont =
      Font(style.bold, style.italic, static_cast<int>(std::lround(style.fontSize * scale)));
  Layout layout;
  // There is always at least one line, so lines.back() is valid from the first token on.
  layout.lines.emplace_back();
  auto newLine = [&] { layout.lines.emplace_back(); };
  for (const RichRun& run : runs) {
    if (run.lineBreak) {
      newLine();
      continue;
    }
    // A run's own size replaces the style's, and both are multiplied by the scale: size 20 at
    // scale 1.5 opens a 30 pixel font.
    const float size = run.size > 0 ? static_cast<float>(run.size) : style.fontSize;
    TTF_Font* font = Font(style.bold || run.bold, style.italic || run.italic,
                          static_cast<int>(std::lround(size * scale)));
    const Color c = run.color.value_or(color);
    // The base colour's alpha is left out, and the cache key omits it too, so a fading text can
    // reuse one texture. A colour set by the run itself keeps its alpha.
    const SDL_Color sc{Byte(c.r), Byte(c.g), Byte(c.b), run.color ? Byte(c.a) : uint8_t{255}};
    for (const std::string& token : Tokens(run.text)) {
      Line* line = &layout.lines.back();
      const int w = WidthOf(font, token);
      const bool space = token[0] == ' ';
      // With a limit of 100, a line at 80 and a word of 30, the word moves to the next line. The
      // width > 0 test lets a word wider than the box stay on an empty line instead of breaking
      // again. Spaces never cause a break.
      if (wrap && !space && line->width > 0 && line->width + w > maxWidthPx) {
        newLine();
        line = &layout.lines.back();
      }
      // When wrapping, spaces at the start of any line but the first are dropped; the first line
      // keeps its indent.
      if (space && line->pieces.empty() && layout.lines.size() > 1 && wrap) continue;
      // Joins the token to the last piece when the style is the same (keeps kerning whole).
      if (!line->pieces.empty() && line->pieces.back().font == font &&
          std::memcmp(&line->pieces.back().color, &sc, sizeof sc) == 0) {
        Piece& p = line->pieces.back();
        p.text += token;
        // Measured again as a whole, because kerning can make the joined text's width differ from
        // the sum of its tokens.
        p.width = WidthOf(font, p.text);
        line->width = p.x + p.width;
      } else {
        line->pieces.push_back({token, font, sc, line->width, w});
        line->width += w;
      }
    }
  }
  for (Line& line : layout.lines) {
    // Trailing spaces take no room when aligning.
    if (!line.pieces.empty()) {
      Piece& last = line.pieces.back();
      const size_t end = last.text.find_last_not_of(' ');
      if (end != std::string::npos && end + 1 < last.text.size()) {
        last.text.erase(end + 1);
        last.width = WidthOf(last.font, last.text);
        line.width = last.x + last.width;
      }
    }
    // A line without pieces takes its height from the base font, so blank lines still take up
    // room. TTF_FontDescent is normally negative, hence the sign change.
    int ascent = TTF_FontAscent(baseFont), descent = -TTF_FontDescent(baseFont);
    int skip = TTF_FontLineSkip(baseFont);
    if (!line.pieces.empty()) {
      // Starting from zero makes a line depend only on the fonts it contains, so a line of small
      // text can be lower than one in the base font.
      ascent = descent = skip = 0;
      for (const Piece& p : line.pieces) {
        ascent = std::max(ascent, TTF_FontAscent(p.font));
        descent = std::max(descent, -TTF_FontDescent(p.font));
        skip = std::max(skip, TTF_FontLineSkip(p.font));
      }
    }
    line.ascent = ascent;
    // With skip 24, ascent 19, descent 5 and spacing 1.5 the line is 36 pixels high.
    line.height =
        static_cast<int>(std::lround(std::max(skip, ascent + descent) * style.lineSpacing));
    layout.width = std::max(layout.width, line.width);
    layout.height += line.height;
  }
  return layout;
}

SDL_Surface* SdlText::Draw(const Layout& layout, const TextStyle& style) {
  // The extra 2 pixels are the border. The + 1 in ox and oy below and the origin of 1 set in
  // Render depend on it, so the three must change together.
  const int w = std::max(1, static_cast<int>(std::ceil(layout.width)) + 2);
  const int h = std::max(1, static_cast<int>(std::ceil(layout.height)) + 2);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return nullptr;
  SDL_FillRect(target, nullptr, 0);
  // Only the horizontal part of the alignment matters here: values 1, 4 and 7 all centre.
  const int col = static_cast<int>(style.align) % 3;  // 0 left, 1 centre, 2 right
  float y = 0;
  for (const Line& line : layout.lines) {
    const float x0 = col == 0   ? 0
                     : col == 1 ? (layout.width - line.width) / 2
                                : layout.width - line.width;
    for (const Piece& p : line.pieces) {
      if (p.text.find_first_not_of(' ') == std::string::npos) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color);
      if (!s) continue;
      // Over reads pixels as 32-bit words with alpha in the top byte, so other formats are
      // converted first.
      SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                              ? s
                              : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
      const int ox = static_cast<int>(std::lround(x0 + p.x)) + 1;
      // Puts all pieces of a line on one baseline: with a line ascent of 30, a piece whose ascent
      // is 20 starts 10 pixels lower.
      const int oy = static_cast<int>(std::lround(y)) + line.ascent - TTF_FontAscent(p.font) + 1;
      for (int sy = 0; sy < argb->h; ++sy) {
        const int ty = oy + sy;
        // Clipping here and on tx keeps a piece that renders larger than it measured from writing
        // outside the target.
        if (ty < 0 || ty >= h) continue;
        const auto* src = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
        auto* dst =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + ty * target->pitch);
        for (int sx = 0; sx < argb->w; ++sx) {
          const int tx = ox + sx;
          if (tx >= 0 && tx < w) Over(dst[tx], src[sx]);
        }
      }
      // When no conversion was needed, argb and s are the same surface and must be freed only
      // once.
      if (argb != s) SDL_FreeSurface(argb);
      SDL_FreeSurface(s);
    }
    y += line.height;
  }
  return target;
}

SDL_Surface* SdlText::AddShadow(SDL_Surface* text, const TextStyle& style, float scale,
                                Rendered& r) {
  const int ox = static_cast<int>(std::lround(style.shadowOffset.x * scale));
  const int oy = static_cast<int>(std::lround(style.shadowOffset.y * scale));
  const int w = text->w + std::abs(ox), h = text->h + std::abs(oy);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Takes ownership of `text`. If allocation fails, that surface goes back unshadowed with the
  // origin unchanged; otherwise it is freed at the end and the new one is returned.
  if (!out) return text;
  SDL_FillRect(out, nullptr, 0);
  // A negative offset moves the text instead of the shadow. For (-3, 2) the surface grows by 3 and
  // 2, the text sits at (3, 0), the shadow at (0, 2), and originX goes from 1 to 4.
  const int tx = ox < 0 ? -ox : 0, ty = oy < 0 ? -oy : 0;
  const uint32_t rgb = (static_cast<uint32_t>(Byte(style.shadowColor.r)) << 16) |
                       (static_cast<uint32_t>(Byte(style.shadowColor.g)) << 8) |
                       Byte(style.shadowColor.b);
  const float shadowAlpha = std::clamp(style.shadowColor.a, 0.f, 1.f);
  // Rows are stepped by pitch, in bytes, since SDL may pad them.
  auto row = [](SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
  };
  for (int y = 0; y < text->h; ++y) {
    const uint32_t* src = row(text, y);
    uint32_t* shadow = row(out, y + ty + oy);
    for (int x = 0; x < text->w; ++x) {
      const uint32_t a = static_cast<uint32_t>((src[x] >> 24) * shadowAlpha + 0.5f);
      if (a) shadow[x + tx + ox] = (a << 24) | rgb;
    }
  }
  // A second pass, because the shadow must be complete before text is blended over it; in a single
  // pass later shadow pixels would overwrite text already drawn.
  for (int y = 0; y < text->h; ++y) {
    const uint32_t* src = row(text, y);
    uint32_t* dst = row(out, y + ty);
    for (int x = 0; x < text->w; ++x) Over(dst[x + tx], src[x]);
  }
  r.originX += tx;
  r.originY += ty;
  SDL_FreeSurface(text);
  return out;
}

const SdlText::Rendered& SdlText::Render(const TextStyle& style, Color color, float boxWidth,
                                         float scale) {
  if (style.text.empty()) return empty_;
  // Whatever changes the pixels must be part of this key. A new style field used by LayOut, Draw
  // or AddShadow has to be added here, or an old texture is returned for the new style.
  std::string key;
  key.reserve(style.text.size() + 64);
  key += style.text;
  key += '\x1f';
  const int align = static_cast<int>(style.align);
  char buf[160];
  // Without wrapping the box width is written as 0, since LayOut then ignores it and one texture
  // serves boxes of every width.
  std::snprintf(buf, sizeof buf, "%.2f|%d|%d%d%d%d|%.2f|%02x%02x%02x|%.1f|%.4f", style.fontSize,
                align, style.richText, style.wrap, style.bold, style.italic, style.lineSpacing,
                Byte(color.r), Byte(color.g), Byte(color.b), style.wrap ? boxWidth : 0.f, scale);
  key += buf;
  if (style.shadow) {
    std::snprintf(buf, sizeof buf, "|s%02x%02x%02x%02x|%.1f,%.1f", Byte(style.shadowColor.r),
                  Byte(style.shadowColor.g), Byte(style.shadowColor.b), Byte(style.shadowColor.a),
                  style.shadowOffset.x, style.shadowOffset.y);
  } else {
    // The buffer still holds the part appended above; emptying it stops that part from being added
    // twice.
    buf[0] = 0;
  }
  key += buf;
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.rendered;
  }
  Entry e;
  e.lastUsed = frame_;
  e.rendered.scale = scale;
  const Layout layout = LayOut(style, color, boxWidth * scale, scale);
  SDL_Surface* surface = Draw(layout, style);
  if (surface) {
    // The text box sits one pixel in from the surface's edge.
    e.rendered.originX = e.rendered.originY = 1;
    e.rendered.textWidth = static_cast<int>(std::ceil(layout.width));
    e.rendered.textHeight = static_cast<int>(std::ceil(layout.height));
    if (style.shadow) surface = AddShadow(surface, style, scale, e.rendered);
  }
  if (surface) {
    e.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    e.rendered.width = surface->w;
    e.rendered.height = surface->h;
    SDL_FreeSurface(surface);
    if (e.rendered.texture) {
      // Matches the straight alpha that Over produces.
      SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.rendered.texture, SDL_ScaleModeLinear);
    }
  }
  ++renders_;
  // Failures are stored too, with a null texture, so they are not retried on each draw. References
  // into an unordered_map survive rehashing, so the result stays valid until EndFrame erases the
  // entry.
  return cache_.emplace(std::move(key), e).first->second.rendered;
}

void SdlText::EndFrame(int keepFrames) {
  ++frame_;
  if (frame_ % 30 != 0) return;  // a sweep now and then is enough
  for (auto it = cache_.begin(); it != cache_.end();) {
    // With keepFrames at 90, a texture last used in frame 100 survives the sweep at 180 (age 80)
    // and is freed at 210 (age 110).
    if (frame_ - it->second.lastUsed > static_cast<uint64_t>(keepFrames)) {
      if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

Vec2 SdlText::MeasureText(const TextStyle& style, float maxWidth) {
  // Without this, LayOut would give empty text the height of one line. Scale 1 below keeps the
  // result in design pixels.
  if (style.text.empty()) return {0, 0};
  const Layout layout = LayOut(style, Color::White(), maxWidth, 1);
  return {layout.width, layout.height};
}

}  // namespace engine
