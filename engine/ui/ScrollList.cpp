/*
 * Scrolls a long list with a small pool of row objects that are moved and refilled rather than
 * made per item. Setup, count changes, drags, OnScroll and the glide in OnUpdate lead to Layout,
 * which shifts the content object, grows the pool and gives each pool row its index. bound_ runs
 * parallel to rows_, and an entry of -1 makes Layout call the binder again. Setup has to come
 * first, since Layout does nothing without a factory.
 */
#include "engine/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollList::OnCreate() {
  if (!GetComponent<RectTransform>()) Owner()->AddComponent<RectTransform>();
  if (!GetComponent<Mask>()) Owner()->AddComponent<Mask>();
  if (!GetComponent<Graphic>()) Owner()->AddComponent<Image>()->SetColor(Color::Clear());
  if (!content_) content_ = SceneObject::Create("Content", Owner());
}

void ScrollList::Setup(float rowHeight, float spacing, RowFactory factory, RowBinder binder) {
  // At least 1, so the stride that PoolSize and FirstShownIndex divide by is never zero.
  row_height_ = std::max(1.f, rowHeight);
  spacing_ = std::max(0.f, spacing);
  factory_ = std::move(factory);
  binder_ = std::move(binder);
  for (auto& r : rows_) SceneObject::Destroy(r.Get());
  rows_.clear();
  bound_.clear();
  Layout();
}

void ScrollList::SetItemCount(int count) {
  count_ = std::max(0, count);
  std::fill(bound_.begin(), bound_.end(), -1);
  // Needs the new count, since a shorter list may no longer reach the old offset.
  offset_ = std::clamp(offset_, 0.f, MaxScrollOffset());
  Layout();
}

void ScrollList::Refresh() {
  std::fill(bound_.begin(), bound_.end(), -1);
  Layout();
}

float ScrollList::ViewHeight() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt->Size().y : 0;
}

float ScrollList::MaxScrollOffset() const {
  // No spacing follows the last row: 10 rows of 80 with spacing 10 make 10 * 90 - 10 = 890, so a
  // view 400 high scrolls up to 490.
  const float total = count_ > 0 ? count_ * Stride() - spacing_ : 0;
  return std::max(0.f, total - ViewHeight());
}

void ScrollList::SetScrollOffset(float offset) {
  offset_ = std::clamp(offset, 0.f, MaxScrollOffset());
  Layout();
}

void ScrollList::ScrollToIndex(int index) {
  velocity_ = 0;
  SetScrollOffset(index * Stride());
}

int ScrollList::PoolSize() const {
  // A view 400 high with stride 90 gives ceil(4.44) + 2 = 7 rows, enough for partly visible rows
  // at both edges.
  const int fit = static_cast<int>(std::ceil(ViewHeight() / Stride())) + kMarginRows;
  return std::min(count_, fit);
}

int ScrollList::FirstShownIndex() const {
  const int pool = PoolSize();
  if (pool == 0) return 0;
  // One margin row above the view while scrolling, the rest below.
  int first = static_cast<int>(std::floor(offset_ / Stride())) - kMarginRows / 2;
  // With 10 items and 7 rows the window starts at 3 at most, so the pool stays full at the end.
  return std::clamp(first, 0, count_ - pool);
}

SceneObject* ScrollList::RowForIndex(int index) const {
  for (size_t k = 0; k < rows_.size(); ++k)
    if (bound_[k] == index && rows_[k]) return rows_[k].Get();
  return nullptr;
}

int ScrollList::IndexOfRow(const SceneObject* row) const {
  for (size_t k = 0; k < rows_.size(); ++k)
    if (rows_[k].Get() == row) return bound_[k];
  return -1;
}

void ScrollList::Layout() {
  SceneObject* content = content_.Get();
  auto* rt = GetComponent<RectTransform>();
  if (!content || !rt || !factory_) return;
  const Rect view = rt->LocalRect();
  content->SetPosition({view.x, view.y - offset_});
  const int pool = PoolSize();
  while (static_cast<int>(rows_.size()) < pool) {
    SceneObject* row = factory_(content);
    rows_.emplace_back(row);
    bound_.push_back(-1);
  }
  const int first = FirstShownIndex();
  for (size_t k = 0; k < rows_.size(); ++k) {
    SceneObject* row = rows_[k].Get();
    if (!row) continue;
    // Row k shows the one index of [first, first + pool) that is k modulo the pool.
    int index = -1;
    // With a pool of 5 and first 7, row 2 shows 7 and row 0 shows 10. When first becomes 8, row 2
    // jumps to 12 and the others keep their index, so one row is rebound. Adding pool keeps the
    // remainder from going negative.
    if (pool > 0 && static_cast<int>(k) < pool) {
      index = first + ((static_cast<int>(k) - first) % pool + pool) % pool;
    }
    if (index < 0 || index >= count_) {
      row->SetActive(false);
      bound_[k] = -1;
      continue;
    }
    row->SetPosition({view.w / 2, index * Stride() + row_height_ / 2});
    row->SetActive(true);
    if (bound_[k] != index) {
      bound_[k] = index;
      if (binder_) binder_(row, index);
    }
  }
}

void ScrollList::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = 0;
  drag_start_y_ = last_y_ = e.position.y;
  drag_start_offset_ = offset_;
  last_time_ = Time::RealTime();
}

void ScrollList::OnDragMove(const PointerEvent& e) {
  if (!dragging_) return;
  const double now = Time::RealTime();
  const double dt = now - last_time_;
  if (dt > 1e-4) {
    const float v = static_cast<float>((last_y_ - e.position.y) / dt);
    velocity_ = 0.6f * v + 0.4f * velocity_;  // smoothed, so one jittery sample does not fling
    last_time_ = now;
  }
  last_y_ = e.position.y;
  // Measured from the start of the drag, so clamping at an end adds no drift.
  SetScrollOffset(drag_start_offset_ - (e.position.y - drag_start_y_));
}

void ScrollList::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (Time::RealTime() - last_time_ > 0.1) velocity_ = 0;  // held still before letting go
}

void ScrollList::OnScroll(float delta) {
  velocity_ = 0;
  SetScrollOffset(offset_ + delta);
}

void ScrollList::OnUpdate() {
  if (dragging_ || velocity_ == 0) return;
  const float dt = Time::UnscaledDeltaTime();
  const float before = offset_;
  SetScrollOffset(offset_ + velocity_ * dt);
  // Decays by time, not by frame: about 37% of the speed is left after a quarter second.
  velocity_ *= std::exp(-4.f * dt);
  if (std::abs(velocity_) < 20 || offset_ == before) velocity_ = 0;
}

}  // namespace engine
