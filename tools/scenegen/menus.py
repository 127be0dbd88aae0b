#!/usr/bin/env python3
"""Writes the main menu, briefing and lottery scenes (assets/scenes/*.json).

Landscape layout on a 1280x720 reference canvas: back control top-left,
balances along the top right, the screen's main actions large. Run from
anywhere: python3 tools/scenegen/menus.py
"""
import json
import math
import pathlib
import sys

sys.dont_write_bytecode = True  # the generators import each other; keep caches out of the tree

from ads import back_key_exit

SCENES = pathlib.Path(__file__).resolve().parents[2] / "assets" / "scenes"

WHITE = [1, 1, 1, 1]
DARK = [0.1, 0.12, 0.16, 1]
GOLD = [1, 0.84, 0.3, 1]
DIM = [0, 0, 0, 0.65]

# Gold prices of the offers: a fresh profile (10 gold) can afford one of each.
ENERGY_PRICE_GOLD = 10
SPIN_PRICE_GOLD = 10


# ---- building blocks ----

def obj(name, components=(), children=(), active=True):
    return {"name": name, "active": active, "components": list(components), "children": list(children)}


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=None):
    """A RectTransform: a point anchor with a size, or stretch=(min, max) anchors."""
    if stretch:
        fields = {"anchorMin": list(stretch[0]), "anchorMax": list(stretch[1]),
                  "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    else:
        fields = {"anchorMin": list(anchor), "anchorMax": list(anchor),
                  "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return {"type": "RectTransform", "fields": fields}


def fill():
    return rect(stretch=((0, 0), (1, 1)), size=(0, 0))


def image(sprite, color=WHITE, **extra):
    return {"type": "Image", "fields": {"sprite": sprite, "color": color, **extra}}


def text(value, size=28, align="middleCenter", color=WHITE):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align,
                                       "color": color, "raycastTarget": False}}


def call(target, component, method, argument=None):
    binding = {"target": target, "component": component, "method": method}
    if argument is not None:
        binding["argument"] = argument
    return binding


CLICK_SOUND = call("/UiSound", "AudioSource", "play")


def button(name, layout, handler, label=None, sprite="button", label_size=34, interactable=True,
           children=(), active=True):
    parts = [layout, image(sprite), {"type": "Button", "fields": {
        "interactable": interactable, "onClick": [CLICK_SOUND, handler]}}]
    kids = [obj("Label", [fill(), text(label, label_size)])] if label else []
    return obj(name, parts, kids + list(children), active)


def label(name, layout, value, size=28, align="middleCenter", color=WHITE):
    return obj(name, [layout, text(value, size, align, color)])


def picture(name, layout, sprite, active=True, **extra):
    return obj(name, [layout, image(sprite, **extra)], active=active)


def ui_sound():
    return obj("UiSound", [{"type": "AudioSource", "fields": {"clip": "click", "playOnAwake": False}}])


def canvas(children):
    return obj("Canvas", [{"type": "Canvas", "fields": {
        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}}], children)


def background():
    return picture("Background", fill(), "menu_background")


# ---- the top bar: back, balances, energy countdown ----

def balance(name, x, icon, add_handler):
    return obj(name, [rect((1, 1), (x, -16), (232, 64)), image("panel")], [
        picture("Icon", rect((0, 0.5), (8, 0), (48, 48)), icon, preserveAspect=True),
        label("Text", rect(stretch=((0, 0), (1, 1)), size=(-120, 0)), "0", 32),
        button("Add", rect((1, 0.5), (-8, 0), (48, 48)), add_handler, "+", "button_round", 36),
    ])


def handlers(path, component):
    """The calls into one screen component: on("Method") or on("Method", argument)."""
    return lambda method, argument=None: call(path, component, method, argument)


def top_bar(on, back_handler):
    """Back top-left; each balance's "+" opens the screen's offer for it."""
    return obj("TopBar", [rect(stretch=((0, 1), (1, 1)), size=(0, 96), pivot=(0.5, 1)), image("white", [0, 0, 0, 0.35])], [
        button("Back", rect((0, 1), (20, -12), (72, 72)), back_handler, sprite="button_back"),
        balance("Cash", -516, "icon_cash", on("cashInapp")),
        balance("Gold", -268, "icon_gold", on("GoldInapp")),
        balance("Energy", -20, "icon_energy", on("EnergyInapp")),
    ])


def energy_wait_panel():
    # Child 0 is the fill bar and child 1 the clock: the screens find them by index.
    return obj("EnergyWait", [rect((1, 1), (-20, -86), (232, 36)), image("bar_back")], [
        picture("Fill", fill(), "bar_fill", fillMethod="horizontal", fillAmount=0),
        label("Time", fill(), "02:00", 24),
    ], active=False)


