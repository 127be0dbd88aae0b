#!/usr/bin/env python3
"""Writes the weapon store scene (assets/scenes/Shop.json, loaded by name).

Tabs under the balances: assault rifles, sniper rifles, packages. Each weapon
tab is a carousel of cards (swipe or the edge arrows); the ratings of the
card in the middle run along the bottom. Prices come from the store's own
catalogue, shown here on the cards.
Run from anywhere: python3 tools/scenegen/shop.py
"""
import sys

sys.dont_write_bytecode = True  # the generators import each other; keep caches out of the tree

from menus import (DIM, GOLD, background, balance_fields, button, call, canvas, energy_wait_panel, fill, handlers,
                   image, label, obj, offer_fields, offer_panels, picture, rect, scene, top_bar, ui_sound, write)
from start import menu_music

# (price, currency) by weapon number; weapon 0 of each kind is owned from the start.
RIFLE_PRICES = [None, (4500, "cash"), (380, "gold"), (10500, "cash"), (18000, "cash"), (25000, "cash"), (750, "gold")]
SNIPER_PRICES = [None, (7500, "cash"), (15500, "cash"), (450, "gold"), (30000, "cash"), (1500, "gold")]
PACKAGES = [("Rifles", "ALL ASSAULT RIFLES", "weapon_rifle_6", 2000, "BuyAllRifles"),
            ("Snipers", "ALL SNIPER RIFLES", "weapon_sniper_5", 2500, "BuyAllSniper")]
RATINGS = ["DAMAGE", "RANGE", "ACCURACY", "FIRE RATE"]

CARD_W, CARD_H, CARD_MARGIN = 240, 290, 20
SLOT = CARD_W + 2 * CARD_MARGIN
CAROUSEL_Y = 15

on = handlers("/Shop", "Store")


def price_text(amount):
    return "{:,}".format(amount).replace(",", " ")


def weapon_card(kind, number, price, buy_method, equip_method):
    # Children by index, as the store expects: 0 the buy control, 1 the owned control (its child 0 the label).
    if price is None:
        buy = label("Buy", rect((0.5, 0), (0, 14), (200, 64)), "FREE", 30)
    else:
        amount, currency = price
        buy = button("Buy", rect((0.5, 0), (0, 14), (200, 64)), on(buy_method, "_{}".format(number)), children=[
            picture("Icon", rect((0, 0.5), (10, 0), (40, 40)), "icon_" + currency, preserveAspect=True),
            label("Price", rect(stretch=((0, 0), (1, 1)), size=(-60, 0)), price_text(amount), 30),
        ])
    owned = button("Owned", rect((0.5, 0), (0, 14), (200, 64)), on(equip_method, "_{}".format(number)), "Equip",
                   label_size=30, active=False)
    caption = "{} {}".format("ASSAULT RIFLE" if kind == "rifle" else "SNIPER RIFLE", number + 1)
    return obj("{}{}".format(kind.capitalize(), number), [rect((0, 0.5), (0, 0), (CARD_W, CARD_H), pivot=(0.5, 0.5)),
                                                         image("panel")], [
        buy,
        owned,
        picture("Picture", rect((0.5, 0.5), (0, 20), (220, 120)), "weapon_{}_{}".format(kind, number),
                preserveAspect=True),
        label("Name", rect((0.5, 1), (0, -12), (230, 40), pivot=(0.5, 1)), caption, 24, color=GOLD),
    ])


