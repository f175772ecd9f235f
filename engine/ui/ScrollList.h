#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/PointerHandler.h"
#include "engine/ui/DragHandler.h"

namespace engine {

class SceneObject;

// A vertical list of any length that makes only the rows it can show (plus kMarginRows) and
// refills them as it scrolls. The list's object is the viewport: its RectTransform gives the
// size, a Mask clips the rows, and a transparent image takes drags on the gaps. Rows are
// `rowHeight` tall, `spacing` apart, centred across the viewport; the factory makes a row
// object under the content object, the binder fills a row for an item index.
class ScrollList : public Component, public PointerHandler, public DragHandler {
 public:
  using RowFactory = std::function<SceneObject*(SceneObject* content)>;
  using RowBinder = std::function<void(SceneObject* row, int index)>;

  static constexpr int kMarginRows = 2;

  // Sets the row size and how rows are made and filled; call before SetItemCount.
  void Setup(float rowHeight, float spacing, RowFactory factory, RowBinder binder);
  // Sets the number of items; shown rows are refilled, the offset stays in range.
  void SetItemCount(int count);
  int ItemCount() const { return count_; }
  // Refills every shown row (the items' data changed).
  void Refresh();

  // Pixels scrolled from the top, 0..MaxScrollOffset().
  float ScrollOffset() const { return offset_; }
  void SetScrollOffset(float offset);
  float MaxScrollOffset() const;
  // Scrolls so that item `index` is the top row.
  void ScrollToIndex(int index);

  // Row objects made so far.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // The index of the first row shown.
  int FirstShownIndex() const;
  // The row showing item `index`, or null when it is not shown.
  SceneObject* RowForIndex(int index) const;
  // The item a row shows, or -1.
  int IndexOfRow(const SceneObject* row) const;
  // The object rows live under.
  SceneObject* Content() const { return content_.Get(); }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDragMove(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(float delta) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  float Stride() const { return row_height_ + spacing_; }
  float ViewHeight() const;
  int PoolSize() const;
  void Layout();

  float row_height_ = 80;
  float spacing_ = 0;
  RowFactory factory_;
  RowBinder binder_;
  int count_ = 0;
  float offset_ = 0;
  Ptr<SceneObject> content_;
  std::vector<Ptr<SceneObject>> rows_;
  std::vector<int> bound_;  // item shown by each row, -1 for none
  // Dragging and the glide after it.
  bool dragging_ = false;
  float drag_start_y_ = 0, drag_start_offset_ = 0;
  float last_y_ = 0;
  double last_time_ = 0;
  float velocity_ = 0;  // pixels a second, positive: offset grows
};

}  // namespace engine