# ---- offer panels ----

def offer_panel(name, title, body, rows, close_handler):
    """A modal window over a dimmed screen; rows are (button name, label, handler)."""
    buttons = [button(bname, rect((0.5, 0), (0, 40 + 104 * i), (420, 88)), handler, blabel, label_size=30)
               for i, (bname, blabel, handler) in enumerate(reversed(rows))]
    window = obj("Window", [rect((0.5, 0.5), (0, 0), (640, 440)), image("panel_offer")], [
        label("Title", rect((0.5, 1), (0, -24), (560, 60)), title, 40, color=GOLD),
        label("Body", rect((0.5, 1), (0, -96), (560, 90)), body, 26),
        button("Close", rect((1, 1), (-12, -12), (64, 64)), close_handler, sprite="close"),
        *buttons,
    ])
    return obj(name, [fill(), image("white", DIM)], [window], active=False)


def offer_panels(on, videos):
    """The cash, gold and energy offers; videos: the screen's rewarded videos pay out."""
    close = on("BackInapp")
    watch = "Watch a video: +{}"
    cash_rows = [("Video", watch.format("200 cash"), on("cashReward"))] if videos else []
    gold_rows = [("Video", watch.format("1 gold"), on("goldReward"))] if videos else []
    energy_rows = [("BuyEnergy", "+15 energy for {} gold".format(ENERGY_PRICE_GOLD),
                    on("energyThroughGold", ENERGY_PRICE_GOLD))]
    if videos:
        energy_rows.append(("Video", watch.format("5 energy"), on("energyReward")))
    earn = "" if videos else " Win levels to earn more."
    return [
        offer_panel("CashInapp", "Need more cash?", "Cash buys weapons in the store." + earn, cash_rows, close),
        offer_panel("GoldInapp", "Need more gold?", "Gold buys energy, spins and weapons." + earn, gold_rows, close),
        offer_panel("EnergyInapp", "Out of energy?", "Every mission costs 3 energy.", energy_rows, close),
    ]


def offer_fields():
    return {"cashInappPanel": "/Canvas/CashInapp", "goldInappPanel": "/Canvas/GoldInapp",
            "energyInappPanel": "/Canvas/EnergyInapp", "energyWaitPanel": "/Canvas/EnergyWait"}


def balance_fields(cash, gold, energy):
    return {cash: "/Canvas/TopBar/Cash/Text", gold: "/Canvas/TopBar/Gold/Text", energy: "/Canvas/TopBar/Energy/Text"}


def scene(name, index, objects):
    out = {"scene": name}
    if index is not None:
        out["buildIndex"] = index
    out["objects"] = objects
    return out


# ---- main menu (build index 1) ----

RIFLES = ["weapon_rifle_{}".format(i) for i in range(7)]
SNIPERS = ["weapon_sniper_{}".format(i) for i in range(6)]


def main_menu():
    on = handlers("/MainMenu", "MainMenu")
    buttons = lambda name: on("Buttons", name)
    weapon_card = lambda name, y, sprite, caption: button(
        name, rect((0, 0.5), (60, y), (400, 200), pivot=(0, 0.5)), buttons("store"), sprite="panel", children=[
            label("Kind", rect((0.5, 1), (0, -8), (380, 36)), caption, 24, color=GOLD),
            picture("Picture", rect((0.5, 0.5), (0, -6), (360, 120)), sprite, preserveAspect=True),
            label("Name", rect((0.5, 0), (0, 8), (380, 36)), "weapon 1", 26),
        ])
    ui = canvas([
        background(),
        top_bar(on, buttons("back")),
        energy_wait_panel(),
        picture("Logo", rect((0.5, 1), (0, -110), (420, 120)), "logo", preserveAspect=True),
        weapon_card("Rifle", 70, RIFLES[0], "ASSAULT RIFLE"),
        weapon_card("Sniper", -150, SNIPERS[0], "SNIPER RIFLE"),
        button("Play", rect((1, 0.5), (-60, 40), (420, 140), pivot=(1, 0.5)), buttons("play"), "PLAY", label_size=56),
        button("Store", rect((1, 0.5), (-60, -100), (420, 100), pivot=(1, 0.5)), buttons("store"), "STORE",
               label_size=40),
        button("Lottery", rect((1, 0.5), (-60, -220), (420, 100), pivot=(1, 0.5)), on("lottery"),
               "LUCKY WHEEL", label_size=40, children=[
                   # Hidden until the menu finds a free spin: nothing ever hides it again.
                   picture("Badge", rect((1, 1), (10, 10), (44, 44), pivot=(0.5, 0.5)), "badge", active=False)]),
        button("Sound", rect((0, 0), (20, 20), (80, 80)), buttons("sound"), sprite="sound_on"),
        button("RateUs", rect((0, 0), (116, 20), (80, 80)), buttons("rateUs"), "\u2605", "button_round", 40),
        *offer_panels(on, videos=True),
        obj("QuitPanel", [fill(), image("white", DIM)], [
            obj("Window", [rect((0.5, 0.5), (0, 0), (560, 300)), image("panel_offer")], [
                label("Question", rect((0.5, 1), (0, -40), (500, 100)), "Quit the game?", 40),
                button("Yes", rect((0.5, 0), (-130, 40), (220, 88)), buttons("quitYes"), "YES"),
                button("No", rect((0.5, 0), (130, 40), (220, 88)), buttons("back"), "NO"),
            ])], active=False),
    ])
    fields = {
        "QuitPanel": "/Canvas/QuitPanel",
        "weaponsButtons": ["/Canvas/Rifle/Picture", "/Canvas/Sniper/Picture"],
        "weaponsText": ["/Canvas/Rifle/Name", "/Canvas/Sniper/Name"],
        "riflesImages": RIFLES,
        "snipersImages": SNIPERS,
        **balance_fields("cashText", "goldText", "energyText"),
        "RateUsUrl": "https://play.google.com/store/apps/details?id=com.hidepoint.game",
        "lotteryNotification": "/Canvas/Lottery/Badge",
        **offer_fields(),
        "soundImages": ["sound_on", "sound_off"],
        "soundButton": "/Canvas/Sound",
    }
    return scene("MainMenu", 1, [obj("MainMenu", [{"type": "MainMenu", "fields": fields}]), ui_sound(), back_key_exit(),
                                 ui])


