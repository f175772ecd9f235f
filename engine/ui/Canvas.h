#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A drawing layer: everything under it draws (and takes taps) only while the canvas component
// is enabled, sorted by its sorting layer and order. A nested canvas draws with its parent's
// order unless it overrides sorting. The first canvas installs the UI pointer router.
class Canvas : public Component {
 public:
  int SortingOrder() const { return sorting_order_; }
  void SetSortingOrder(int order) { sorting_order_ = order; }
  const std::string& SortingLayer() const { return sorting_layer_; }
  void SetSortingLayer(std::string layer) { sorting_layer_ = std::move(layer); }
  // Whether a nested canvas sorts by its own layer and order.
  bool OverrideSorting() const { return override_sorting_; }
  void SetOverrideSorting(bool on) { override_sorting_ = on; }

 protected:
  void OnCreate() override;

 private:
  int sorting_order_ = 0;
  std::string sorting_layer_ = "Default";
  bool override_sorting_ = false;
};

}  // namespace engine
