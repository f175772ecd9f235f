/*
 * Queues a label as one draw item that refers to the label's own style; an empty text queues
 * nothing.
 */
#include "engine/ui/Text.h"

#include "engine/ui/DrawList.h"

namespace engine {

void Text::SetShadow(Color color, Vec2 offset) {
  style_.shadow = true;
  style_.shadowColor = color;
  style_.shadowOffset = offset;
}

void Text::Emit(DrawList& list, const DrawContext& context) const {
  if (style_.text.empty()) return;
  DrawItem item = MakeItem(context);
  item.kind = DrawKind::Text;
  // Borrowed, not copied: the label must outlive the item's use.
  item.text = &style_;
  list.Add(item);
}

}  // namespace engine
