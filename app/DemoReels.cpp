/*
 * Runs a small slot machine whose columns are rings of reused tiles. Build makes the tiles; Spin
 * marks the columns as moving; OnUpdate then grows each column's offset, eases it to rest on a
 * whole tile step, and raises an event per column and a last one with the win. Place turns an
 * offset into tile positions and gives a tile a new symbol when it wraps, and SymbolAt repeats the
 * same arithmetic to read a row back, so the two must change together. Build has to run before
 * Spin for there to be anything to move.
 */
#include "app/DemoReels.h"

#include <cmath>
#include <string>

#include "app/TestArt.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

struct SymbolLook {
  const char* glyph;
  Color tile;
  Color ink;
  const char* baked;  // the theme symbol shown instead when the art is baked
};

const SymbolLook kLooks[DemoReels::kSymbols] = {
    {"7", Color::FromHex(0xfff1f1), Color::FromHex(0xe0263a), "fp/wild"},
    {"\xe2\x98\x85", Color::FromHex(0xfff7dc), Color::FromHex(0xf0a500), "fp/parrot"},  // star
    {"\xe2\x99\xa6", Color::FromHex(0xe8f3ff), Color::FromHex(0x2f6fe0), "fp/drums"},   // diamond
    {"\xe2\x99\xa5", Color::FromHex(0xffeaf4), Color::FromHex(0xe0458a), "fp/heart"},   // heart
    {"\xe2\x99\xa3", Color::FromHex(0xe9fbea), Color::FromHex(0x1f9d4a), "fp/instrument"},  // club
};

// At this speed a frame of 1/60 s moves a column 40 pixels.
constexpr float kSpeed = 2400;  // pixels a second while spinning
constexpr float kSettleSeconds = 0.45f;

}  // namespace

void DemoReels::Build(SceneObject* window, int columns, int rows, float tile, float gap) {
  rows_ = rows;
  tile_ = tile;
  stride_ = tile + gap;
  const int perColumn = rows + 2;  // one above and one below the window while moving
  for (int c = 0; c < columns; ++c) {
    Column col;
    SceneObject* colObject = SceneObject::Create("Col" + std::to_string(c), window);
    const Rect r = window->GetComponent<RectTransform>()->LocalRect();
    colObject->SetPosition({r.x + tile / 2 + c * stride_, r.y});
    for (int k = 0; k < perColumn; ++k) {
      SceneObject* t =
          RectTransform::CreateObject("Tile" + std::to_string(k), colObject, {0, 0}, {tile, tile});
      auto* img = t->AddComponent<Image>(TestArt::Tile());
      img->SetType(ImageType::Sliced);
      img->SetRaycastTarget(false);
      SceneObject* glyph = RectTransform::CreateObject("Glyph", t, {0, 4}, {tile, tile});
      auto* text = glyph->AddComponent<Text>("", tile * 0.62f);
      text->SetBold(true);
      text->SetWrap(false);
      text->SetShadow(Color{0, 0, 0, 0.25f}, {0, 4});
      col.tiles.emplace_back(t);
      col.symbols.push_back(Random::Range(0, kSymbols));
      col.laps.push_back(0);
      ShowSymbol(t, col.symbols.back());
    }
    columns_.push_back(std::move(col));
    // Sets the starting positions without redrawing, since the symbols were chosen just above.
    Place(columns_.back(), false);
  }
}

void DemoReels::ShowSymbol(SceneObject* tile, int symbol) {
  const SymbolLook& look = kLooks[symbol];
  auto* image = tile->GetComponent<Image>();
  auto* text = tile->Find("Glyph")->GetComponent<Text>();
  // Tiles are reused for different symbols, so both branches set type, sprite, colour and text
  // again; otherwise traces of the previous symbol would stay.
  if (auto baked = TestArt::Baked(look.baked)) {
    image->SetType(ImageType::Simple);
    image->SetSprite(baked);
    image->SetColor(Color::White());
    text->SetText("");
    return;
  }
  image->SetType(ImageType::Sliced);
  image->SetSprite(TestArt::Tile());
  image->SetColor(look.tile);
  text->SetText(look.glyph);
  text->SetColor(look.ink);
}

