/*
 * Turns a list of draw items into SDL render calls, in list order. Draw clears the window, resets
 * the per-frame state and passes the visible items to the routine for their kind. Pictures,
 * slices, straight fills and texts end in DrawPiece, which picks a plain copy, a turned copy or
 * two triangles. With a software renderer it may use a prepared copy from a cache whose entries
 * are stamped with the frame counter. Draw sweeps that cache after the last item, when the copies
 * in use already carry the current frame.
 */
#include "engine/backends/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/SdlText.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

constexpr int kMaxScaledPerFrame = 24;  // new pre-scaled copies a frame, to bound hitches
// A copy left unused for more than this many frames is destroyed at the next sweep in EvictScaled.
constexpr uint64_t kKeepScaledFrames = 120;

// ARGB8888: the format SDL's fast blending paths expect next to the window's XRGB8888.
SDL_Surface* ToArgb(SDL_Surface* s) {
  // Takes ownership of `s`: the caller keeps only the returned surface, even when the conversion
  // fails and that is null. Passing null through lets an IMG_Load result be handed in unchecked.
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// Expects ARGB8888 pixels, where the top byte is alpha. One pixel below 0xFF is enough to require
// blending.
bool Opaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

// The point where a ray from the centre of the unit square [-1,1]² at `angle` leaves it.
Vec2 SquareEdge(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // Dividing by the larger component pushes the point out to the edge: pi/4 gives (1, 1) and 0
  // gives (1, 0). Sine and cosine are never both zero, so `m` cannot be zero.
  const float m = std::max(std::abs(c), std::abs(s));
  return {c / m, s / m};
}

}  // namespace

// Multiplying before each xor makes the hash depend on field order, so swapped widths and heights
// tend to land apart. A field added to ScaledKey should be mixed in here too, or keys differing
// only in it will collide.
size_t SdlRenderer::ScaledHash::operator()(const ScaledKey& k) const {
  size_t h = std::hash<uint64_t>()(k.id);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ std::hash<int>()(v);
  return (h * 1000003u ^ k.tint) * 1000003u ^ std::hash<int>()(k.angle);
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlText& text) : renderer_(renderer), text_(text) {
  SDL_RendererInfo info{};
  // If the query fails this stays false, and then no surfaces are kept and no prepared copies are
  // made.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  white_.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
  const uint32_t px[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  if (white_.texture) SDL_UpdateTexture(white_.texture, nullptr, px, 8);
  white_.width = white_.height = 2;
  white_.opaque = true;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
  }
  for (auto& [key, s] : scaled_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
}

// Looks textures up by sprite id alone, so changed pixels under an id already seen are not picked
// up. Entries of an unordered_map do not move, so the returned reference survives later
// insertions.
const SdlRenderer::Texture& SdlRenderer::TextureFor(const Sprite* sprite) {
  if (!sprite) return white_;
  auto it = textures_.find(sprite->id);
  if (it != textures_.end()) return it->second;
  Texture t;
  SDL_Surface* surface = nullptr;
  if (sprite->pixels && !sprite->pixels->empty()) {
    // The view only borrows the sprite's pixels, which must hold width * height values. The
    // conversion below makes a separate surface, so nothing points into the sprite once the view
    // is freed.
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(sprite->pixels->data()), sprite->width, sprite->height, 32,
        sprite->width * 4, SDL_PIXELFORMAT_RGBA32);
    surface = view ? SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (view) SDL_FreeSurface(view);
  } else if (!sprite->file.empty()) {
    surface = ToArgb(IMG_Load(sprite->file.c_str()));
    if (!surface) Log::Error("sprite " + sprite->name + ": " + IMG_GetError());
  }
  if (surface) t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  if (t.texture) {
    SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.opaque = Opaque(surface);
    t.id = sprite->id;
    // Prepared copies are computed from these pixels, so the surface moves into the entry;
    // clearing the local pointer keeps the free below from releasing it.
    if (software_) {
      t.pixels = surface;
      surface = nullptr;
    }
  } else {
    t = white_;  // drawn as a plain rectangle rather than not at all
  }
  if (surface) SDL_FreeSurface(surface);
  return textures_.emplace(sprite->id, t).first->second;
}