def carousel_page(name, kind, prices, buy_method, equip_method, active):
    page_path = "/Canvas/" + name
    strip_path = page_path + "/Carousel/Strip"
    cards = [weapon_card(kind, n, p, buy_method, equip_method) for n, p in enumerate(prices)]
    # The strip is both what moves and what the finger drags: its scroll bar turns a swipe into a scroll
    # position (right to left, so a swipe to the left brings the next card), and SliderMenu moves the strip.
    strip = obj("Strip", [
        rect((0.5, 0.5), (-1.5 * SLOT, 0), (SLOT * (len(cards) + 2), CARD_H), pivot=(0, 0.5)),
        image("white", [1, 1, 1, 0]),
        {"type": "Scrollbar", "fields": {"direction": "rightToLeft", "value": 0}},
        {"type": "EventTrigger", "fields": {"drag": [call(page_path + "/Carousel", "SliderMenu", "ContentDrag")]}},
    ], cards)
    slider = {"type": "SliderMenu", "fields": {
        "LevelThumbnails": [strip_path + "/" + c["name"] for c in cards],
        "ScrollContent": strip_path, "HorizontalScrollBar": strip_path, "Enable_Show_ScrollBar": True,
        "Element_Width": CARD_W, "Element_Height": CARD_H, "Element_Margin": CARD_MARGIN, "Element_Scale": 1.15,
        "Transition_In": 0.2, "Transition_Out": 0.2, "DesktopPlatform": False,
    }}
    # The mask keeps the cards inside three slots; it is tall enough for the centred card to grow.
    view_h = int(CARD_H * 1.2)
    carousel = obj("Carousel", [rect((0.5, 0.5), (0, CAROUSEL_Y), (3 * SLOT, view_h)), slider, {"type": "Mask"}], [strip])
    slide = lambda method: call(page_path + "/Carousel", "SliderMenu", method)
    return obj(name, [fill()], [
        carousel,
        button("PreviousSlide", rect((0, 0.5), (20, CAROUSEL_Y), (88, 88)), slide("PreviousButton"),
               sprite="arrow_left"),
        button("NextSlide", rect((1, 0.5), (-20, CAROUSEL_Y), (88, 88)), slide("NextButton"), sprite="arrow_right"),
    ], active=active)


def tabs():
    tab = lambda name, x, caption, panel, interactable=True: button(
        name, rect((0.5, 1), (x, -108), (280, 60), pivot=(0.5, 1)), on("ChangePanel", panel), caption,
        label_size=28, interactable=interactable)
    # The rifle tab shows first, so it starts pressed (see SelectedButton).
    return obj("Tabs", [fill()], [
        tab("Rifles", -300, "ASSAULT RIFLES", "rifles", interactable=False),
        tab("Snipers", 0, "SNIPER RIFLES", "snipers"),
        tab("Packages", 300, "PACKAGES", "elitePackage"),
    ])


def ratings():
    def slot(i, caption):
        # Four slots of 280 with gaps of 24 leave a margin of 24 inside the panel's rim.
        return obj("Rating{}".format(i), [rect((0.5, 0.5), (-456 + 304 * i, 0), (280, 110))], [
            label("Caption", rect((0, 1), (0, 0), (280, 40)), caption, 24, align="middleLeft"),
            obj("Bar", [rect((0, 0), (0, 20), (190, 28)), image("bar_back")], [
                picture("Fill", fill(), "bar_fill", fillMethod="horizontal", fillAmount=0)]),
            label("Value", rect((1, 0), (0, 14), (80, 40)), "0/10", 26, align="middleRight"),
        ])
    return obj("Power", [rect((0.5, 0), (0, 20), (1240, 150)), image("panel")],
               [slot(i, c) for i, c in enumerate(RATINGS)])


def packages_page():
    def package(i, key, title, sprite, price, method):
        x = -220 + 440 * i
        return obj(key, [rect((0.5, 0.5), (x, -20), (400, 300)), image("panel")], [
            label("Title", rect((0.5, 1), (0, -12), (380, 44), pivot=(0.5, 1)), title, 28, color=GOLD),
            picture("Picture", rect((0.5, 0.5), (0, 20), (340, 130)), sprite, preserveAspect=True),
            button("Buy", rect((0.5, 0), (0, 16), (260, 72)), on(method), children=[
                picture("Icon", rect((0, 0.5), (12, 0), (44, 44)), "icon_gold", preserveAspect=True),
                label("Price", rect(stretch=((0, 0), (1, 1)), size=(-70, 0)), price_text(price), 34),
            ]),
            obj("Owned", [rect((0.5, 0), (0, 16), (260, 72))], [
                picture("Check", rect((0, 0.5), (12, 0), (48, 48)), "check", preserveAspect=True),
                label("Label", rect(stretch=((0, 0), (1, 1)), size=(-70, 0)), "OWNED", 34),
            ], active=False),
        ])
    window = obj("Window", [rect((0.5, 0.5), (0, -20), (960, 470)), image("panel_offer")], [
        label("Title", rect((0.5, 1), (0, -20), (800, 56), pivot=(0.5, 1)), "ELITE PACKAGES", 42, color=GOLD),
        button("Close", rect((1, 1), (-12, -12), (64, 64)), on("BackInapp"), sprite="close"),
        *[package(i, *p) for i, p in enumerate(PACKAGES)],
    ])
    return obj("ElitePackage", [fill(), image("white", DIM)], [window], active=False)


