#pragma once

#include <string>
#include <string_view>

namespace game {

/// Unit suffixes of a money text: the value is the power of 1000, the name is the suffix.
enum class GoldUnit : int {
  N,
  K,
  M,
  B,
  T,
  Qua,
  Qui,
  Sex,
  Sep,
  Oct,
  Non,
  Dec,
  Und,
  Duo,
  Tre,
  Qtd,
  Qqd,
  Sed,
  Std,
  NN,
  OO,
  PP,
  QQ,
  RR,
  SS,
  TT,
  UU,
  VV,
  WW,
  XX,
  YY,
  ZZ,
};

/// The suffix text of a unit ("" is never printed for N).
std::string_view GoldUnitName(GoldUnit unit);

/// An amount as a value in units of 1000^unit: parses money texts ("1234", "1.5K") and formats
/// them back to the one short form the HUD and the build pads show ("1.2K").
class GoldNum {
 public:
  explicit GoldNum(std::string_view value);

  /// The short text (one decimal, half to even, then the unit); also kept in goldCountText.
  const std::string& GoldCountText();

  std::string goldCountText;
  int goldUnit = 0;        ///< a GoldUnit value
  double goldValue = 0.0;  ///< in units of 1000^goldUnit
};

}  // namespace game
