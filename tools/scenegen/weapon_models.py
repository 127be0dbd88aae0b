"""3D models of the weapons, built from shapes: the store's seven assault rifles and six sniper rifles (the
same looks as the store's pictures, drawn by tools/artgen/weapon_sprites.cpp), and the soldiers' rifle, sniper
rifle and pistol.

Call from a scene generator:

    from weapon_models import rifle_model, sniper_model, soldier_weapon, RIFLE_COUNT, SNIPER_COUNT
    rifle_model(i, "Rifle3")      # store rifle i (0..6) as a node named "Rifle3"
    sniper_model(i, "Sniper0")    # store sniper rifle i (0..5)
    soldier_weapon(kind)          # kind 0 rifle, 1 sniper rifle, 2 pistol, as EnemyBehavior.weapons

A model's origin is its pistol grip, where the right hand holds it; the muzzle points along +z, up is +y.
`muzzle_z(model)` gives how far ahead of the grip the muzzle is.
"""

GUNMETAL = [0.17, 0.19, 0.21]
STEEL = [0.43, 0.46, 0.49]
STEEL_DARK = [0.23, 0.25, 0.27]
WOOD = [0.55, 0.35, 0.17]
WOOD_DARK = [0.36, 0.22, 0.09]
OLIVE = [0.36, 0.42, 0.2]
OLIVE_DARK = [0.23, 0.27, 0.13]
SAND = [0.79, 0.7, 0.49]
SAND_DARK = [0.56, 0.48, 0.3]
GOLD = [0.95, 0.76, 0.2]
BLACK = [0.12, 0.13, 0.15]
LENS = [0.2, 0.45, 0.6]

# The store's designs in store order: body, furniture, accent, stock, magazine, sight, muzzle, handguard,
# barrel length (m ahead of the grip), scope length and radius (m), bipod. They follow the pictures' table.
RIFLES = [
    (GUNMETAL, WOOD, STEEL_DARK, "fixed", "curved", "iron", "flashHider", "wooden", 0.52, 0, 0, False),
    (BLACK, BLACK, STEEL_DARK, "fixed", "straight", "carryHandle", "flashHider", "ribbed", 0.58, 0, 0, False),
    (OLIVE, OLIVE_DARK, GUNMETAL, "bullpup", "curved", "carryHandle", "flashHider", "slim", 0.5, 0, 0, False),
    (SAND, GUNMETAL, GUNMETAL, "skeleton", "straight", "redDot", "brake", "vented", 0.55, 0, 0, False),
    (STEEL, OLIVE, OLIVE_DARK, "wire", "drum", "holo", "flashHider", "slim", 0.54, 0, 0, False),
    (BLACK, SAND, SAND_DARK, "fixed", "straight", "scope", "suppressor", "vented", 0.49, 0.2, 0.022, False),
    (BLACK, GUNMETAL, GOLD, "skeleton", "drum", "redDot", "brake", "ribbed", 0.56, 0, 0, False),
]
SNIPERS = [
    (STEEL, WOOD, STEEL_DARK, "solid", "none", "scope", "plain", "wooden", 0.8, 0.3, 0.022, False),
    (GUNMETAL, OLIVE, OLIVE_DARK, "solid", "box", "scope", "brake", "slim", 0.78, 0.34, 0.028, True),
    (STEEL_DARK, WOOD_DARK, GUNMETAL, "skeleton", "box", "scope", "flashHider", "slim", 0.8, 0.26, 0.022, False),
    (GUNMETAL, SAND, SAND_DARK, "thumbhole", "box", "scope", "brake", "slim", 0.77, 0.38, 0.032, True),
    (STEEL_DARK, GUNMETAL, STEEL, "thumbhole", "box", "scope", "brake", "slim", 0.76, 0.4, 0.036, True),
    (BLACK, [0.16, 0.17, 0.18], GOLD, "skeleton", "box", "scope", "suppressor", "slim", 0.7, 0.4, 0.03, True),
]
RIFLE_COUNT = len(RIFLES)
SNIPER_COUNT = len(SNIPERS)

ALONG_Z = (90, 0, 0)  # a cylinder's axis is y; this lays it along the barrel


def _part(name, kind, size, rgb, position, rotation=None):
    out = {"name": name, "active": True, "transform": {"position": [round(v, 4) for v in position]},
           "components": [{"type": "Renderer", "fields": {"shape": kind, "size": [round(v, 4) for v in size],
                                                          "materials": [{"name": name, "color": list(rgb) + [1]}]}}],
           "children": []}
    if rotation:
        out["transform"]["rotation"] = list(rotation)
    return out