void SdlRenderer::Draw(const DrawList& list, const ScreenFit& fit) {
  fit_ = fit;
  drawn_ = 0;
  ++frame_;
  scaled_this_frame_ = 0;
  // The bars lie outside the viewport, so a leftover clip would cut them off. Dropping clip_valid_
  // makes the first item set its clip again.
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_valid_ = false;
  // The design space dark, the bars (if any) black; opaque fills need no blending.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 12, 10, 20, 255);
  SDL_RenderClear(renderer_);
  const Rect v = fit_.Viewport();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Left, right, top and bottom. A 1000 x 600 window with a viewport from x 100 to 900 at full
  // height gets two side bars 100 wide; the other two have no height and are skipped.
  const SDL_FRect bars[4] = {{0, 0, v.x, static_cast<float>(h)},
                             {v.Right(), 0, w - v.Right(), static_cast<float>(h)},
                             {0, 0, static_cast<float>(w), v.y},
                             {0, v.Bottom(), static_cast<float>(w), h - v.Bottom()}};
  for (const auto& bar : bars)
    if (bar.w >= 0.5f && bar.h >= 0.5f) SDL_RenderFillRectF(renderer_, &bar);
  for (const auto& item : list.Items()) {
    // Alpha 0.002 is about half of one 8-bit step (0.002 * 255 = 0.51), so skipping such items
    // loses nothing visible.
    if (!item.visible || item.color.a <= 0.002f) continue;
    DrawItem(item);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_valid_ = false;
  EvictScaled();
}

SDL_Texture* SdlRenderer::Prescaled(const Texture& tex, SDL_Rect src, int dw, int dh,
                                    uint32_t tint) {
  // Null tells DrawPiece to draw from the original texture. Only textures with kept pixels can be
  // prepared, and the area limit bounds the memory of one copy.
  if (!tex.pixels || dw <= 0 || dh <= 0 || dw * dh > 4096 * 4096) return nullptr;
  const ScaledKey key{tex.id, src.x, src.y, src.w, src.h, dw, dh, tint, 0};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // The lookup above comes first, so an existing copy is used without counting against the frame's
  // limit.
  if (!WorthACopy(key)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
  Scaled s;
  s.lastUsed = frame_;
  const bool same = src.w == dw && src.h == dh;
  int ok = -1;
  if (out && same) {
    // Without this the blit would blend into the empty surface instead of copying colour and alpha
    // unchanged.
    SDL_SetSurfaceBlendMode(tex.pixels, SDL_BLENDMODE_NONE);
    ok = SDL_BlitSurface(tex.pixels, &src, out, nullptr);
  } else if (out) {
    ok = SDL_SoftStretchLinear(tex.pixels, &src, out, nullptr);
  }
  // Each channel, alpha included, is multiplied as value * tint / 255, so alpha 128 under tint
  // alpha 128 becomes 16384 / 255 = 64. A white opaque tint would change nothing and is skipped.
  if (ok == 0 && tint != 0xFFFFFFFFu) {
    const uint32_t ta = tint >> 24, tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF,
                   tb = tint & 0xFF;
    for (int y = 0; y < dh; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < dw; ++x) {
        const uint32_t p = row[x];
        row[x] = (((p >> 24) * ta / 255) << 24) | ((((p >> 16) & 0xFF) * tr / 255) << 16) |
                 ((((p >> 8) & 0xFF) * tg / 255) << 8) | ((p & 0xFF) * tb / 255);
      }
    }
  }
  if (ok == 0) {
    s.texture = SDL_CreateTextureFromSurface(renderer_, out);
    if (s.texture) SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
  }
  if (out) SDL_FreeSurface(out);
  // A failed copy is stored as well, with a null texture, so it is not attempted again while the
  // item keeps asking; the caller draws directly instead.
  scaled_.emplace(key, s);
  return s.texture;
}

bool SdlRenderer::WorthACopy(const ScaledKey& key) {
  // Only looks that repeat are worth a copy (a size or angle animated every frame is drawn
  // directly), and only so many copies a frame.
  auto asked = asked_.find(key);
  // The first request only records its frame, and repeats within that frame do not count. A
  // request held back by the limit keeps its first frame, so it can qualify as soon as a later
  // frame has room.
  if (asked == asked_.end() || asked->second == frame_ ||
      scaled_this_frame_ >= kMaxScaledPerFrame) {
    asked_[key] = asked == asked_.end() ? frame_ : asked->second;
    return false;
  }
  asked_.erase(asked);
  ++scaled_this_frame_;
  return true;
}

SDL_Texture* SdlRenderer::Prerotated(const Texture& tex, SDL_Rect src, int dw, int dh,
                                     uint32_t tint, float degrees, int& bw, int& bh) {
  if (!tex.pixels || dw <= 0 || dh <= 0 || dw * dh > 2048 * 2048) return nullptr;
  // Rounding to hundredths gives a stable key: 45.004 and 45 both become 4500. The copy is turned
  // by this rounded angle. A turn that rounds to 0 shares Prescaled's key, which works because bw
  // and bh then equal dw and dh.
  const int angle = static_cast<int>(std::lround(std::fmod(degrees, 360.f) * 100));
  const float rad = angle / 100.f * kPi / 180.f;
  const float c = std::cos(rad), sn = std::sin(rad);
  // The box that encloses the turned rectangle: 100 x 50 at 30 degrees needs 86.6 + 25 = 111.6, so
  // 112 wide, and 50 + 43.3 = 93.3, so 94 high. It is set before the lookup because the caller
  // needs it for a cached copy too.
  bw = static_cast<int>(std::ceil(std::abs(dw * c) + std::abs(dh * sn)));
  bh = static_cast<int>(std::ceil(std::abs(dw * sn) + std::abs(dh * c)));
  const ScaledKey key{tex.id, src.x, src.y, src.w, src.h, dw, dh, tint, angle};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  if (!WorthACopy(key)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_ARGB8888);
  Scaled entry;
  entry.lastUsed = frame_;
  if (out) {
    const SDL_Surface* in = tex.pixels;
    // Clamping repeats the border pixels of `src`, so sampling at an edge never reads a
    // neighbouring part of the picture or outside the surface.
    auto at = [&](int x, int y) {
      x = std::clamp(x, src.x, src.x + src.w - 1);
      y = std::clamp(y, src.y, src.y + src.h - 1);
      return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) +
                                               y * in->pitch)[x];
    };
    const float ta = (tint >> 24) / 255.f, tr = ((tint >> 16) & 0xFF) / 255.f,
                tg = ((tint >> 8) & 0xFF) / 255.f, tb = (tint & 0xFF) / 255.f;
    // Source pixels per output pixel: 64 source pixels drawn 32 wide give 2.
    const float kx = static_cast<float>(src.w) / dw, ky = static_cast<float>(src.h) / dh;
    for (int y = 0; y < bh; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < bw; ++x) {
        // Back into the unturned rectangle, then into source pixels.
        const float px = x + 0.5f - bw / 2.f, py = y + 0.5f - bh / 2.f;
        // The inverse turn, so that every output pixel gets exactly one value and no holes appear.
        // At 90 degrees (c 0, sn 1) a pixel 10 right of the box centre is read from 10 above the
        // rectangle's centre.
        const float u = c * px + sn * py + dw / 2.f, v = -sn * px + c * py + dh / 2.f;
        // The corners of the box lie outside the turned rectangle and must stay transparent;
        // otherwise the clamp in `at` would smear the border into them.
        if (u < 0 || v < 0 || u >= dw || v >= dh) {
          row[x] = 0;
          continue;
        }
        // Pixel centres sit at half coordinates: with src.x 0, u * kx = 2.5 gives fx = 2, which is
        // pixel 2 with no share of pixel 3.
        const float fx = src.x + u * kx - 0.5f, fy = src.y + v * ky - 0.5f;
        // Floor, not a plain cast: fx can be as low as -0.5, and truncating that to 0 would make
        // the weight `ax` negative.
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const float ax = fx - x0, ay = fy - y0;
        // Bilinear on premultiplied colour, so transparent neighbours do not darken edges.
        float sum[4] = {0, 0, 0, 0};
        const float wts[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
        const uint32_t taps[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
        for (int k = 0; k < 4; ++k) {
          const float a = (taps[k] >> 24) / 255.f * wts[k];
          sum[0] += a;
          sum[1] += ((taps[k] >> 16) & 0xFF) * a;
          sum[2] += ((taps[k] >> 8) & 0xFF) * a;
          sum[3] += (taps[k] & 0xFF) * a;
        }
        // Fully transparent surroundings have no colour, and the division by sum[0] below would
        // divide by zero.
        if (sum[0] <= 0) {
          row[x] = 0;
          continue;
        }
        // Alpha is the weighted sum, while colour is divided by it to become straight again.
        // Opaque red and transparent black at half weight each sum to alpha 0.5 and red 127.5;
        // 127.5 / 0.5 keeps red at 255, with alpha 128.
        const uint32_t a8 = static_cast<uint32_t>(std::min(255.f, sum[0] * ta * 255.f + 0.5f));
        auto ch = [&](float v, float t) {
          return static_cast<uint32_t>(std::min(255.f, v / sum[0] * t + 0.5f));
        };
        row[x] = (a8 << 24) | (ch(sum[1], tr) << 16) | (ch(sum[2], tg) << 8) | ch(sum[3], tb);
      }
    }
    entry.texture = SDL_CreateTextureFromSurface(renderer_, out);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(out);
  }
  // Stored even when the texture is null, so a failure is not repeated while the key stays in use.
  scaled_.emplace(key, entry);
  return entry.texture;
}