def not_enough_notice():
    # Child 1 is the detail part that "notEnoughCoins" opens and "close" shuts.
    shop = lambda name: on("Shop", name)
    controller = {
        "parameters": [{"name": "notEnough", "type": "trigger"}],
        "layers": [{"default": "Idle", "states": [
            {"name": "Idle", "length": 1, "loop": True},
            {"name": "Shake", "length": 0.5,
             "tracks": {"rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.15, "value": [0, 0, 6]},
                                     {"time": 0.35, "value": [0, 0, -6]}, {"time": 0.5, "value": [0, 0, 0]}]}},
        ], "transitions": [
            {"from": "Any", "to": "Shake", "conditions": [{"param": "notEnough", "op": "true"}]},
            {"from": "Shake", "to": "Idle", "exitTime": 1},
        ]}],
    }
    window = obj("Window", [rect((0.5, 0.5), (0, 40), (600, 300)), image("panel_offer")], [
        label("Title", rect((0.5, 1), (0, -24), (540, 60), pivot=(0.5, 1)), "NOT ENOUGH COINS", 40, color=GOLD),
        button("Why", rect((0.5, 0), (-140, 30), (240, 80)), shop("notEnoughCoins"), "HOW TO EARN", label_size=28),
        button("Close", rect((0.5, 0), (140, 30), (240, 80)), shop("close"), "OK", label_size=34),
    ])
    detail = obj("Detail", [rect((0.5, 0.5), (0, -190), (600, 110)), image("panel")], [
        label("Text", fill(), "Win missions for cash and gold: every star pays.", 26)], active=False)
    return obj("NotEnough", [fill(), image("white", DIM), {"type": "Animator", "fields": {"controller": controller}}],
               [window, detail], active=False)


def card_paths(page, kind, count):
    return ["/Canvas/{}/Carousel/Strip/{}{}".format(page, kind, n) for n in range(count)]


def shop():
    ui = canvas([
        background(),
        top_bar(on, on("back")),
        energy_wait_panel(),
        tabs(),
        carousel_page("RiflesPanel", "rifle", RIFLE_PRICES, "RifleBuy", "RiflesEquip", active=True),
        carousel_page("SnipersPanel", "sniper", SNIPER_PRICES, "SniperBuy", "SniperEquip", active=False),
        # Marks the card in the middle as owned; it sits on that card's top-right corner.
        picture("Owned", rect((0.5, 0.5), (CARD_W // 2 + 8, CAROUSEL_Y + CARD_H // 2 + 8), (60, 60)), "check",
                raycastTarget=False),
        ratings(),
        packages_page(),
        *offer_panels(on, videos=False),
        not_enough_notice(),
    ])
    rating = "/Canvas/Power/Rating{}/"
    fields = {
        "SniperPanel": "/Canvas/SnipersPanel",
        "RiflesPanel": "/Canvas/RiflesPanel",
        "NotEnoughCoinsPanel": "/Canvas/NotEnough",
        "SnipersObjs": card_paths("SnipersPanel", "Sniper", len(SNIPER_PRICES)),
        "RiflesObjs": card_paths("RiflesPanel", "Rifle", len(RIFLE_PRICES)),
        "rifleElementsToEnable": ["/Canvas/RiflesPanel"],
        "SniperElementsToEnable": ["/Canvas/SnipersPanel"],
        "SelectedButton": "/Canvas/Tabs/Rifles",
        "CurrentPanelname": "rifles",
        "PowerText": [rating.format(i) + "Value" for i in range(len(RATINGS))],
        "PowerImage": [rating.format(i) + "Bar/Fill" for i in range(len(RATINGS))],
        **balance_fields("cashText", "GoldText", "energyText"),
        **offer_fields(),
        "OwnedImage": "/Canvas/Owned",
        "elitePackagePanel": "/Canvas/ElitePackage",
        "goldButtonForEllitePackage": ["/Canvas/ElitePackage/Window/{}/Buy".format(p[0]) for p in PACKAGES],
        "OwnedgoldButtonForEllitePackage": ["/Canvas/ElitePackage/Window/{}/Owned".format(p[0]) for p in PACKAGES],
    }
    return scene("Shop", None, [obj("Shop", [{"type": "Store", "fields": fields}]), menu_music(), ui_sound(), ui])


if __name__ == "__main__":
    write(shop())
