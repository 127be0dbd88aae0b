/*
 * Builds the fixed lists of sprite and sound names and answers whether a name is in them. Each
 * list is made on its first request and then kept for the rest of the run, so callers can hold on
 * to the returned references. The plain sound names are derived from the sound catalogue, so a
 * sound needs adding in one place only.
 */
#include "platform/asset_catalogue.h"

#include <algorithm>

namespace hp {
namespace {

// These counts size the sprites and the shots alike: 7 rifles give weapon_rifle_0 to
// weapon_rifle_6 and shot_rifle_0 to shot_rifle_6. Raising one adds a name to both lists.
constexpr int rifleCount = 7;
constexpr int sniperCount = 6;

void addNumbered(std::vector<std::string>& names, const std::string& prefix, int count) {
    for (int i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
}

// The numbered weapons fill the first 7 + 6 = 13 places, so prize_cash_1500 stands at index 13.
std::vector<std::string> makeSpriteNames() {
    std::vector<std::string> names;
    addNumbered(names, "weapon_rifle_", rifleCount);
    addNumbered(names, "weapon_sniper_", sniperCount);
    // Prizes in the order of the wheel's segments, clockwise from the pointer.
    for (const char* name :
         {"prize_cash_1500", "prize_gold_15", "prize_energy_5", "prize_cash_1000", "prize_gold_25",
          "prize_cash_2000", "prize_energy_10", "prize_gold_50", "wheel", "wheel_pointer",
          "star_empty", "star_full", "lock", "sound_on", "sound_off", "icon_cash", "icon_gold",
          "icon_energy", "badge", "check", "close", "panel", "panel_offer", "button",
          "button_round", "button_back", "bar_back", "bar_fill", "slider_track", "slider_knob",
          "health_bar_back", "health_bar_fill", "crosshair_stroke", "crosshair_dot",
          "scope_overlay", "hit_marker", "blood_overlay", "shield", "fire_button",
          "aim_button", "pause_button", "reload_button", "switch_weapon", "zoom", "arrow_left",
          "arrow_right", "bullet_icon", "headshot_banner", "bodyshot_banner", "logo",
          "menu_background", "sky_day", "sky_dusk", "sky_night", "white"}) {
        names.emplace_back(name);
    }
    return names;
}

// Whether a sound loops is settled here by the group it is listed in: the shots and the first list
// are one-shots, the last list loops.
std::vector<SoundEntry> makeSoundCatalogue() {
    std::vector<SoundEntry> sounds;
    for (int i = 0; i < rifleCount; ++i) sounds.push_back({"shot_rifle_" + std::to_string(i), SoundUse::oneShot});
    for (int i = 0; i < sniperCount; ++i) sounds.push_back({"shot_sniper_" + std::to_string(i), SoundUse::oneShot});
    for (const char* name : {"shot_minigun", "reload", "explosion", "grenade", "hit_body", "hit_head",
                             "ricochet", "click", "coin", "spin_tick", "prize", "shield"}) {
        sounds.push_back({name, SoundUse::oneShot});
    }
    for (const char* name : {"drone", "vehicle_engine", "menu_music"}) sounds.push_back({name, SoundUse::loop});
    return sounds;
}

// A linear search for an exact match, case included; an empty name is not found, since no entry is
// empty.
bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

const std::vector<std::string>& spriteNames() {
    static const std::vector<std::string> names = makeSpriteNames();
    return names;
}

const std::vector<SoundEntry>& soundCatalogue() {
    static const std::vector<SoundEntry> sounds = makeSoundCatalogue();
    return sounds;
}

const std::vector<std::string>& soundNames() {
    // Keeps the order of the catalogue, so an index means the same sound in both lists.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (const SoundEntry& entry : soundCatalogue()) result.push_back(entry.name);
        return result;
    }();
    return names;
}

bool isSpriteName(std::string_view name) { return contains(spriteNames(), name); }

bool isSoundName(std::string_view name) { return contains(soundNames(), name); }

}  // namespace hp
