/*
 * Turns two tables of weapon looks into sprite recipes named by a prefix and the row's index.
 * Building the recipes draws nothing: each one keeps its own copy of a design and calls drawWeapon
 * when its function is run. The row order therefore fixes the names, and a row inserted in the
 * middle renames those after it.
 */
#include "artgen/sprite_book.h"

#include <string>

#include "artgen/palette.h"
#include "artgen/weapon_art.h"

namespace hp::art {
namespace {

namespace p = palette;

// Assault rifles 0..6 in store order: cheap and plain first, gold-trimmed last.
std::vector<WeaponDesign> rifleDesigns() {
    // Values are matched to the fields of WeaponDesign by position, so the order of that struct
    // must not change alone. A row may stop early and keep the defaults: the first ends at
    // stockDrop 8, leaving scopeLength at 150. The fourth spells out zeros for the drop and scope
    // sizes only to reach foregrip = true.
    return {
        {p::gunmetal, p::wood, p::steelDark, Stock::fixed, Magazine::curved, Sight::iron, Muzzle::flashHider, Handguard::wooden,
         120, 100, 410, 8, 8},
        {hex(0x24272b), hex(0x24272b), p::steelDark, Stock::fixed, Magazine::straight, Sight::carryHandle, Muzzle::flashHider,
         Handguard::ribbed, 120, 130, 448, 7},
        {p::olive, p::oliveDark, p::gunmetal, Stock::bullpup, Magazine::curved, Sight::carryHandle, Muzzle::flashHider,
         Handguard::slim, 150, 0, 392, 9},
        {p::sand, p::gunmetal, p::gunmetal, Stock::skeleton, Magazine::straight, Sight::redDot, Muzzle::brake, Handguard::vented,
         124, 120, 424, 9, 0, 0, 0, false, true},
        {p::steel, p::olive, p::oliveDark, Stock::wire, Magazine::drum, Sight::holo, Muzzle::flashHider, Handguard::slim, 116, 120,
         420, 8, 4},
        {hex(0x1f2225), p::sand, p::sandDark, Stock::fixed, Magazine::straight, Sight::scope, Muzzle::suppressor, Handguard::vented,
         124, 112, 380, 8, 0, 110, 8, false, true},
        {hex(0x1f2225), p::gunmetal, p::gold, Stock::skeleton, Magazine::drum, Sight::redDot, Muzzle::brake, Handguard::ribbed, 124,
         124, 430, 9, 6},
    };
}

// Sniper rifles 0..5: long barrels, scopes growing with the price.
std::vector<WeaponDesign> sniperDesigns() {
    // The optional last value here is bipod; the first and third rows leave it out and so get
    // false.
    return {
        {p::steel, p::wood, p::steelDark, Stock::sniperSolid, Magazine::none, Sight::scope, Muzzle::plain, Handguard::wooden, 110,
         90, 452, 6, 0, 150, 7},
        {p::gunmetal, p::olive, p::oliveDark, Stock::sniperSolid, Magazine::box, Sight::scope, Muzzle::brake, Handguard::slim, 110,
         100, 440, 7, 0, 170, 9, true},
        {p::steelDark, p::woodDark, p::gunmetal, Stock::sniperSkeleton, Magazine::box, Sight::scope, Muzzle::flashHider,
         Handguard::slim, 100, 110, 452, 5, 0, 120, 7},
        {p::gunmetal, p::sand, p::sandDark, Stock::sniperThumbhole, Magazine::box, Sight::scope, Muzzle::brake, Handguard::slim,
         120, 110, 436, 8, 0, 190, 11, true},
        {p::steelDark, p::gunmetal, p::steel, Stock::sniperThumbhole, Magazine::box, Sight::scope, Muzzle::brake, Handguard::slim,
         120, 120, 428, 13, 0, 200, 13, true},
        {hex(0x1f2225), hex(0x2a2c2e), p::gold, Stock::sniperSkeleton, Magazine::box, Sight::scope, Muzzle::suppressor,
         Handguard::slim, 120, 100, 392, 8, 0, 200, 10, true},
    };
}

void addDesigns(std::vector<SpriteRecipe>& out, const std::string& prefix, const std::vector<WeaponDesign>& designs) {
    for (std::size_t i = 0; i < designs.size(); ++i) {
        // The recipe captures this copy by value, because the table is a temporary that is gone
        // once addWeaponSprites returns.
        const WeaponDesign design = designs[i];
        out.push_back({prefix + std::to_string(i), weaponSpriteWidth, weaponSpriteHeight, {},
                       [design](Canvas& c) { drawWeapon(c, design); }});
    }
}

}  // namespace

void addWeaponSprites(std::vector<SpriteRecipe>& out) {
    addDesigns(out, "weapon_rifle_", rifleDesigns());
    addDesigns(out, "weapon_sniper_", sniperDesigns());
}

}  // namespace hp::art