void SdlRenderer::EvictScaled() {
  // Sweeping on every 60th frame keeps the cost low. A copy last used at frame 100 is 80 frames
  // old at the sweep of frame 180 and stays; at frame 240 it is 140 old and goes.
  if (frame_ % 60 != 0) return;
  std::erase_if(scaled_, [&](auto& kv) {
    if (frame_ - kv.second.lastUsed <= kKeepScaledFrames) return false;
    if (kv.second.texture) SDL_DestroyTexture(kv.second.texture);
    return true;
  });
  // Sizes asked for once, as during an animation, would otherwise pile up here.
  std::erase_if(asked_, [&](auto& kv) { return frame_ - kv.second > 2; });
}

void SdlRenderer::ApplyClip(const engine::DrawItem& item) {
  const Rect v = fit_.Viewport();
  // Items without a mask are still clipped to the viewport, so they cannot spill onto the bars.
  Rect c = v;
  if (item.clipped) {
    const Vec2 a = fit_.ToPixels({item.clip.x, item.clip.y});
    const Vec2 b = fit_.ToPixels({item.clip.Right(), item.clip.Bottom()});
    c = Rect::FromCorners(a, b).Intersect(v);
  }
  // Rounded outwards to keep partly covered pixels: 10.4 to 20.2 becomes x 10 with width 21 - 10 =
  // 11.
  const SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                   static_cast<int>(std::ceil(c.Right()) - std::floor(c.x)),
                   static_cast<int>(std::ceil(c.Bottom()) - std::floor(c.y))};
  // Neighbouring items often share a clip, and this saves the SDL call. It holds only while clip_
  // matches the renderer, so code that sets the clip elsewhere must clear clip_valid_.
  if (clip_valid_ && r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return;
  clip_ = r;
  clip_valid_ = true;
  SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlRenderer::DrawItem(const engine::DrawItem& item) {
  if (item.clipped && item.clip.Empty()) return;
  ApplyClip(item);
  ++drawn_;
  if (item.kind == DrawKind::Text) {
    DrawText(item);
    return;
  }
  if (!item.sprite && item.imageType != ImageType::Filled) {
    DrawSolid(item);
    return;
  }
  // A null sprite gets this far only with a Filled item, which is then drawn with the white
  // texture.
  const Texture& tex = TextureFor(item.sprite);
  // A Filled item with fillAmount of 1 or more matches neither branch and is drawn below as a
  // whole picture.
  if (item.imageType == ImageType::Sliced && item.sprite) {
    DrawSliced(item, tex);
  } else if (item.imageType == ImageType::Filled && item.fillAmount < 1) {
    if (item.fillMethod == FillMethod::Radial360) {
      DrawRadial(item, tex);
    } else {
      DrawFilled(item, tex);
    }
  } else {
    DrawPiece(item, tex, {0, 0, tex.width, tex.height}, item.rect, item.color, item.flipX,
              item.flipY, true);
  }
}

void SdlRenderer::DrawSolid(const engine::DrawItem& item) {
  const Affine& m = item.transform;
  // A turned or skewed rectangle cannot be a plain fill. It goes through DrawPiece as a piece that
  // is not `whole`, and so becomes two triangles.
  if (std::abs(m.b) > 1e-6f || std::abs(m.c) > 1e-6f) {
    DrawPiece(item, white_, {0, 0, white_.width, white_.height}, item.rect, item.color, false,
              false);
    return;
  }
  const Vec2 p0 = ToPixels(m, {item.rect.x, item.rect.y});
  const Vec2 p1 = ToPixels(m, {item.rect.Right(), item.rect.Bottom()});
  // Both edges are rounded and the size is taken from them, so touching rectangles leave no gap:
  // one from 10.4 to 20.6 covers 10 to 21, and its neighbour starts at 21. Min and max handle
  // mirroring transforms.
  const SDL_Rect r{
      static_cast<int>(std::lround(std::min(p0.x, p1.x))),
      static_cast<int>(std::lround(std::min(p0.y, p1.y))),
      static_cast<int>(std::lround(std::max(p0.x, p1.x)) - std::lround(std::min(p0.x, p1.x))),
      static_cast<int>(std::lround(std::max(p0.y, p1.y)) - std::lround(std::min(p0.y, p1.y)))};
  const uint8_t a = Byte(item.color.a);
  SDL_SetRenderDrawBlendMode(renderer_, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), a);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::DrawPiece(const engine::DrawItem& item, const Texture& tex, SDL_Rect src,
                            Rect local, Color color, bool flipX, bool flipY, bool whole) {
  SDL_Texture* texture = tex.texture;
  if (!texture || local.w <= 0 || local.h <= 0 || src.w <= 0 || src.h <= 0) return;
  const Affine& m = item.transform;
  const uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  if (std::abs(m.b) < 1e-6f && std::abs(m.c) < 1e-6f) {
    // Axis-aligned: a copy onto whole pixels, so neighbouring pieces (nine-slice) meet exactly.
    const Vec2 p0 = ToPixels(m, {local.x, local.y});
    const Vec2 p1 = ToPixels(m, {local.Right(), local.Bottom()});
    const int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
    const int x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
    const int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
    const int y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    // Within a pixel of the picture's own size: draw it unscaled (sharper, and fast).
    if (std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1) {
      // Only the size changes and the top-left corner stays: a 100-pixel source that rounded to
      // 101 is drawn 100 wide.
      dst.w = src.w;
      dst.h = src.h;
    }
    int flip = SDL_FLIP_NONE;
    // A negative scale swaps p0 and p1, which mirrors the picture. Together with a requested flip
    // the two cancel out.
    if (flipX != (p1.x < p0.x)) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != (p1.y < p0.y)) flip |= SDL_FLIP_VERTICAL;
    // The software renderer blends fast only unscaled and unmodulated: use a prepared copy.
    const uint32_t tint = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    uint8_t mr = r, mg = g, mb = b, ma = a;
    if (software_ && flip == SDL_FLIP_NONE &&
        (dst.w != src.w || dst.h != src.h || tint != 0xFFFFFFFFu)) {
      if (SDL_Texture* prepared = Prescaled(tex, src, dst.w, dst.h, tint)) {
        // The copy already holds the size and tint, so the source becomes the entire copy and the
        // modulation goes back to 255; otherwise the colour would be applied twice.
        texture = prepared;
        src = {0, 0, dst.w, dst.h};
        mr = mg = mb = ma = 255;
      }
    }
    // Modulation and blend mode stay on a texture between draws, and items share textures, so they
    // are set for each draw.
    SDL_SetTextureColorMod(texture, mr, mg, mb);
    SDL_SetTextureAlphaMod(texture, ma);
    // The original's flag also fits a prepared copy: scaling opaque pixels with tint alpha 255
    // leaves them opaque.
    SDL_SetTextureBlendMode(texture,
                            tex.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (flip == SDL_FLIP_NONE) {
      SDL_RenderCopy(renderer_, texture, &src, &dst);
    } else {
      SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                       static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(texture, r, g, b);
  SDL_SetTextureAlphaMod(texture, a);
  if (whole &&
      std::abs(m.a * m.c + m.b * m.d) < 1e-4f * (std::abs(m.a * m.d - m.b * m.c) + 1e-6f)) {
    // A whole picture turned (no skew): SDL's rotated copy.
    const float sx = std::hypot(m.a, m.b);
    // The determinant divided by the x scale gives a signed y scale. Below zero the transform
    // mirrors, which is drawn as a positive height plus a vertical flip, since a size cannot carry
    // the sign.
    const float sy = (m.a * m.d - m.b * m.c) / std::max(sx, 1e-6f);
    const Vec2 centre = ToPixels(m, local.Center());
    const float w = sx * local.w * fit_.scale, h = std::abs(sy) * local.h * fit_.scale;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    int flip = SDL_FLIP_NONE;
    if (flipX) flip ^= SDL_FLIP_HORIZONTAL;
    if (flipY != (sy < 0)) flip ^= SDL_FLIP_VERTICAL;
    const float degrees = std::atan2(m.b, m.a) * 180.f / kPi;
    // Prepared copies are made unflipped, so flipped pictures take the direct path below.
    if (software_ && flip == SDL_FLIP_NONE) {
      // Software: a turned copy made once for a resting angle, then a plain blended copy.
      int bw = 0, bh = 0;
      const uint32_t tint = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
      if (SDL_Texture* turned =
              Prerotated(tex, src, static_cast<int>(std::lround(w)),
                         static_cast<int>(std::lround(h)), tint, degrees, bw, bh)) {
        // The enclosing box is larger than the picture but shares its centre, so it is placed
        // around that centre. The tint is already in the copy.
        const SDL_Rect box{static_cast<int>(std::lround(centre.x - bw / 2.f)),
                           static_cast<int>(std::lround(centre.y - bh / 2.f)), bw, bh};
        SDL_RenderCopy(renderer_, turned, nullptr, &box);
        return;
      }
    }
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, std::atan2(m.b, m.a) * 180.0 / kPi, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // Skewed, or one of several pieces: two textured triangles (pieces share their corners, so
  // no seams).
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Texture coordinates run from 0 to 1: source pixels 16 to 48 of a 64-pixel texture give 0.25 to
  // 0.75.
  float u0 = static_cast<float>(src.x) / tw, u1 = static_cast<float>(src.x + src.w) / tw;
  float v0 = static_cast<float>(src.y) / th, v1 = static_cast<float>(src.y + src.h) / th;
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  const SDL_Color c{r, g, b, a};
  auto vert = [&](float x, float y, float u, float v) {
    const Vec2 p = ToPixels(m, {x, y});
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
  };
  const SDL_Vertex vs[4] = {vert(local.x, local.y, u0, v0), vert(local.Right(), local.y, u1, v0),
                            vert(local.Right(), local.Bottom(), u1, v1),
                            vert(local.x, local.Bottom(), u0, v1)};
  // Corners run around the piece, and both triangles share the diagonal from 0 to 2.
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vs, 4, idx, 6);
}

void SdlRenderer::DrawSliced(const engine::DrawItem& item, const Texture& tex) {
  const SpriteBorder& bd = item.sprite->border;
  const Rect& r = item.rect;
  // Texture pixels per sprite pixel (a sprite may be loaded at another resolution).
  const float kx = item.sprite->width > 0 ? static_cast<float>(tex.width) / item.sprite->width : 1;
  const float ky =
      item.sprite->height > 0 ? static_cast<float>(tex.height) / item.sprite->height : 1;
  // Borders shrink together when the panel is smaller than they are.
  const float fx = std::min(1.f, r.w / std::max(1.f, bd.left + bd.right));
  const float fy = std::min(1.f, r.h / std::max(1.f, bd.top + bd.bottom));
  // Outer columns keep their border width and the middle takes the rest. With borders adding up to
  // 40 on a panel 20 wide, fx is 0.5: the borders fill the panel and DrawPiece skips the empty
  // middle.
  const float dx[4] = {r.x, r.x + bd.left * fx, r.Right() - bd.right * fx, r.Right()};
  const float dy[4] = {r.y, r.y + bd.top * fy, r.Bottom() - bd.bottom * fy, r.Bottom()};
  // The same cuts in texture pixels: a sprite 100 wide with a texture 200 wide has kx 2, so a left
  // border of 10 covers 20 texture pixels.
  const int sx[4] = {0, static_cast<int>(std::lround(bd.left * kx)),
                     tex.width - static_cast<int>(std::lround(bd.right * kx)), tex.width};
  const int sy[4] = {0, static_cast<int>(std::lround(bd.top * ky)),
                     tex.height - static_cast<int>(std::lround(bd.bottom * ky)), tex.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Neighbours read the same dx and dy entries, so their common edge is computed from
      // identical values and rounds alike.
      const Rect local{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      DrawPiece(item, tex, src, local, item.color, item.flipX, item.flipY);
    }
  }
}

void SdlRenderer::DrawFilled(const engine::DrawItem& item, const Texture& tex) {
  // The picture is cropped, not squeezed: source and target shrink by the same fraction. At 0.25,
  // a 200-pixel texture on a rect 100 wide shows 50 pixels over 25 units. A fill that rounds to no
  // source pixels is skipped by DrawPiece.
  const float f = item.fillAmount;
  Rect local = item.rect;
  SDL_Rect src{0, 0, tex.width, tex.height};
  if (item.fillMethod == FillMethod::Horizontal) {
    const int sw = static_cast<int>(std::lround(tex.width * f));
    local.w *= f;
    src.w = sw;
    if (item.fillOrigin == 1) {  // from the right
      local.x = item.rect.Right() - local.w;
      src.x = tex.width - sw;
    }
  } else {
    const int sh = static_cast<int>(std::lround(tex.height * f));
    local.h *= f;
    src.h = sh;
    // With y pointing down, filling from the bottom moves both the target and the source to their
    // lower ends. Origins other than 1 take this path.
    if (item.fillOrigin != 1) {  // from the bottom
      local.y = item.rect.Bottom() - local.h;
      src.y = tex.height - sh;
    }
  }
  DrawPiece(item, tex, src, local, item.color, item.flipX, item.flipY);
}

// Draws the sector as a triangle fan around the centre. Filled clockwise by half from the bottom,
// the sweep runs from pi/2 to 3pi/2 and passes the corners 3pi/4 and 5pi/4. Those four edge points
// and the centre make three triangles covering the left half.
void SdlRenderer::DrawRadial(const engine::DrawItem& item, const Texture& tex) {
  // Origin directions in screen terms (y down): bottom, right, top, left.
  static const float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
  const float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
  const float sweep = item.fillAmount * 2 * kPi * (item.fillClockwise ? 1.f : -1.f);
  // Points along the square's edge, with every corner the sweep passes.
  std::vector<float> angles{start};
  // Without the corners, a triangle between two edge points would cut straight across them. Whole
  // turns are added because the sweep can run beyond the range -pi to pi.
  for (float corner : {-3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4}) {
    for (int n = -2; n <= 3; ++n) {
      const float c = corner + n * 2 * kPi;
      const float rel = (c - start) * (item.fillClockwise ? 1.f : -1.f);
      // The margin drops corners that coincide with the start or the end, which would add
      // triangles without area.
      if (rel > 1e-4f && rel < std::abs(sweep) - 1e-4f) angles.push_back(c);
    }
  }
  // Corners were collected in a fixed order, not in sweep order. The start stays first, and the
  // end is appended after sorting.
  std::sort(angles.begin() + 1, angles.end(),
            [&](float a, float b) { return item.fillClockwise ? a < b : a > b; });
  angles.push_back(start + sweep);
  const Rect& r = item.rect;
  const SDL_Color c{Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a)};
  auto vert = [&](Vec2 sq) {  // sq in [-1, 1]²
    const float u = (sq.x + 1) / 2, v = (sq.y + 1) / 2;
    const Vec2 p = ToPixels(item.transform, {r.x + u * r.w, r.y + v * r.h});
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
  };
  std::vector<SDL_Vertex> verts{vert({0, 0})};
  for (float a : angles) verts.push_back(vert(SquareEdge(a)));
  std::vector<int> idx;
  // Vertex 0 is the centre, and each pair of neighbouring edge points closes one triangle with it.
  for (size_t i = 1; i + 1 < verts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  if (idx.empty()) return;
  SDL_SetTextureBlendMode(tex.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(tex.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex.texture, 255);
  SDL_RenderGeometry(renderer_, tex.texture, verts.data(), static_cast<int>(verts.size()),
                     idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::DrawText(const engine::DrawItem& item) {
  const TextStyle& style = *item.text;
  const Affine& m = item.transform;
  // Raster at the on-screen size: the window's scale exactly (so the text is copied pixel for
  // pixel), times the object's scale in quarter-octave steps (so a pulsing label does not
  // render anew every frame).
  const float objectScale = std::max(0.05f, std::hypot(m.a, m.b));
  // An object scale of 1.3 has log2 0.379, times 4 is 1.51, rounded to 2, so the text is rendered
  // at 2^0.5 = 1.41 and DrawPiece scales the rest. The lower bound of 0.05 keeps log2 finite at
  // scale zero.
  const float scale = fit_.scale * std::exp2(std::round(std::log2(objectScale) * 4) / 4);
  const auto& t = text_.Render(style, item.color, item.rect.w, scale);
  if (!t.texture) return;
  // Raster pixels divided by the raster scale are item units, the units of item.rect.
  const float w = t.textWidth / t.scale, h = t.textHeight / t.scale;
  const Rect& r = item.rect;
  // Alignment values count row by row in threes: 5 gives column 2 and row 1, which is right and
  // vertically centred.
  const int col = static_cast<int>(style.align) % 3, row = static_cast<int>(style.align) / 3;
  const float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) / 2 : r.Right() - w;
  const float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - h) / 2 : r.Bottom() - h;
  // Without id and pixels this temporary entry never enters the cache of prepared copies.
  Texture tex;
  tex.texture = t.texture;
  tex.width = t.width;
  tex.height = t.height;
  // Shifting by the origin puts the texture pixel at (originX, originY) on the aligned point. The
  // colour went to Render, so only the item's alpha is applied over white here.
  DrawPiece(
      item, tex, {0, 0, t.width, t.height},
      {x - t.originX / t.scale, y - t.originY / t.scale, t.width / t.scale, t.height / t.scale},
      {1, 1, 1, item.color.a}, false, false, true);
}

}  // namespace engine
