/*
 * Assembles a side view of a weapon, muzzle to the right, from a WeaponDesign. layoutFor first
 * fixes a few anchor coordinates, then weaponParts picks one of three builds (sniper, bullpup or
 * rifle) and the add functions append their pieces to one shared list. drawWeapon passes that
 * finished list to drawAssembly. Each Part holds an outline, a paint and optional details in other
 * shades. Neighbouring pieces overlap by a few units, so joints stay closed when lengths vary;
 * keep those overlaps when moving anything.
 */
#include "artgen/weapon_art.h"

#include "artgen/assembly.h"
#include "artgen/palette.h"
#include "artgen/shapes.h"

namespace hp::art {
namespace {

// Where the big pieces sit for one weapon; everything else hangs off these.
struct Layout {
    float bore;           // y of the barrel's axis
    float receiverStart;  // x
    float receiverEnd;
    // Barrel, bipod and front sights are placed from here. It equals receiverEnd for a bullpup.
    float handguardEnd;
    float railY;          // top of the receiver
};

Layout layoutFor(const WeaponDesign& d) {
    // The bullpup's anchors are constants that match the outline drawn in addBullpupBody;
    // receiverLength and handguardLength do not affect them.
    if (d.stock == Stock::bullpup) return {56, 150, 300, 300, 44};
    const float start = isSniperLayout(d) ? 150.0f : 120.0f;
    // A rifle with receiver 100 and handguard 80 spans 120 to 220 and ends its handguard at 300; a
    // sniper build starts 30 further right.
    const float end = start + d.receiverLength;
    return {isSniperLayout(d) ? 54.0f : 60.0f, start, end, end + d.handguardLength, isSniperLayout(d) ? 44.0f : 46.0f};
}

Path ribs(float x0, float x1, float y0, float y1, float pitch, float width) {
    Path out;
    // x1 limits where a rib may start, not where it ends: 180 to 196 at pitch 5 and width 2 gives
    // ribs at 180, 185, 190 and 195, the last reaching 197. The pitch must be positive or the loop
    // would not end.
    for (float x = x0; x < x1; x += pitch) out.add(rect(x, y0, width, y1 - y0));
    return out;
}

Rgba shade(Rgba c) { return darker(c, 0.35f); }

void addRifleStock(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l) {
    // The stock meets the receiver 4 units inside its left edge. The drop lowers only the butt
    // end, so the stock slopes while the joint stays in place.
    const float x0 = l.receiverStart + 4, drop = d.stockDrop;
    if (d.stock == Stock::wire) {
        parts.push_back({capsule({x0, 56}, {26, 60 + drop}, 4), d.furniture});
        parts.push_back({capsule({x0, 78}, {26, 102 + drop}, 4), d.furniture});
        // The plate spans x from 14 to 28, so both rods, which end at x = 26, finish inside it.
        parts.push_back({roundedRect(14, 54 + drop, 14, 54, 4), d.furniture});
        return;
    }
    Path stock = polygon({{x0, 50}, {30, 55 + drop}, {16, 55 + drop}, {12, 60 + drop}, {12, 102 + drop},
                          {16, 108 + drop}, {30, 108 + drop}, {x0, 82}});
    // The hole is listed in the same direction as the stock, so it must be reversed to cancel the
    // coverage and cut through. Its right side follows the receiver, while its left side stays at
    // x = 40.
    if (d.stock == Stock::skeleton) stock.add(polygon({{x0 - 14, 62}, {40, 66 + drop}, {40, 96 + drop}, {x0 - 14, 74}}).reversed());
    parts.push_back({stock, d.furniture, {{rect(10, 50 + drop, 12, 62), shade(d.furniture)}}});
}

void addSniperStock(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l) {
    const float f = l.handguardEnd;
    // One piece serves as butt, grip and fore-end. Only the front tip follows handguardEnd; the
    // other points are fixed for a receiver starting at x = 150.
    Path stock = polygon({{14, 46}, {30, 44}, {120, 54}, {150, 58}, {f - 6, 58}, {f, 62}, {f, 72}, {f - 10, 78},
                          {216, 78}, {202, 84}, {198, 112}, {176, 114}, {170, 92}, {150, 88}, {110, 92},
                          {30, 108}, {14, 110}});
    // Thumbhole and skeleton stocks both get the small opening by the grip; the skeleton gets a
    // second one in the butt. Both shapes run clockwise like the stock, hence reversed().
    if (d.stock != Stock::sniperSolid) stock.add(roundedRect(128, 66, 38, 14, 7).reversed());
    if (d.stock == Stock::sniperSkeleton) stock.add(roundedRect(40, 64, 70, 24, 11).reversed());
    parts.push_back({stock, d.furniture, {{rect(8, 40, 14, 74), shade(d.furniture)}, {ribs(180, 196, 90, 110, 5, 2), shade(d.furniture)}}});
}

void addBullpupBody(std::vector<Part>& parts, const WeaponDesign& d) {
    // Top edge y = 44 and the corner at x = 300 repeat railY and receiverEnd from layoutFor, so
    // change them in both places.
    Path body = polygon({{26, 54}, {40, 44}, {300, 44}, {308, 52}, {308, 78}, {270, 80}, {262, 124}, {242, 124},
                         {248, 82}, {176, 86}, {100, 86}, {40, 104}, {26, 102}});
    parts.push_back({body, d.body, {{rect(20, 44, 14, 64), shade(d.body)}, {rect(180, 52, 40, 10), shade(d.body)}}});
    parts.push_back({polygon({{246, 86}, {240, 100}, {214, 100}, {208, 86}, {214, 86}, {218, 95}, {236, 95}, {240, 86}}), d.furniture});
}

void addGrip(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l) {
    // Guard and grip hang from this one x, so they move with the receiver. The guard's left end at
    // g + 24 lies under the grip's right edge at g + 28.
    const float g = l.receiverStart + 18;
    parts.push_back({polygon({{g + 24, 94}, {g + 30, 100}, {g + 52, 100}, {g + 56, 80}, {g + 50, 80}, {g + 47, 95},
                              {g + 33, 95}, {g + 30, 86}}),
                     d.body});
    parts.push_back({polygon({{g, 80}, {g + 28, 80}, {g + 24, 96}, {g + 18, 130}, {g - 6, 128}, {g + 2, 96}}), d.furniture,
                     {{ribs(g - 4, g + 24, 102, 124, 6, 2), shade(d.furniture)}}});
}

// Here x is the left edge and top the height where the magazine meets the body. Most shapes begin
// 2 to 4 units above top to overlap it.
void addMagazine(std::vector<Part>& parts, const WeaponDesign& d, float x, float top) {
    switch (d.magazine) {
        case Magazine::curved:
            // The arc's centre lies 124 to the right, so at 270 degrees its outer edge is at x and
            // its inner one at x + 28. Going down to 240 degrees the outer edge reaches about x +
            // 16.6 and top + 62, which bends the magazine forward.
            parts.push_back({annularSector({x + 124, top}, 124, 96, 240, 270), d.accent,
                             {{annularSector({x + 124, top}, 112, 108, 242, 268), shade(d.accent)}}});
            break;
        case Magazine::straight:
            parts.push_back({polygon({{x, top - 2}, {x + 28, top - 2}, {x + 33, top + 52}, {x + 6, top + 54}}), d.accent,
                             {{ribs(x + 8, x + 26, top + 10, top + 44, 8, 2), shade(d.accent)}}});
            break;
        case Magazine::drum:
            parts.push_back({rect(x, top - 2, 28, 16), d.accent});
            parts.push_back({circle({x + 14, top + 36}, 27), d.accent,
                             {{ring({x + 14, top + 36}, 17, 13), shade(d.accent)}, {circle({x + 14, top + 36}, 5), shade(d.accent)}}});
            break;
        case Magazine::box:
            parts.push_back({roundedRect(x, top - 4, 34, 30, 3), d.accent, {{rect(x + 4, top + 18, 26, 3), shade(d.accent)}}});
            break;
        case Magazine::none:
            break;
    }
}

void addHandguard(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l) {
    // Starting 2 units before the receiver's end hides the seam between the two.
    const float x0 = l.receiverEnd - 2, x1 = l.handguardEnd, len = x1 - x0, c = l.bore;
    switch (d.handguard) {
        case Handguard::ribbed:
            parts.push_back({roundedRect(x0, c - 13, len, 28, 6), d.body, {{ribs(x0 + 8, x1 - 8, c - 9, c + 11, 10, 4), shade(d.body)}}});
            break;
        case Handguard::vented: {
            Path holes;
            // Each slot is 12 + 2 * 3.5 = 19 long at a pitch of 22, leaving 3 between slots. The
            // limit x1 - 20 keeps the last slot's end at least 4.5 short of the edge. The slots
            // are dark details, not holes in the part.
            for (float x = x0 + 10; x < x1 - 20; x += 22) holes.add(capsule({x, c}, {x + 12, c}, 3.5f));
            parts.push_back({roundedRect(x0, c - 12, len, 26, 4), d.body, {{holes, shade(d.body)}, {rect(x0, c - 12, len, 4), lighter(d.body, 0.2f)}}});
            break;
        }
        case Handguard::wooden:
            parts.push_back({polygon({{x0, c - 12}, {x1, c - 8}, {x1, c + 12}, {x0, c + 18}}), d.furniture,
                             {{ribs(x0 + 6, x1, c - 2, c, 26, 18), shade(d.furniture)}}});
            break;
        case Handguard::slim:
            parts.push_back({roundedRect(x0, c - 10, len, 22, 10), d.body, {{rect(x0 + 10, c + 3, len - 20, 3), shade(d.body)}}});
            break;
    }
}

void addBarrel(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l) {
    // The barrel begins 10 units inside the handguard's end, so no gap shows there. The upper 30
    // percent of its width is a lighter highlight.
    const float w = d.barrelWidth, start = l.handguardEnd - 10;
    parts.push_back({rect(start, l.bore - w / 2, d.barrelEnd - start, w), palette::gunmetal,
                     {{rect(start, l.bore - w / 2, d.barrelEnd - start, w * 0.3f), palette::steel}}});
    const float e = d.barrelEnd, y = l.bore;
    // Each muzzle device is sized from the barrel's width and starts 2 to 10 units before its end,
    // so it wraps the tip. Suppressors reach 66 past barrelEnd, which the canvas must have room
    // for.
    switch (d.muzzle) {
        case Muzzle::flashHider:
            parts.push_back({rect(e - 2, y - w / 2 - 3, 20, w + 6), d.accent, {{ribs(e + 4, e + 16, y - 1, y + 1, 5, 3), shade(d.accent)}}});
            break;
        case Muzzle::brake:
            parts.push_back({roundedRect(e - 4, y - w / 2 - 6, 30, w + 12, 2), d.accent, {{ribs(e + 2, e + 24, y - w / 2 - 6, y + w / 2 + 6, 8, 3), shade(d.accent)}}});
            break;
        case Muzzle::suppressor:
            parts.push_back({roundedRect(e - 10, y - w / 2 - 7, 76, w + 14, 6), d.accent,
                             {{rect(e - 4, y - w / 2 - 4, 64, 3), lighter(d.accent, 0.25f)}, {ribs(e + 54, e + 58, y - 20, y + 20, 10, 2), shade(d.accent)}}});
            break;
        case Muzzle::plain:
            parts.push_back({rect(e - 2, y - w / 2 - 2, 8, w + 4), d.accent});
            break;
    }
}

void addRail(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l, float length) {
    const float x0 = l.receiverStart + 10;
    // The rail's lower edge is at railY + 1, one unit into the receiver. Its teeth take only the
    // top 3 units.
    parts.push_back({rect(x0, l.railY - 7, length, 8), d.body, {{ribs(x0 + 2, x0 + length - 2, l.railY - 7, l.railY - 4, 7, 3), shade(d.body)}}});
}

void addScope(std::vector<Part>& parts, const WeaponDesign& d, float x0, float cy) {
    const float r = d.scopeRadius, x1 = x0 + d.scopeLength;
    // The mounts' height is chosen so that they end at y = 44 whatever cy is: from 14 it is 30,
    // from 20 it is 24. That lies within the rail for both sniper and rifle layouts.
    for (float x : {x0 + 34, x1 - 54}) parts.push_back({rect(x, cy, 14, 46 - cy - 2), d.accent});
    parts.push_back({polygon({{x0, cy - r - 4}, {x0 + 22, cy - r}, {x0 + 22, cy + r}, {x0, cy + r + 4}}), palette::gunmetal});
    // The tube runs from x0 + 20 to x1 - 26, 2 units into both the eyepiece and the front bell.
    parts.push_back({rect(x0 + 20, cy - r, d.scopeLength - 46, 2 * r), palette::gunmetal,
                     {{rect(x0 + 20, cy - r + 2, d.scopeLength - 46, r * 0.5f), palette::steel}}});
    parts.push_back({rect(x0 + d.scopeLength * 0.45f, cy - r - 9, 16, 10), d.accent});
    parts.push_back({polygon({{x1 - 28, cy - r}, {x1, cy - r - 8}, {x1, cy + r + 8}, {x1 - 28, cy + r}}), palette::gunmetal,
                     {{ellipse({x1 - 2, cy}, 4, r + 6), Paint::radial({x1 - 3, cy - r / 2}, r * 2, {{0, palette::energyLight}, {1, palette::energyDark}})}}});
}

void addSight(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l) {
    // One unit below the rail's upper edge, so optics standing on it overlap the rail.
    const float top = l.railY - 6;
    switch (d.sight) {
        case Sight::iron:
            // The front post is placed from the bore and the handguard's end, the rear block from
            // the rail, so the two follow different anchors.
            parts.push_back({polygon({{l.handguardEnd + 4, l.bore - 6}, {l.handguardEnd + 22, l.bore - 6}, {l.handguardEnd + 16, l.bore - 20},
                                      {l.handguardEnd + 14, l.bore - 32}, {l.handguardEnd + 10, l.bore - 32}, {l.handguardEnd + 8, l.bore - 20}}),
                             palette::gunmetal});
            parts.push_back({rect(l.receiverStart + 30, l.railY - 10, 16, 12), palette::gunmetal});
            break;
        case Sight::carryHandle: {
            const float a = l.receiverStart + 8, b = l.receiverEnd - 4;
            Path handle = polygon({{a, l.railY + 2}, {a + 10, top - 18}, {b - 6, top - 18}, {b, l.railY + 2}});
            // The reversed window opens the handle so the background shows through. Its width is
            // the receiver's length minus 56, so shorter receivers leave no room for it.
            handle.add(roundedRect(a + 22, top - 8, b - a - 44, 10, 4).reversed());
            parts.push_back({handle, d.body, {{rect(a + 10, top - 18, b - a - 16, 4), lighter(d.body, 0.2f)}}});
            // On a bullpup a small round optic sits at the handle's front end; other builds get a
            // tall front post beyond the handguard instead.
            if (d.stock == Stock::bullpup) {
                parts.push_back({circle({b - 4, top - 10}, 7), palette::gunmetal, {{circle({b - 4, top - 10}, 4), palette::energy}}});
            } else {
                parts.push_back({polygon({{l.handguardEnd - 4, l.bore - 8}, {l.handguardEnd + 18, l.bore - 8}, {l.handguardEnd + 12, l.bore - 22},
                                          {l.handguardEnd + 10, l.bore - 36}, {l.handguardEnd + 6, l.bore - 36}, {l.handguardEnd + 4, l.bore - 22}}),
                                 palette::gunmetal});
            }
            break;
        }
        case Sight::redDot: {
            // The rail starts 10 after receiverStart, so this length ends it at the receiver's
            // end.
            addRail(parts, d, l, d.receiverLength - 10);
            const float x = l.receiverStart + d.receiverLength * 0.45f;
            parts.push_back({roundedRect(x, top - 24, 44, 26, 8), palette::gunmetal,
                             {{ellipse({x + 42, top - 11}, 3, 9), Paint::radial({x + 42, top - 11}, 10, {{0, palette::red}, {1, palette::redDark}})}}});
            parts.push_back({rect(x + 6, top - 34, 16, 10), d.accent});
            break;
        }
        case Sight::holo: {
            addRail(parts, d, l, d.receiverLength - 10);
            const float x = l.receiverStart + d.receiverLength * 0.35f;
            Path frame = roundedRect(x, top - 32, 56, 34, 5);
            // Cuts the viewing window, 8 in from the sides, out of the 56-wide frame.
            frame.add(roundedRect(x + 8, top - 26, 40, 20, 3).reversed());
            parts.push_back({rect(x + 6, top - 8, 44, 8), palette::gunmetal});
            parts.push_back({frame, d.accent});
            break;
        }
        case Sight::scope:
            addRail(parts, d, l, d.receiverLength - 10);
            // A sniper scope starts 10 units behind the receiver and sits 4 higher above the rail.
            addScope(parts, d, l.receiverStart + (isSniperLayout(d) ? -10.0f : 0.0f), top - (isSniperLayout(d) ? 24.0f : 20.0f));
            break;
    }
}

void addBipod(std::vector<Part>& parts, const WeaponDesign& d, const Layout& l) {
    const float x = l.handguardEnd - 26, y = l.bore + 18;
    // Both legs share a pivot and end at y = 150, so their length depends on the bore's height.
    // The darker one reads as the far leg.
    parts.push_back({capsule({x, y}, {x - 26, 150}, 3.5f), darker(d.accent, 0.25f)});
    parts.push_back({capsule({x, y}, {x + 22, 150}, 3.5f), d.accent});
    parts.push_back({roundedRect(x - 8, y - 6, 18, 12, 3), d.accent});
}

void addBoltHandle(std::vector<Part>& parts, const Layout& l) {
    const float x = l.receiverEnd - 22;
    parts.push_back({capsule({x, l.bore}, {x - 12, l.bore + 24}, 3), palette::steel});
    parts.push_back({circle({x - 13, l.bore + 26}, 6), palette::steel});
}

// Decides which design fields count. Only the rifle build uses handguard style, foregrip and
// separate grip; the bullpup also ignores the bipod. Magazines and barrels are listed before the
// body that overlaps their ends, and the sight comes last because it sits on the finished top.
std::vector<Part> weaponParts(const WeaponDesign& d) {
    const Layout l = layoutFor(d);
    std::vector<Part> parts;
    if (isSniperLayout(d)) {
        if (d.bipod) addBipod(parts, d, l);
        addMagazine(parts, d, l.receiverStart + 72, 80);
        addSniperStock(parts, d, l);
        addBarrel(parts, d, l);
        // The height, bore - railY + 8 = 18, puts the lower edge 8 below the bore, at y = 62.
        parts.push_back({rect(l.receiverStart, l.railY, d.receiverLength, l.bore - l.railY + 8), d.body,
                         {{rect(l.receiverStart + 40, l.railY + 5, 40, 5), shade(d.body)}}});
        addBoltHandle(parts, l);
    } else if (d.stock == Stock::bullpup) {
        addMagazine(parts, d, 112, 86);
        addBarrel(parts, d, l);
        addBullpupBody(parts, d);
    } else {
        addRifleStock(parts, d, l);
        addMagazine(parts, d, l.receiverStart + 60, 80);
        if (d.foregrip) parts.push_back({roundedRect(l.receiverEnd + 26, l.bore + 6, 20, 50, 8), d.furniture});
        if (d.bipod) addBipod(parts, d, l);
        addBarrel(parts, d, l);
        addHandguard(parts, d, l);
        addGrip(parts, d, l);
        parts.push_back({polygon({{l.receiverStart, 50}, {l.receiverStart + 8, l.railY}, {l.receiverEnd, l.railY},
                                  {l.receiverEnd, 78}, {l.receiverStart, 82}}),
                         d.body, {{rect(l.receiverStart + 58, 54, 30, 8), shade(d.body)}, {rect(l.receiverStart + 8, l.railY, d.receiverLength - 8, 3), lighter(d.body, 0.25f)}}});
    }
    addSight(parts, d, l);
    return parts;
}

}  // namespace

// Selects the anchors, the build and the scope's position. A new sniper stock must be listed here,
// or it would be built as a rifle.
bool isSniperLayout(const WeaponDesign& design) {
    return design.stock == Stock::sniperSolid || design.stock == Stock::sniperThumbhole || design.stock == Stock::sniperSkeleton;
}

void drawWeapon(Canvas& canvas, const WeaponDesign& design) { drawAssembly(canvas, weaponParts(design), 2.2f); }

}  // namespace hp::art
