"""The humanoid rig shared by the player and the soldiers: a tree of named bones, each carrying the shapes
that make it look like a soldier in combat gear (helmet, vest over the shirt, gloves, boots).

Call from a scene generator:

    from humanoid import humanoid, BODY, LEGS, outfit
    hips = humanoid(outfit(shirt, trousers), extras={"RightHand": [rifle_node]})

`humanoid` returns the "Hips" node; put it among the children of the object that carries the Animator (the
animator finds bones by name anywhere below itself). Bone names: Hips, Spine, Chest, Neck, Head and Left/Right
Shoulder, UpperArm, LowerArm, Hand, UpperLeg, LowerLeg, Foot. The rest pose stands upright facing +z with the
arms hanging; the feet stand on the parent's origin, the top of the helmet is at about 1.8.
`extras` adds nodes below named bones (weapons in a hand, colliders on the head). `skinned_parts` lists the
shapes that wear the clothing materials, for a SkinnedMeshRenderer that recolours them.
"""

# Bone -> (parent, local position of its joint). Left is -x.
BONES = [
    ("Hips", None, (0, 0.96, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.17, 0)),
    ("Neck", "Chest", (0, 0.26, 0)),
    ("Head", "Neck", (0, 0.09, 0)),
    ("LeftShoulder", "Chest", (-0.07, 0.2, 0)),
    ("LeftUpperArm", "LeftShoulder", (-0.13, 0, 0)),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.29, 0)),
    ("LeftHand", "LeftLowerArm", (0, -0.26, 0)),
    ("RightShoulder", "Chest", (0.07, 0.2, 0)),
    ("RightUpperArm", "RightShoulder", (0.13, 0, 0)),
    ("RightLowerArm", "RightUpperArm", (0, -0.29, 0)),
    ("RightHand", "RightLowerArm", (0, -0.26, 0)),
    ("LeftUpperLeg", "Hips", (-0.1, -0.04, 0)),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.43, 0)),
    ("LeftFoot", "LeftLowerLeg", (0, -0.42, 0)),
    ("RightUpperLeg", "Hips", (0.1, -0.04, 0)),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.43, 0)),
    ("RightFoot", "RightLowerLeg", (0, -0.42, 0)),
]
BONE_NAMES = [name for name, _, _ in BONES]

# Material slots of the clothing, as the soldier's skinned mesh numbers them.
LEGS = 0
BODY = 1

SKIN = [0.86, 0.66, 0.5]
GEAR = {"helmet": [0.3, 0.34, 0.22], "vest": [0.22, 0.25, 0.17], "pouch": [0.28, 0.3, 0.2],
        "glove": [0.1, 0.1, 0.09], "boot": [0.13, 0.1, 0.08], "belt": [0.16, 0.14, 0.1],
        "goggles": [0.08, 0.09, 0.1], "pad": [0.18, 0.2, 0.14]}


def outfit(shirt, trousers, **gear):
    """Colours of one figure: shirt and trousers (the clothing slots) and any GEAR colour overridden."""
    return {"shirt": list(shirt), "trousers": list(trousers), **GEAR, **gear}


def _node(name, position=(0, 0, 0), components=(), children=(), rotation=None, tag=None):
    out = {"name": name}
    if tag:
        out["tag"] = tag
    out["active"] = True
    transform = {"position": [round(v, 4) for v in position]}
    if rotation:
        transform["rotation"] = list(rotation)
    out["transform"] = transform
    out["components"] = list(components)
    out["children"] = list(children)
    return out


def shape(name, kind, size, rgb, position=(0, 0, 0), rotation=None, slot=None):
    """A drawn part below a bone; slot names the clothing material (LEGS, BODY) it wears, if any."""
    material = {LEGS: "legs", BODY: "body"}.get(slot, "gear")
    return _node(name, position, [{"type": "Renderer", "fields": {
        "shape": kind, "size": [round(v, 4) for v in size],
        "materials": [{"name": material, "color": list(rgb[:3]) + [1]}]}}], rotation=rotation)


def _arm(c, side):
    inward = 1 if side == "Left" else -1
    return {
        side + "Shoulder": [shape(side + "ShoulderPad", "sphere", (0.15, 0.13, 0.17), c["shirt"], (0, -0.01, 0),
                                  slot=BODY)],
        side + "UpperArm": [shape(side + "Sleeve", "capsule", (0.11, 0.31, 0.115), c["shirt"], (0, -0.14, 0),
                                  slot=BODY),
                            shape(side + "ArmBand", "cylinder", (0.12, 0.04, 0.12), c["pad"], (0, -0.06, 0))],
        side + "LowerArm": [shape(side + "Forearm", "capsule", (0.095, 0.27, 0.1), c["shirt"], (0, -0.12, 0),
                                  slot=BODY),
                            shape(side + "Cuff", "cylinder", (0.1, 0.05, 0.105), c["glove"], (0, -0.23, 0))],
        side + "Hand": [shape(side + "Glove", "box", (0.065, 0.11, 0.09), c["glove"], (0, -0.06, 0.01)),
                        shape(side + "Thumb", "box", (0.03, 0.06, 0.03), c["glove"], (0.035 * inward, -0.04, 0.045))],
    }


