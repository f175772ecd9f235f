#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/tween/Tween.h"
#include "game/progression/wheel/WheelPiece.h"
#include "game/progression/wheel/WheelPieceView.h"

namespace BriskPackage::FortuneWheel {

// A prize wheel: lays its pieces out clockwise from the pointer (at the top), picks one by the
// pieces' chances and turns the disc until that piece rests under the pointer.
class FortuneWheel : public engine::Component {
 public:
  // Spin(kRandomPiece) picks a weighted random piece.
  static constexpr int32_t kRandomPiece = 99;

  static inline engine::Event<> OnSpinStartEvent;
  static inline engine::Event<const WheelPiece&> OnSpinEndEvent;
  // Declared for listeners of the package; the wheel does not raise it.
  static inline engine::Event<> OnSpinTick;

  std::vector<WheelPiece> wheelPieces;  // clockwise from the pointer
  int32_t spinDuration = 3;             // seconds, 1 to 20
  float wheelSize = 1;                  // 0.2 to 2, applied by OnValidate
  // Scene references. The templates build one separator line / one piece picture under the
  // given parent (the engine has no object copies, so a template is a builder).
  std::function<engine::SceneObject*(engine::SceneObject* parent)> lineTemplate;
  engine::Ptr<engine::SceneObject> linesParent;
  engine::Ptr<engine::SceneObject> wheelCircle;
  std::function<WheelPieceView*(engine::SceneObject* parent)> wheelPieceTemplate;
  engine::Ptr<engine::SceneObject> wheelPiecesParent;
  int32_t piecesMin = 3, piecesMax = 15;
  engine::Vec2 pieceMinSize{81, 146}, pieceMaxSize{144, 213};

  float pieceAngle = 0, halfPieceAngle = 0, halfPieceAngleWithPaddings = 0;
  double accumulatedWeight = 0;
  // Seeded anew for every wheel: a fixed seed would stop every session's first spin on the
  // same piece. Tests seed it for repeatable picks.
  std::mt19937_64 random{std::random_device{}()};
  std::vector<int32_t> nonZeroChancesIndices;

  // Starts a spin to piece `targetIndex` (clamped to 0..9), or to a weighted random piece for
  // kRandomPiece. Ignored while a spin runs.
  void Spin(int32_t targetIndex = kRandomPiece);
  const std::vector<WheelPiece>& GetWheelPieces() const { return wheelPieces; }
  bool IsSpinning() const { return _isSpinning; }
  // The weighted pick: the first piece whose running total reaches r × total, r in [0, 1).
  int32_t GetRandomPieceIndex();
  // The editor's check: scales the wheel and reports a piece count out of range.
  void OnValidate();

 protected:
  void OnStart() override;

 private:
  void SetupAngles();
  void Generate();
  void CalculateWeightsAndIndices();

  bool _isSpinning = false;
  engine::Tween::Handle spinTween_;
};

}  // namespace BriskPackage::FortuneWheel
