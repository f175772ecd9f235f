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

uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

SDL_Texture* FromPixels(SDL_Renderer* r, int w, int h, const uint32_t* px) {
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (t) SDL_UpdateTexture(t, nullptr, px, w * 4);
  return t;
}

// The point where a ray from the centre of the unit square [-1,1]² at `angle` leaves it.
Vec2 SquareEdge(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float m = std::max(std::abs(c), std::abs(s));
  return {c / m, s / m};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlText& text) : renderer_(renderer), text_(text) {
  const uint32_t px[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  white_.texture = FromPixels(renderer_, 2, 2, px);
  white_.width = white_.height = 2;
  if (white_.texture) SDL_SetTextureBlendMode(white_.texture, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (auto& [id, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  if (white_.texture) SDL_DestroyTexture(white_.texture);
}

const SdlRenderer::Texture& SdlRenderer::TextureFor(const Sprite* sprite) {
  if (!sprite) return white_;
  auto it = textures_.find(sprite->id);
  if (it != textures_.end()) return it->second;
  Texture t;
  if (sprite->pixels && !sprite->pixels->empty()) {
    t.texture = FromPixels(renderer_, sprite->width, sprite->height, sprite->pixels->data());
  } else if (!sprite->file.empty()) {
    t.texture = IMG_LoadTexture(renderer_, sprite->file.c_str());
    if (!t.texture) Log::Error("sprite " + sprite->name + ": " + IMG_GetError());
  }
  if (t.texture) {
    SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  } else {
    t = white_;  // drawn as a plain rectangle rather than not at all
  }
  return textures_.emplace(sprite->id, t).first->second;
}

void SdlRenderer::Draw(const DrawList& list, const ScreenFit& fit) {
  fit_ = fit;
  drawn_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_valid_ = false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Rect v = fit_.Viewport();
  const SDL_FRect view{v.x, v.y, v.w, v.h};
  SDL_SetRenderDrawColor(renderer_, 12, 10, 20, 255);
  SDL_RenderFillRectF(renderer_, &view);
  for (const auto& item : list.Items()) {
    if (!item.visible || item.color.a <= 0.002f) continue;
    DrawItem(item);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_valid_ = false;
}

void SdlRenderer::ApplyClip(const engine::DrawItem& item) {
  const Rect v = fit_.Viewport();
  Rect c = v;
  if (item.clipped) {
    const Vec2 a = fit_.ToPixels({item.clip.x, item.clip.y});
    const Vec2 b = fit_.ToPixels({item.clip.Right(), item.clip.Bottom()});
    c = Rect::FromCorners(a, b).Intersect(v);
  }
  const SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
                   static_cast<int>(std::ceil(c.Right()) - std::floor(c.x)),
                   static_cast<int>(std::ceil(c.Bottom()) - std::floor(c.y))};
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
  const Texture& tex = TextureFor(item.sprite);
  if (item.imageType == ImageType::Sliced && item.sprite) {
    DrawSliced(item, tex);
  } else if (item.imageType == ImageType::Filled && item.fillAmount < 1) {
    if (item.fillMethod == FillMethod::Radial360) {
      DrawRadial(item, tex);
    } else {
      DrawFilled(item, tex);
    }
  } else {
    DrawPiece(item, tex.texture, {0, 0, tex.width, tex.height}, item.rect, item.color, item.flipX,
              item.flipY);
  }
}

void SdlRenderer::DrawPiece(const engine::DrawItem& item, SDL_Texture* texture, SDL_Rect src,
                            Rect local, Color color, bool flipX, bool flipY) {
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
    const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    int flip = SDL_FLIP_NONE;
    if (flipX != (p1.x < p0.x)) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != (p1.y < p0.y)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (flip == SDL_FLIP_NONE) {
      SDL_RenderCopy(renderer_, texture, &src, &dst);
    } else {
      SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                       static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  // Rotated or skewed: two textured triangles (pieces share their corners, so no seams).
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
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
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vs, 4, idx, 6);
}

void SdlRenderer::DrawSliced(const engine::DrawItem& item, const Texture& tex) {
  const SpriteBorder& bd = item.sprite->border;
  const Rect& r = item.rect;
  // Texture pixels per sprite pixel (a sprite may be loaded at another resolution).
  const float kx = item.sprite->width > 0 ? static_cast<float>(tex.width) / item.sprite->width : 1;
  const float ky = item.sprite->height > 0 ? static_cast<float>(tex.height) / item.sprite->height : 1;
  // Borders shrink together when the panel is smaller than they are.
  const float fx = std::min(1.f, r.w / std::max(1.f, bd.left + bd.right));
  const float fy = std::min(1.f, r.h / std::max(1.f, bd.top + bd.bottom));
  const float dx[4] = {r.x, r.x + bd.left * fx, r.Right() - bd.right * fx, r.Right()};
  const float dy[4] = {r.y, r.y + bd.top * fy, r.Bottom() - bd.bottom * fy, r.Bottom()};
  const int sx[4] = {0, static_cast<int>(std::lround(bd.left * kx)),
                     tex.width - static_cast<int>(std::lround(bd.right * kx)), tex.width};
  const int sy[4] = {0, static_cast<int>(std::lround(bd.top * ky)),
                     tex.height - static_cast<int>(std::lround(bd.bottom * ky)), tex.height};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect local{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      DrawPiece(item, tex.texture, src, local, item.color, item.flipX, item.flipY);
    }
  }
}

void SdlRenderer::DrawFilled(const engine::DrawItem& item, const Texture& tex) {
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
    if (item.fillOrigin != 1) {  // from the bottom
      local.y = item.rect.Bottom() - local.h;
      src.y = tex.height - sh;
    }
  }
  DrawPiece(item, tex.texture, src, local, item.color, item.flipX, item.flipY);
}

void SdlRenderer::DrawRadial(const engine::DrawItem& item, const Texture& tex) {
  // Origin directions in screen terms (y down): bottom, right, top, left.
  static const float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
  const float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
  const float sweep = item.fillAmount * 2 * kPi * (item.fillClockwise ? 1.f : -1.f);
  // Points along the square's edge, with every corner the sweep passes.
  std::vector<float> angles{start};
  for (float corner : {-3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4}) {
    for (int n = -2; n <= 3; ++n) {
      const float c = corner + n * 2 * kPi;
      const float rel = (c - start) * (item.fillClockwise ? 1.f : -1.f);
      if (rel > 1e-4f && rel < std::abs(sweep) - 1e-4f) angles.push_back(c);
    }
  }
  std::sort(angles.begin() + 1, angles.end(), [&](float a, float b) {
    return item.fillClockwise ? a < b : a > b;
  });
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
  for (size_t i = 1; i + 1 < verts.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  if (idx.empty()) return;
  SDL_RenderGeometry(renderer_, tex.texture, verts.data(), static_cast<int>(verts.size()),
                     idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::DrawText(const engine::DrawItem& item) {
  const TextStyle& style = *item.text;
  const Affine& m = item.transform;
  // Raster at the on-screen size, in quarter-octave steps so a pulsing label does not re-render
  // every frame.
  const float objectScale = std::max(0.05f, std::hypot(m.a, m.b));
  const float wanted = fit_.scale * objectScale;
  const float scale = std::exp2(std::round(std::log2(wanted) * 4) / 4);
  const auto& t = text_.Render(style, item.color, item.rect.w, scale);
  if (!t.texture) return;
  const float w = t.width / t.scale, h = t.height / t.scale;
  const Rect& r = item.rect;
  const int col = static_cast<int>(style.align) % 3, row = static_cast<int>(style.align) / 3;
  const float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) / 2 : r.Right() - w;
  const float y = row == 0 ? r.y : row == 1 ? r.y + (r.h - h) / 2 : r.Bottom() - h;
  const SDL_Rect src{0, 0, t.width, t.height};
  if (style.shadow) {
    Color sc = style.shadowColor;
    sc.a *= item.color.a;
    DrawPiece(item, t.texture, src, {x + style.shadowOffset.x, y + style.shadowOffset.y, w, h}, sc,
              false, false);
  }
  DrawPiece(item, t.texture, src, {x, y, w, h}, {1, 1, 1, item.color.a}, false, false);
}

}  // namespace engine
