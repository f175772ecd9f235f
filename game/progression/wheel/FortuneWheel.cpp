/*
 * Builds a wheel from wheelPieces and spins it to a given piece or to one drawn by weight. OnStart
 * prepares the angles, the piece views and the running weights that a spin relies on. Spin raises
 * the start event, turns the disc with a tween and raises the end event with the chosen piece when
 * the tween completes. The result is fixed before the disc moves; the animation only shows it.
 */
#include "game/progression/wheel/FortuneWheel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace BriskPackage::FortuneWheel {

namespace {
constexpr int32_t kLastTargetIndex = 9;
constexpr float kFullTurns = 4;
}  // namespace

void FortuneWheel::OnStart() {
  // The angles come first because Generate places the pieces and lines with them.
  SetupAngles();
  Generate();
  CalculateWeightsAndIndices();
  if (nonZeroChancesIndices.empty()) engine::Log::Error("You can't set all pieces chance to zero");
}

void FortuneWheel::OnValidate() {
  if (Owner()) Owner()->SetScale({wheelSize, wheelSize});
  const auto count = static_cast<int32_t>(wheelPieces.size());
  if (count < piecesMin || count > piecesMax) {
    engine::Log::Error("Pieces count must be between " + std::to_string(piecesMin) + " and " +
                       std::to_string(piecesMax));
  }
}

void FortuneWheel::SetupAngles() {
  // Integer degrees per piece, as the layout art is drawn: 7 pieces are 51 degrees apart.
  const int count = static_cast<int>(wheelPieces.size());
  pieceAngle = count > 0 ? static_cast<float>(360 / count) : 0;
  halfPieceAngle = pieceAngle * 0.5f;
  halfPieceAngleWithPaddings = halfPieceAngle * 0.75f;
}

// Few pieces are drawn large, many small. Positive rotation turns clockwise on screen (y down).
void FortuneWheel::Generate() {
  if (!wheelPieceTemplate || !wheelPiecesParent) return;
  const auto count = static_cast<float>(wheelPieces.size());
  float t = 0;
  // Equal bounds would divide by zero, so t stays 0 and the pieces get the largest size. With
  // bounds of 2 and 12, 7 pieces give t = 0.5, a size halfway between the two.
  if (piecesMax != piecesMin) {
    t = (count - static_cast<float>(piecesMin)) / static_cast<float>(piecesMax - piecesMin);
    t = std::clamp(t, 0.0f, 1.0f);
  }
  const engine::Vec2 size{pieceMinSize.x + (pieceMaxSize.x - pieceMinSize.x) * (1 - t),
                          pieceMinSize.y + (pieceMaxSize.y - pieceMinSize.y) * (1 - t)};
  for (size_t i = 0; i < wheelPieces.size(); ++i) {
    WheelPieceView* view = wheelPieceTemplate(wheelPiecesParent.Get());
    if (!view) continue;
    if (engine::SceneObject* rect = view->GetRect()) {
      if (auto* r = rect->GetComponent<engine::RectTransform>()) r->SetSize(size);
    }
    view->SetData(wheelPieces[i].Icon, wheelPieces[i].Label, "");
    view->Owner()->SetRotation(pieceAngle * static_cast<float>(i));
    if (lineTemplate && linesParent) {
      if (engine::SceneObject* line = lineTemplate(linesParent.Get()))
        line->SetRotation(halfPieceAngle + pieceAngle * static_cast<float>(i));
    }
  }
}

void FortuneWheel::CalculateWeightsAndIndices() {
  accumulatedWeight = 0;
  nonZeroChancesIndices.clear();
  for (size_t i = 0; i < wheelPieces.size(); ++i) {
    WheelPiece& piece = wheelPieces[i];
    // Each _weight is the sum of the chances so far: 10, 0 and 30 become 10, 10 and 40.
    accumulatedWeight += piece.Chance;
    piece._weight = accumulatedWeight;
    piece.Index = static_cast<int32_t>(i);
    if (piece.Chance > 0) nonZeroChancesIndices.push_back(static_cast<int32_t>(i));
  }
}

int32_t FortuneWheel::GetRandomPieceIndex() {
  const double r = std::uniform_real_distribution<double>(0.0, 1.0)(random) * accumulatedWeight;
  for (size_t i = 0; i < wheelPieces.size(); ++i) {
    // The first piece whose sum reaches r wins. With sums 10, 10 and 40, r = 25 picks index 2, and
    // r = 10 picks index 0, passing over the zero-chance piece behind it.
    if (wheelPieces[i]._weight >= r) return static_cast<int32_t>(i);
  }
  return 0;
}

void FortuneWheel::Spin(int32_t targetIndex) {
  if (_isSpinning || wheelPieces.empty()) return;
  _isSpinning = true;
  OnSpinStartEvent.Raise();
  int32_t index = targetIndex == kRandomPiece ? GetRandomPieceIndex()
                                              : std::clamp(targetIndex, 0, kLastTargetIndex);
  // Keeps a target within a smaller wheel: 9 on 8 pieces becomes 7.
  index = std::min(index, static_cast<int32_t>(wheelPieces.size()) - 1);
  // Copied, so the end event reports this piece even if wheelPieces changes during the spin.
  const WheelPiece piece = wheelPieces[static_cast<size_t>(index)];

  engine::SceneObject* disc = wheelCircle ? wheelCircle.Get() : Owner();
  // Start from the disc's angle within one turn, so the rest angle stays small after many spins.
  const float z = std::fmod(std::fmod(disc->Rotation(), 360.0f) + 360.0f, 360.0f);
  disc->SetRotation(z);
  // Piece i sits i × pieceAngle clockwise of the pointer: the disc rests at −i × pieceAngle.
  const float b = z + static_cast<float>(index) * pieceAngle;
  // z cancels out, so the end angle depends only on the index. With 8 pieces, index 3 and z = 90,
  // b is 225 and end is 1305, which is three turns and 225 degrees; rest is 225 too.
  const float end = z - b + kFullTurns * 360.0f;
  const float rest = std::fmod(-static_cast<float>(index) * pieceAngle + 360.0f, 360.0f);
  engine::Ptr<FortuneWheel> self = this;
  engine::Ptr<engine::SceneObject> discPtr = disc;
  spinTween_ = engine::Tween::Rotate(disc, end, static_cast<float>(spinDuration))
                   ->SetEase(engine::Ease::OutQuad)
                   ->OnComplete([self, discPtr, rest, piece] {
                     // Replaces the tween's end angle with the equal one within a single turn, so
                     // nothing jumps on screen.
                     if (discPtr) discPtr->SetRotation(rest);
                     if (!self) return;
                     // Cleared before the event is raised, so a listener can start the next spin
                     // at once.
                     self->_isSpinning = false;
                     OnSpinEndEvent.Raise(piece);
                   });
}

}  // namespace BriskPackage::FortuneWheel
