"""The on-foot HUD of the level scene, called by level.py.

hud_on_foot() returns the mode-1 HUD root (child 0 of "Canvas"): the fire and
aim controls under the right thumb, reload and weapon switch above them, the
cover moves under the left thumb, the sniper zoom slider along the right edge,
the bullet count, the health bar, the kill banner and the blood overlay (child 1,
as the soldiers expect). Every control also answers a key or mouse button on
the desktop through its KeyControl, which presses it as a finger would.
"""
from menus import WHITE, call, fill, image, label, obj, picture, rect

PLAYER = "/PlayerOnFoot"
HUD = "/Canvas/HUD1"
CONTROLS = HUD + "/Controls"
ZOOM_SLIDER = CONTROLS + "/Zoom"
BULLETS_TEXT = CONTROLS + "/Bullets/Text"
KILL_BANNER = CONTROLS + "/KillBanner"

# The engine's key codes (render/key_codes.h): letters as lower-case characters.
SPACE, TAB = 32, 9
KEY_R, KEY_Q, KEY_E = ord("r"), ord("q"), ord("e")
MOUSE_LEFT, MOUSE_RIGHT = 323, 324
WHEEL_UP, WHEEL_DOWN = 330, 331

# The sniper scope's field of view: the wheel's notch turns it by ZOOM_STEP degrees.
ZOOM_RANGE = (10, 35)
ZOOM_START = 20
ZOOM_STEP = 2.5

CLEAR = [1, 1, 1, 0]


def keys(*codes):
    return {"type": "KeyControl", "fields": {"keys": list(codes)}}


def on_player(component, method, argument=None):
    return call(PLAYER, component, method, argument)


def held(name, layout, sprite, method, key_codes):
    """A control that acts while held: pressing calls method(true), releasing method(false)."""
    return obj(name, [layout, image(sprite), {"type": "EventTrigger", "fields": {
        "pointerDown": [on_player("InputManager", method, True)],
        "pointerUp": [on_player("InputManager", method, False)]}}, keys(*key_codes)])


def tapped(name, layout, sprite, handlers, key_codes):
    return obj(name, [layout, image(sprite), {"type": "Button", "fields": {"onClick": handlers}},
                      keys(*key_codes)])


def zoom_slider():
    # Hidden until the sniper rifle is raised; under the left thumb, clear of the fire
    # controls. Higher is a wider view, so sliding up, or the wheel pushed away, zooms in.
    return obj("Zoom", [rect((0, 0.5), (48, 20), (52, 300), pivot=(0, 0.5)), image("slider_track"),
                        {"type": "Slider", "fields": {"minValue": ZOOM_RANGE[0], "maxValue": ZOOM_RANGE[1],
                                                      "value": ZOOM_START, "direction": "topToBottom"}},
                        {"type": "KeyControl", "fields": {"increaseKey": WHEEL_DOWN, "decreaseKey": WHEEL_UP,
                                                          "step": ZOOM_STEP}}],
               [picture("Icon", rect((0.5, 1), (0, 44), (48, 48)), "zoom", preserveAspect=True)], active=False)


def flash_controller(states):
    """An animator whose triggers each flash one picture: states is [(trigger, child name)]."""
    return {"type": "Animator", "fields": {"updateMode": "unscaledTime", "controller": {
        "parameters": [{"name": trigger, "type": "trigger"} for trigger, _ in states],
        "layers": [{"default": "Idle", "states": [{"name": "Idle", "length": 1, "loop": True}] + [
            {"name": trigger, "length": 0.1, "loop": False,
             "events": [{"time": 0, "method": "Flash", "arg": child}]} for trigger, child in states],
            "transitions": [{"from": "Any", "to": trigger, "conditions": [{"param": trigger, "op": "true",
                                                                            "value": 0}]}
                            for trigger, _ in states] + [
                {"from": trigger, "to": "Idle", "exitTime": 1} for trigger, _ in states]}]}}}


def kill_banner():
    return obj("KillBanner", [rect((0.5, 1), (0, -150), (512, 128), pivot=(0.5, 1)),
                              flash_controller([("bodyShot", "BodyShot"), ("headShot", "HeadShot")]),
                              {"type": "GraphicFlash", "fields": {"holdTime": 0.9, "fadeTime": 0.5}}], [
        picture("BodyShot", fill(), "bodyshot_banner", color=CLEAR, raycastTarget=False, preserveAspect=True),
        picture("HeadShot", fill(), "headshot_banner", color=CLEAR, raycastTarget=False, preserveAspect=True),
    ])


def blood_overlay():
    # Child 1 of every HUD root: soldiers, drones and vehicles fire "BloodSplatter" on it.
    return obj("Blood", [fill(), image("blood_overlay", color=CLEAR, raycastTarget=False),
                         flash_controller([("BloodSplatter", "")]),
                         {"type": "GraphicFlash", "fields": {"holdTime": 0.25, "fadeTime": 0.6}}])


def bullets():
    return obj("Bullets", [rect((1, 1), (-30, -110), (180, 56))], [
        picture("Icon", rect((0, 0.5), (0, 0), (48, 48)), "bullet_icon", preserveAspect=True),
        label("Text", rect((1, 0.5), (0, 0), (120, 56)), "30", 40, "middleRight", color=WHITE),
    ])


def hud_on_foot(health_bar, pause_button):
    controls = obj("Controls", [fill()], [
        held("Fire", rect((1, 0), (-40, 40), (190, 190)), "fire_button", "isShoot", (SPACE, MOUSE_LEFT)),
        held("Aim", rect((1, 0), (-250, 50), (140, 140)), "aim_button", "aim", (MOUSE_RIGHT,)),
        tapped("Reload", rect((1, 0), (-60, 250), (110, 110)), "reload_button",
               [on_player("InputManager", "ReloadWeapon")], (KEY_R,)),
        tapped("SwitchWeapon", rect((1, 0), (-200, 220), (110, 110)), "switch_weapon",
               [on_player("InputManager", "SwitchWeapon")], (TAB,)),
        tapped("Left", rect((0, 0), (40, 40), (140, 140)), "arrow_left",
               [on_player("AnimationHandler", "ButtonAssignment", "left")], (KEY_Q,)),
        tapped("Right", rect((0, 0), (200, 40), (140, 140)), "arrow_right",
               [on_player("AnimationHandler", "ButtonAssignment", "right")], (KEY_E,)),
        zoom_slider(),
        bullets(),
        health_bar,
        kill_banner(),
    ])
    return obj("HUD1", [fill()], [controls, blood_overlay(), pause_button], active=False)
