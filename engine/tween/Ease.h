#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Easing curves (Robert Penner's set). A curve maps a tween's progress in [0, 1] to the share of
// the change applied; Back and Elastic overshoot in between. Every curve maps 0 to 0 and 1 to 1
// exactly, so a tween starts and ends on its values.
enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Number of curves; they are numbered 0 .. kEaseCount - 1 in the order above.
inline constexpr int kEaseCount = 31;

// The eased value of progress `t`; `t` is clamped to [0, 1].
float ApplyEase(Ease ease, float t);
// The curve's name as written in code and data assets, e.g. "OutBack".
std::string_view EaseName(Ease ease);
// The curve called `name` (as EaseName writes it), or nothing.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
