#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class SceneObject;
}

// The test scene's little slot: columns of symbol tiles scrolling behind a masked window,
// stopping one after another with an overshoot, then paying for matching symbols on the middle
// row. Symbols are drawn from engine::Random, so a seed repeats a session.
class DemoReels : public engine::Component {
 public:
  static constexpr int kSymbols = 5;

  // Makes the tiles under `window` (which holds the Mask): `columns` × `rows` visible tiles of
  // `tile` pixels, `gap` apart.
  void Build(engine::SceneObject* window, int columns, int rows, float tile, float gap);
  // Starts a spin; ignored while spinning.
  void Spin();
  bool Spinning() const { return spinning_; }
  // Symbol shown at `row` (0 = top visible row) of `column`.
  int SymbolAt(int column, int row) const;
  // Raised with the column index when a column comes to rest.
  engine::UIEvent<int>& OnColumnStopped() { return column_stopped_; }
  // Raised with the win (0 for none) when every column rests.
  engine::UIEvent<int>& OnStopped() { return stopped_; }

 protected:
  void OnUpdate() override;

 private:
  struct Column {
    std::vector<engine::Ptr<engine::SceneObject>> tiles;
    std::vector<int> symbols;  // per tile
    std::vector<long> laps;    // how often each tile has wrapped, to redraw it once per lap
    float offset = 0;          // pixels scrolled
    bool moving = false;
    bool settling = false;
    float settleFrom = 0, settleTo = 0, settleTime = 0;
    float stopAt = 0;  // spin time at which it starts settling
  };
  void Place(Column& c, bool redraw);
  void ShowSymbol(engine::SceneObject* tile, int symbol);

  std::vector<Column> columns_;
  int rows_ = 3;
  float stride_ = 0, tile_ = 0;
  bool spinning_ = false;
  float time_ = 0;
  engine::UIEvent<int> column_stopped_;
  engine::UIEvent<int> stopped_;
};