# ---- mission briefing (build index 3) ----

def briefing():
    on = handlers("/Briefing", "missionStatus")
    ui = canvas([
        background(),
        top_bar(on, on("back")),
        energy_wait_panel(),
        obj("Brief", [rect((0.5, 0.5), (-170, 10), (700, 400)), image("panel")], [
            label("Title", rect((0.5, 1), (0, -24), (640, 64)), "MISSION BRIEFING", 44, color=GOLD),
            label("Objective", rect((0.5, 1), (0, -120), (640, 60)), "Complete in less then: 00:00 sec", 30),
            label("Stars", rect((0.5, 1), (0, -200), (640, 110)),
                  "Stars: finish the mission, land a head shot, beat the time.", 26),
            label("Cost", rect((0.5, 0), (0, 30), (640, 50)), "Starting costs 3 energy", 28, color=GOLD),
        ]),
        button("Start", rect((1, 0.5), (-60, 40), (380, 140), pivot=(1, 0.5)), on("CheckEnergy"), "START",
               label_size=56),
        button("Store", rect((1, 0.5), (-60, -110), (380, 100), pivot=(1, 0.5)), on("GotoStore"), "STORE",
               label_size=40),
        *offer_panels(on, videos=False),
        offer_panel("KeepGoing", "Keep going!", "Every mission brings you closer to the best rifles.", [],
                    on("BackInapp")),
        obj("Loading", [fill(), image("white", DARK)], [label("Text", fill(), "LOADING...", 48)], active=False),
    ])
    # The start animation plays once the energy is paid, then its end loads the level.
    controller = {
        "parameters": [{"name": "start", "type": "trigger"}],
        "layers": [{"default": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Start", "length": 0.6, "events": [{"time": 1, "method": "Play"}]},
            {"name": "Started", "length": 1, "loop": True},
        ], "transitions": [
            {"from": "Idle", "to": "Start", "conditions": [{"param": "start", "op": "true"}]},
            {"from": "Start", "to": "Started", "exitTime": 1},
        ]}],
    }
    fields = {
        **offer_fields(),
        "keepGoingPanel": "/Canvas/KeepGoing",
        **balance_fields("cashText", "goldText", "energyText"),
        "crntTime": "/Canvas/Brief/Objective",
        "LoadingPanel": "/Canvas/Loading",
    }
    return scene("Briefing", 3, [
        obj("Briefing", [{"type": "missionStatus", "fields": fields},
                         {"type": "Animator", "fields": {"controller": controller}}]),
        ui_sound(), ui])


# ---- lottery ("Lottery") ----

# In the order of the wheel's children, clockwise from the pointer.
PRIZES = ["prize_cash_1500", "prize_gold_15", "prize_energy_5", "prize_cash_1000",
          "prize_gold_25", "prize_cash_2000", "prize_energy_10", "prize_gold_50"]