def _stock(kind, rgb, body):
    if kind in ("fixed", "solid", "thumbhole"):
        deep = 0.11 if kind != "fixed" else 0.085
        parts = [_part("Stock", "box", (0.045, deep, 0.26), rgb, (0, 0.0, -0.2)),
                 _part("ButtPad", "box", (0.05, deep + 0.02, 0.025), BLACK, (0, -0.005, -0.34))]
        if kind == "thumbhole":
            parts.append(_part("Cheek", "box", (0.05, 0.03, 0.14), rgb, (0, 0.07, -0.2)))
        return parts
    if kind == "skeleton":
        return [_part("StockTop", "box", (0.03, 0.025, 0.26), rgb, (0, 0.035, -0.19)),
                _part("StockBottom", "box", (0.03, 0.025, 0.22), rgb, (0, -0.04, -0.17), (-12, 0, 0)),
                _part("ButtPad", "box", (0.04, 0.11, 0.025), BLACK, (0, 0, -0.32))]
    if kind == "wire":
        return [_part("StockWire", "box", (0.015, 0.015, 0.24), body, (0.02, 0.02, -0.18)),
                _part("StockWire2", "box", (0.015, 0.015, 0.24), body, (-0.02, 0.02, -0.18)),
                _part("ButtPad", "box", (0.05, 0.09, 0.02), BLACK, (0, 0.0, -0.3))]
    return [_part("Butt", "box", (0.05, 0.1, 0.1), rgb, (0, 0.0, -0.1))]  # bullpup: the receiver is the stock


def _magazine(kind, rgb, z):
    if kind == "curved":
        return [_part("Magazine", "box", (0.03, 0.17, 0.06), rgb, (0, -0.1, z + 0.02), (-18, 0, 0))]
    if kind == "straight":
        return [_part("Magazine", "box", (0.03, 0.15, 0.06), rgb, (0, -0.09, z))]
    if kind == "drum":
        return [_part("Magazine", "cylinder", (0.14, 0.06, 0.14), rgb, (0, -0.1, z), (0, 0, 90))]
    if kind == "box":
        return [_part("Magazine", "box", (0.035, 0.07, 0.08), rgb, (0, -0.05, z))]
    return []


def _sight(kind, body, accent, front_z, scope_len, scope_r):
    top = 0.06
    if kind == "iron":
        return [_part("RearSight", "box", (0.02, 0.03, 0.02), body, (0, top, 0.02)),
                _part("FrontSight", "box", (0.01, 0.05, 0.015), body, (0, top - 0.005, front_z))]
    if kind == "carryHandle":
        return [_part("CarryHandle", "box", (0.03, 0.035, 0.16), body, (0, top + 0.015, 0.06)),
                _part("FrontSight", "box", (0.012, 0.06, 0.015), body, (0, top, front_z))]
    if kind == "redDot":
        return [_part("DotMount", "box", (0.03, 0.015, 0.05), body, (0, top - 0.005, 0.06)),
                _part("RedDot", "cylinder", (0.04, 0.06, 0.04), accent, (0, top + 0.025, 0.06), ALONG_Z),
                _part("DotLens", "cylinder", (0.03, 0.005, 0.03), [0.85, 0.15, 0.1], (0, top + 0.025, 0.03), ALONG_Z)]
    if kind == "holo":
        return [_part("Holo", "box", (0.045, 0.045, 0.08), accent, (0, top + 0.02, 0.06)),
                _part("HoloGlass", "box", (0.035, 0.03, 0.005), LENS, (0, top + 0.025, 0.1))]
    # A scope: tube, bells at both ends, rings, turret, lens.
    z = 0.05
    d = scope_r * 2
    return [_part("ScopeTube", "cylinder", (d, scope_len, d), BLACK, (0, top + scope_r + 0.02, z), ALONG_Z),
            _part("ScopeFront", "cylinder", (d * 1.45, 0.07, d * 1.45), BLACK,
                  (0, top + scope_r + 0.02, z + scope_len / 2), ALONG_Z),
            _part("ScopeBack", "cylinder", (d * 1.25, 0.05, d * 1.25), BLACK,
                  (0, top + scope_r + 0.02, z - scope_len / 2), ALONG_Z),
            _part("ScopeLens", "cylinder", (d * 1.3, 0.005, d * 1.3), LENS,
                  (0, top + scope_r + 0.02, z + scope_len / 2 + 0.036), ALONG_Z),
            _part("ScopeTurret", "cylinder", (0.025, 0.03, 0.025), BLACK, (0, top + d + 0.03, z)),
            _part("ScopeRing0", "box", (d + 0.012, 0.03, 0.02), accent, (0, top + 0.01, z - scope_len / 4)),
            _part("ScopeRing1", "box", (d + 0.012, 0.03, 0.02), accent, (0, top + 0.01, z + scope_len / 4))]