def _leg(c, side):
    outward = -1 if side == "Left" else 1
    return {
        side + "UpperLeg": [shape(side + "Thigh", "capsule", (0.17, 0.46, 0.18), c["trousers"], (0, -0.2, 0),
                                  slot=LEGS),
                            shape(side + "ThighPocket", "box", (0.05, 0.12, 0.1), c["trousers"],
                                  (0.085 * outward, -0.24, 0.01), slot=LEGS)],
        side + "LowerLeg": [shape(side + "Shin", "capsule", (0.135, 0.42, 0.14), c["trousers"], (0, -0.19, 0),
                                  slot=LEGS),
                            shape(side + "KneePad", "box", (0.11, 0.1, 0.05), c["pad"], (0, -0.02, 0.07)),
                            shape(side + "BootShaft", "cylinder", (0.13, 0.14, 0.14), c["boot"], (0, -0.35, 0))],
        side + "Foot": [shape(side + "Boot", "box", (0.12, 0.1, 0.27), c["boot"], (0, -0.03, 0.05)),
                        shape(side + "Sole", "box", (0.13, 0.03, 0.29), [0.05, 0.05, 0.05], (0, -0.08, 0.05))],
    }


def _bone_shapes(c):
    """Bone -> its shapes. Limbs hang along -y from their joint."""
    vest = [shape("Vest", "box", (0.42, 0.3, 0.27), c["vest"], (0, 0.13, 0))] + [
        shape("Pouch{}".format(i), "box", (0.09, 0.1, 0.05), c["pouch"], (x, 0.05, 0.15))
        for i, x in enumerate((-0.12, 0, 0.12))] + [
        shape("Collar", "box", (0.28, 0.05, 0.2), c["vest"], (0, 0.29, -0.01))]
    bones = {
        "Hips": [shape("Pelvis", "box", (0.34, 0.2, 0.22), c["trousers"], (0, -0.03, 0), slot=LEGS),
                 shape("Belt", "box", (0.36, 0.06, 0.24), c["belt"], (0, 0.07, 0)),
                 shape("Holster", "box", (0.06, 0.14, 0.1), c["belt"], (0.2, -0.03, 0))],
        "Spine": [shape("Belly", "box", (0.32, 0.2, 0.2), c["shirt"], (0, 0.08, 0), slot=BODY)],
        "Chest": [shape("Torso", "box", (0.38, 0.3, 0.22), c["shirt"], (0, 0.12, 0), slot=BODY)] + vest,
        "Neck": [shape("NeckSkin", "cylinder", (0.1, 0.1, 0.1), SKIN, (0, 0.03, 0))],
        "Head": [shape("Face", "sphere", (0.2, 0.24, 0.22), SKIN, (0, 0.11, 0.01)),
                 shape("Nose", "box", (0.035, 0.05, 0.04), SKIN, (0, 0.1, 0.115)),
                 shape("Goggles", "box", (0.17, 0.045, 0.04), c["goggles"], (0, 0.15, 0.1)),
                 shape("Helmet", "sphere", (0.27, 0.2, 0.29), c["helmet"], (0, 0.19, 0)),
                 shape("HelmetRim", "cylinder", (0.28, 0.03, 0.3), c["helmet"], (0, 0.15, -0.005)),
                 shape("ChinStrap", "box", (0.2, 0.1, 0.015), c["belt"], (0, 0.07, -0.02))],
    }
    for side in ("Left", "Right"):
        bones.update(_arm(c, side))
        bones.update(_leg(c, side))
    return bones


def humanoid(colours, extras=None):
    """The bone tree from "Hips" down, dressed in `colours` (see outfit); extras: bone name -> extra nodes."""
    extras = extras or {}
    shapes = _bone_shapes(colours)
    nodes = {name: _node(name, position, children=list(shapes[name])) for name, _, position in BONES}
    for name, parent, _ in BONES:
        nodes[name]["children"] += list(extras.get(name, ()))
        if parent:
            nodes[parent]["children"].append(nodes[name])
    return nodes["Hips"]


def skinned_parts(colours, root_path):
    """(scene path, clothing slot) of every shape that wears a clothing material, paths below root_path."""
    paths = {}
    for name, parent, _ in BONES:
        paths[name] = (paths[parent] if parent else root_path) + "/" + name
    slots = {"legs": LEGS, "body": BODY}
    return [(paths[bone] + "/" + part["name"], slots[part["components"][0]["fields"]["materials"][0]["name"]])
            for bone, parts in _bone_shapes(colours).items() for part in parts
            if part["components"][0]["fields"]["materials"][0]["name"] in slots]