def wheel_segment(k, sprite):
    # Segment k (1..8) sits under the pointer while the wheel's angle is in
    # [45 (k - 1), 45 k): its middle is 45 k - 22.5 degrees clockwise from the top.
    angle = math.radians(45 * k - 22.5)
    pos = [round(190 * math.sin(angle), 1), round(190 * math.cos(angle), 1)]
    controller = {
        "parameters": [{"name": "prize", "type": "trigger"}],
        "layers": [{"default": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Win", "length": 1, "events": [{"time": 0, "method": "play"}],
             "tracks": {"rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 0, 12]},
                                     {"time": 0.75, "value": [0, 0, -12]}, {"time": 1, "value": [0, 0, 0]}]}},
        ], "transitions": [
            {"from": "Any", "to": "Win", "conditions": [{"param": "prize", "op": "true"}]},
            {"from": "Win", "to": "Idle", "exitTime": 1},
        ]}],
    }
    return obj("Segment{}".format(k), [
        rect((0.5, 0.5), pos, (110, 110)),
        {"type": "Animator", "fields": {"controller": controller}},
        {"type": "AudioSource", "fields": {"clip": "prize", "playOnAwake": False}},
    ], [picture("Prize", fill(), sprite, preserveAspect=True)])


def lottery():
    on = handlers("/Canvas/Lottery", "lottery")
    # The lottery object's first child is the wheel that turns; the pointer stays put.
    wheel = obj("Lottery", [rect((0, 0.5), (80, -40), (540, 540), pivot=(0, 0.5))], [
        obj("Wheel", [fill(), image("wheel")], [wheel_segment(k + 1, s) for k, s in enumerate(PRIZES)]),
        picture("Pointer", rect((0.5, 1), (0, 20), (80, 100)), "wheel_pointer", preserveAspect=True),
    ])
    ui = canvas([
        background(),
        top_bar(on, on("back")),
        energy_wait_panel(),
        wheel,
        label("Title", rect((1, 0.5), (-60, 190), (460, 70), pivot=(1, 0.5)), "LUCKY WHEEL", 48, color=GOLD),
        button("Spin", rect((1, 0.5), (-60, 50), (460, 140), pivot=(1, 0.5)), on("Lottery"), "FREE SPIN",
               label_size=52),
        button("BuySpin", rect((1, 0.5), (-60, -100), (460, 110), pivot=(1, 0.5)), on("BuySpin", SPIN_PRICE_GOLD),
               "SPIN FOR {} GOLD".format(SPIN_PRICE_GOLD), label_size=36),
        obj("Cooldown", [rect((1, 0.5), (-60, -210), (460, 80), pivot=(1, 0.5))], [
            label("Caption", rect((0.5, 1), (0, 0), (460, 32)), "Next free spin in", 24),
            obj("Bar", [rect((0.5, 0), (0, 0), (460, 40)), image("bar_back")], [
                picture("Fill", fill(), "bar_fill", fillMethod="horizontal", fillAmount=0),
                label("Clock", fill(), "10:00", 26),
            ]),
        ], active=False),
        *offer_panels(on, videos=True),
        obj("RewardPanel", [fill(), image("white", DIM)], [
            obj("Window", [rect((0.5, 0.5), (0, 0), (520, 420)), image("panel_offer")], [
                label("Title", rect((0.5, 1), (0, -24), (460, 60)), "YOU WON!", 48, color=GOLD),
                picture("Prize", rect((0.5, 0.5), (0, 20), (180, 180)), PRIZES[0]),
                label("Amount", rect((0.5, 0), (0, 120), (460, 60)), "", 44),
                button("Collect", rect((0.5, 0), (0, 24), (300, 88)), on("close"), "COLLECT"),
            ])], active=False),
    ])
    fields = {
        "speed": 0,
        "Currentspeed": 0,
        **balance_fields("CashText", "GoldText", "EnergyText"),
        "SpinButton": "/Canvas/Spin",
        "BuySpinButton": "/Canvas/BuySpin",
        "rewardSlider": "/Canvas/Cooldown/Bar/Fill",
        "rewardTimeText": "/Canvas/Cooldown/Bar/Clock",
        "rewardGameObject": "/Canvas/Cooldown",
        "rewardPanel": "/Canvas/RewardPanel",
        "GiveRewardImage": "/Canvas/RewardPanel/Window/Prize",
        "GiveRewardText": "/Canvas/RewardPanel/Window/Amount",
        **offer_fields(),
    }
    wheel["components"].append({"type": "lottery", "fields": fields})
    return scene("Lottery", None, [ui_sound(), ui])


def write(data):
    path = SCENES / (data["scene"] + ".json")
    # Compact: the game reads these files on every load, people read the generator.
    path.write_text(json.dumps(data, ensure_ascii=False, separators=(",", ":")) + "\n")
    print("wrote", path)


if __name__ == "__main__":
    for build in (main_menu, briefing, lottery):
        write(build())
