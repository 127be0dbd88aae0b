/*
 * Named colours shared by the sprite drawings, so that one edit here recolours each drawing that
 * uses the name. They are computed by calls to hex rather than at compile time, so they can't
 * appear in constexpr code.
 */
#pragma once
#include "artgen/paint.h"

// The house palette: military olive, sand and steel with gold accents.
namespace hp::art::palette {

inline const Rgba ink = hex(0x15170f);
inline const Rgba cream = hex(0xf6f0dc);
inline const Rgba olive = hex(0x5d6b32);
inline const Rgba oliveDark = hex(0x3a4420);
inline const Rgba oliveLight = hex(0x8d9c55);
inline const Rgba sand = hex(0xc9b27c);
inline const Rgba sandDark = hex(0x8f7a4c);
inline const Rgba sandLight = hex(0xe8d8aa);
inline const Rgba steel = hex(0x6e767e);
inline const Rgba steelDark = hex(0x3b4046);
inline const Rgba steelLight = hex(0xaeb6bd);
inline const Rgba gunmetal = hex(0x2c3035);
inline const Rgba wood = hex(0x8d5a2c);
inline const Rgba woodDark = hex(0x5c3917);
inline const Rgba gold = hex(0xf3c232);
inline const Rgba goldDark = hex(0xb07f12);
inline const Rgba goldLight = hex(0xffe58a);
inline const Rgba red = hex(0xd4392b);
inline const Rgba redDark = hex(0x7e1a12);
inline const Rgba cash = hex(0x56a84a);
inline const Rgba cashDark = hex(0x2d6a2a);
inline const Rgba cashLight = hex(0xa7d88f);
inline const Rgba energy = hex(0x2fb3ef);
inline const Rgba energyDark = hex(0x0b5f9e);
inline const Rgba energyLight = hex(0x9fe0ff);
// Carries its own 0.45 opacity, so callers pass it straight to dropShadow without withAlpha.
inline const Rgba shadow = hex(0x000000, 0.45f);

}  // namespace hp::art::palette