// Tile k sits k strides below the top, pushed down by the offset and wrapped around the ring;
// a tile that wraps to the top shows a new symbol.
void DemoReels::Place(Column& c, bool redraw) {
  const float ring = stride_ * static_cast<float>(c.tiles.size());
  for (size_t k = 0; k < c.tiles.size(); ++k) {
    // With 5 tiles and a stride of 100 the ring is 500. At offset 150, tile 4 has raw 550, lap 1
    // and y -50, so it is half a stride above row 0. A wrap jumps from the ring's lower end to one
    // stride above the top, both outside the rows, which hides the change of symbol.
    const float raw = k * stride_ + c.offset;
    const long lap = static_cast<long>(std::floor(raw / ring));
    const float y = raw - lap * ring - stride_;  // from one stride above the window's top
    if (redraw && lap != c.laps[k]) {
      c.symbols[k] = Random::Range(0, kSymbols);
      ShowSymbol(c.tiles[k].Get(), c.symbols[k]);
    }
    c.laps[k] = lap;
    if (auto* t = c.tiles[k].Get()) t->SetPosition({0, y + tile_ / 2});
  }
}

int DemoReels::SymbolAt(int column, int row) const {
  const Column& c = columns_[column];
  const float ring = stride_ * static_cast<float>(c.tiles.size());
  for (size_t k = 0; k < c.tiles.size(); ++k) {
    const float raw = k * stride_ + c.offset;
    const float y = raw - std::floor(raw / ring) * ring - stride_;
    // Half a stride of tolerance absorbs rounding and picks the nearest tile while the column
    // moves. At offset 0, row 0 is tile 1, as tile 0 waits above the window.
    if (std::abs(y - row * stride_) < stride_ / 2) return c.symbols[k];
  }
  // No tile matched the row. Zero is also a real symbol, so a caller cannot tell the two apart.
  return 0;
}

void DemoReels::Spin() {
  if (spinning_) return;
  spinning_ = true;
  time_ = 0;
  for (size_t i = 0; i < columns_.size(); ++i) {
    columns_[i].moving = true;
    columns_[i].settling = false;
    // Staggers the stops from left to right: columns 0, 1 and 2 start settling at 0.9, 1.25 and
    // 1.6 seconds.
    columns_[i].stopAt = 0.9f + 0.35f * static_cast<float>(i);
  }
}

void DemoReels::OnUpdate() {
  if (!spinning_) return;
  const float dt = Time::DeltaTime();
  time_ += dt;
  bool anyMoving = false;
  for (size_t i = 0; i < columns_.size(); ++i) {
    Column& c = columns_[i];
    if (!c.moving) continue;
    anyMoving = true;
    if (!c.settling) {
      c.offset += kSpeed * dt;
      if (time_ >= c.stopAt) {
        // Land two tiles further on, easing out past the rest and back.
        c.settling = true;
        c.settleFrom = c.offset;
        // Rests on a multiple of the stride so that tiles line up with rows. With a stride of 100,
        // offset 1234 settles at 1400; the distance is always more than one stride and at most
        // two.
        c.settleTo = (std::floor(c.offset / stride_) + 2) * stride_;
        c.settleTime = 0;
      }
    } else {
      c.settleTime += dt;
      const float t = std::min(1.f, c.settleTime / kSettleSeconds);
      c.offset = c.settleFrom + (c.settleTo - c.settleFrom) * ApplyEase(Ease::OutBack, t);
      if (t >= 1) {
        // Sets the exact target and places the tiles before the event, so a listener calling
        // SymbolAt reads the final symbols.
        c.offset = c.settleTo;
        c.moving = false;
        Place(c, true);
        column_stopped_.Invoke(static_cast<int>(i));
        continue;
      }
    }
    Place(c, true);
  }
  // The frame in which the last column stops still counts as moving, so the win is raised one
  // update after that column's own event.
  if (anyMoving) return;
  // Cleared before the event, so a listener may call Spin from inside it.
  spinning_ = false;
  // Pays for a run of equal symbols from the left on the middle row.
  const int middle = rows_ / 2;
  int run = 1;
  while (run < static_cast<int>(columns_.size()) && SymbolAt(run, middle) == SymbolAt(0, middle))
    ++run;
  // Symbols 2, 2, 4 on the middle row give a run of 2 and pay 50. Runs longer than 3 pay no more
  // than 3 does.
  const int win = run >= 3 ? 500 : run == 2 ? 50 : 0;
  stopped_.Invoke(win);
}
