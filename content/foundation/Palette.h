#pragma once
#include "engine/core/Math.h"

// The tones the game's panels share, so that the menu, the game-over card and the card bar
// cannot drift apart.
namespace content::palette {

inline constexpr eng::Color kCream{1, 0.96f, 0.88f, 1};           ///< text on the dark cards
inline constexpr eng::Color kCardEdge{0.95f, 0.7f, 0.32f, 1};     ///< the gold rim of a card
inline constexpr eng::Color kBlueButton{0.24f, 0.38f, 0.58f, 1};  ///< a button that moves on
inline constexpr eng::Color kRedButton{0.62f, 0.22f, 0.18f, 1};   ///< a button that leaves

}  // namespace content::palette