def _muzzle(kind, accent, z, width):
    if kind == "flashHider":
        return [_part("FlashHider", "cylinder", (width * 1.6, 0.05, width * 1.6), accent, (0, 0.02, z), ALONG_Z)]
    if kind == "brake":
        return [_part("MuzzleBrake", "box", (width * 2.6, width * 1.6, 0.06), accent, (0, 0.02, z))]
    if kind == "suppressor":
        return [_part("Suppressor", "cylinder", (width * 2.4, 0.17, width * 2.4), accent, (0, 0.02, z + 0.05),
                      ALONG_Z)]
    return []


def _gun(name, design, sniper):
    body, furniture, accent, stock, magazine, sight, muzzle, handguard, barrel_end, scope_len, scope_r, bipod = \
        design
    width = 0.018 if sniper else 0.016
    guard_rgb = furniture if handguard == "wooden" else body
    receiver_z = 0.07 if stock != "bullpup" else -0.02
    guard_len = 0.22 if not sniper else 0.3
    guard_z = 0.2 + guard_len / 2 - 0.02
    parts = [
        _part("Receiver", "box", (0.05, 0.08, 0.24), body, (0, 0.02, receiver_z)),
        _part("Grip", "box", (0.035, 0.1, 0.045), furniture, (0, -0.05, 0), (-18, 0, 0)),
        _part("Trigger", "box", (0.01, 0.03, 0.03), BLACK, (0, -0.03, 0.05)),
        _part("Handguard", "box" if handguard != "slim" else "cylinder",
              (0.055, 0.06, guard_len) if handguard != "slim" else (0.05, guard_len, 0.05), guard_rgb,
              (0, 0.02, guard_z), None if handguard != "slim" else ALONG_Z),
        _part("Barrel", "cylinder", (width, barrel_end - guard_z, width), STEEL_DARK,
              (0, 0.02, (guard_z + barrel_end) / 2), ALONG_Z),
    ]
    if handguard in ("ribbed", "vented"):
        parts += [_part("Rib{}".format(i), "box", (0.06, 0.008, 0.02), accent, (0, 0.052, guard_z - 0.08 + 0.05 * i))
                  for i in range(4)]
    parts += _stock(stock, furniture, body)
    mag_z = 0.1 if stock != "bullpup" else -0.08
    parts += _magazine(magazine, accent, mag_z)
    parts += _sight(sight, body, accent, guard_z + guard_len / 2 - 0.02, scope_len, scope_r)
    parts += _muzzle(muzzle, accent, barrel_end, width)
    if bipod:
        parts += [_part("BipodLeg{}".format(i), "box", (0.012, 0.2, 0.012), BLACK, (0.03 * s, -0.08, guard_z + 0.1),
                        (-20, 0, 12 * s)) for i, s in enumerate((-1, 1))]
    return {"name": name, "active": True, "transform": {"position": [0, 0, 0]}, "components": [],
            "children": parts, "muzzle": barrel_end + (0.1 if muzzle == "suppressor" else 0.03)}


def _finish(model):
    model.pop("muzzle")
    return model


def rifle_model(index, name):
    return _finish(_gun(name, RIFLES[index], False))


def sniper_model(index, name):
    return _finish(_gun(name, SNIPERS[index], True))


def muzzle_z(kind):
    """How far ahead of the grip the muzzle of a soldier's weapon (0 rifle, 1 sniper, 2 pistol) is."""
    return {0: _gun("", RIFLES[0], False)["muzzle"], 1: _gun("", SNIPERS[2], True)["muzzle"], 2: 0.17}[kind]


def pistol_model(name):
    return {"name": name, "active": True, "transform": {"position": [0, 0, 0]}, "components": [], "children": [
        _part("Slide", "box", (0.03, 0.035, 0.18), GUNMETAL, (0, 0.03, 0.06)),
        _part("Frame", "box", (0.028, 0.025, 0.15), BLACK, (0, 0.005, 0.05)),
        _part("Grip", "box", (0.03, 0.1, 0.045), BLACK, (0, -0.045, 0), (-14, 0, 0)),
        _part("Muzzle", "cylinder", (0.012, 0.01, 0.012), STEEL_DARK, (0, 0.03, 0.155), ALONG_Z),
    ]}


def soldier_weapon(kind, name="Weapon"):
    """The soldier's weapon by EnemyBehavior.weapons: 0 rifle, 1 sniper rifle, 2 pistol."""
    if kind == 0:
        return rifle_model(0, name)
    if kind == 1:
        return sniper_model(2, name)
    return pistol_model(name)
