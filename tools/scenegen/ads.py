#!/usr/bin/env python3
"""The advertising objects the scenes carry, and the outcomes of the simulated SDKs.

ad_objects(): AdManager and the two Audience Network managers, persistent
singletons; a scene that carries them too keeps working when loaded on its
own, and its copies give way to the first ones otherwise.
ads_section(): the scene section the simulated ad SDKs read.
back_key_exit(): the back key's exit advertisement, for the main menu.
Plain data only: the scene generators import this module.
"""

# Identifiers are test values: the simulated SDKs serve them, no real network does.
RELEASE_DATE = {"Day": 1, "Month": 1, "Year": 2020}


def component(type_name, fields=None):
    return {"type": type_name, "fields": fields or {}}


def holder(name, components):
    return {"name": name, "active": True, "components": components, "children": []}


def sequence(rotation, fail_over, skip_first):
    return {"adSequence": rotation, "failOver": fail_over, "skipFirst": skip_first}


def ad_manager():
    sequences = [
        sequence(["ADMOBINTERSTITIAL", "CHARTBOOST"], "ORVANEADS", True),    # 0 lottery, level start
        sequence(["ADMOBINTERSTITIAL", "EMPTY"], "EMPTY", True),             # 1 pause
        sequence(["CHARTBOOST", "ADMOBINTERSTITIAL"], "ORVANEADS", False),   # 2 failure
        sequence(["ADMOBINTERSTITIAL", "ORVANEADS"], "CHARTBOOST", False),   # 3 completion
        sequence(["ORVANEADSREWARDEDVIDEO"], "CHARTBOOSTREWARDEDVIDEO", False),  # 4 rewarded video
    ]
    return holder("AdManager", [component("AdManager", {
        **RELEASE_DATE,
        "adSequences": sequences,
        "admobBanner": True,
        "admobBannerSize": "SmartBanner",
        "admobBannerPosition": "bottom",
        "aSAdmobBannerID": "test-admob-banner",
        "aSAdmobInterstitialID": "test-admob-interstitial",
        "aSChartboostID": "test-chartboost-app",
        "aSChartboostSignature": "test-chartboost-signature",
        "aSOrvaneAdsID": "test-video-game",
    })])


def fb_manager():
    return holder("FBManager", [component("FBManager", {
        "BannerID": "test-audience-banner",
        "InitID": "test-audience-interstitial",
        "NativeID": "test-audience-native",
        "NativeBannerID": "test-audience-native-banner",
        "isRewardedUsed": True,
        "RewardedID": "test-audience-rewarded",
        **RELEASE_DATE,
    })])


def facebook_ads():
    return holder("FacebookADS", [component("FacebookADS", {
        "FacebookBannerId": "test-audience-banner",
        "FacebookInterstitialId": "test-audience-interstitial",
        "FacebookBannerShow": False,
        "_FacebookBannerPosition": "top",
    })])


def ad_objects():
    return [ad_manager(), fb_manager(), facebook_ads()]


def ads_section():
    """Loads answer after a short while, as on a phone; every kind fills."""
    return {
        "admob": {"banner": {"delay": 0.5}, "interstitial": {"delay": 1.0}},
        "chartboost": {"interstitial": {"delay": 2.0}, "rewarded": {"delay": 2.0}},
        "audience": {"banner": {"delay": 0.5}, "interstitial": {"delay": 0.5}, "rewarded": {"delay": 0.5}},
        "video": {"interstitial": {"ready": True}, "rewarded": {"ready": True}},
        "startapp": {"interstitial": {"delay": 1.0}},
    }


def back_key_exit():
    """On the main menu the back key leaves the game through the exit ad; the
    SDK calls back the object by this name."""
    return holder("BackKeyExit", [component("StartAppBackPlugin")])
