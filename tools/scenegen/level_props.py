"""What the player's shots knock away in a level, called by level.py.

props(number, scenery) returns, for level `number`, loose blocks (tagged
"block": held still until a shot frees them and knocks them away) on the open
ground between the player and the soldiers, and a pitted patch on the front of
the level's first building that grows where it is shot.
"""
import random

BLOCK_MASS = 1.0

BLOCK_KINDS = {"can": ((0.15, 0.25, 0.15), (0.75, 0.2, 0.15)), "brick": ((0.4, 0.16, 0.2), (0.6, 0.3, 0.2)),
               "box": ((0.35, 0.35, 0.35), (0.55, 0.45, 0.3)), "crate": ((0.6, 0.6, 0.6), (0.5, 0.38, 0.22))}


def _node(name, position=(0, 0, 0), components=(), children=(), tag=None, rotation=None):
    out = {"name": name, "active": True, "transform": {"position": [round(v, 3) for v in position]},
           "components": list(components), "children": list(children)}
    if rotation:
        out["transform"]["rotation"] = list(rotation)
    if tag:
        out["tag"] = tag
    return out


def block(name, position, size, rgb):
    x, y, z = position
    return _node(name, (x, y + size[1] / 2, z), tag="block", components=[
        {"type": "Renderer", "fields": {"shape": "box", "size": list(size),
                                        "materials": [{"name": "box", "color": list(rgb) + [1]}]}},
        {"type": "BoxCollider", "fields": {"size": list(size)}},
        {"type": "Rigidbody", "fields": {"mass": BLOCK_MASS, "constraints": "freezeAll"}},
    ])


def blocks(rng):
    # On open ground between the two sides, where the player sees them fly.
    out = []
    for i in range(6):
        kind = rng.choice(("can", "brick", "box", "crate"))
        size, rgb = BLOCK_KINDS[kind]
        out.append(block("Block{}".format(i), (rng.uniform(-12, 12), 0, rng.uniform(7, 15)), size, rgb))
    return out


WALLED = ("House", "Hangar", "Bunker", "RuinWall", "Container", "Wagon", "Booth")


def front_wall(scenery):
    """The front face of the level's first building or tall wall that faces the player: (x, z, width)."""
    for item in scenery:
        if item["name"].startswith(WALLED) and "rotation" not in item["transform"] and \
                item["components"][0]["fields"]["size"][1] >= 2.2:
            collider = item["components"][0]["fields"]
            x, _, z = item["transform"]["position"]
            return x, z - collider["size"][2] / 2, collider["size"][0]
    raise SystemExit("a level needs a building facing the player for its pitted wall")


def pocked_wall(rng, scenery):
    """A pitted plaster patch on the front of a building: each hit there enlarges the patch instead of
    adding a hole."""
    x, z, width = front_wall(scenery)
    size = (1.6, 1.2, 0.04)
    x += rng.uniform(-1, 1) * max(0, width / 2 - 1.2)
    return _node("BulletHoleTexture", (x, rng.uniform(1.2, 2.2), z - size[2] / 2), tag="obstacle", components=[
        {"type": "Renderer", "fields": {"shape": "box", "size": list(size),
                                        "materials": [{"name": "box", "color": [0.3, 0.27, 0.24, 1]}]}},
        {"type": "BoxCollider", "fields": {"size": list(size)}},
    ])


def props(number, scenery):
    rng = random.Random(5000 + number)
    return blocks(rng) + [pocked_wall(rng, scenery)]
