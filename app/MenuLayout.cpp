#include "app/MenuLayout.h"

namespace app {
namespace {

struct Slot {
    int left, top;
};

// The last three slots form a row above the first, beside the logo: placed one pixel above
// the first row they would cover its entries.
constexpr Slot kSlots[] = {{81, 70},  {231, 70}, {382, 70}, {530, 70}, {81, 99}, {231, 99},
                           {382, 99}, {530, 99}, {231, 41}, {382, 41}, {530, 41}};

// Menu order differs from page numbers.
constexpr Page kMenuOrder[] = {
    Page::SoundEffect, Page::SpeakerConfig, Page::Hrtf,         Page::General,   Page::Spdif,
    Page::Power,       Page::JackSense,     Page::Uaj,          Page::MicEffect, Page::AudioWizard,
    Page::PcmVolume,   Page::LightBand,     Page::FrontSpeaker, Page::Advance};

constexpr MenuPlacement kKxGrid[] = {{Page::SoundEffect, 80, 50},
                                     {Page::SpeakerConfig, 270, 50},
                                     {Page::Spdif, 80, 90},
                                     {Page::AudioWizard, 270, 90}};

// A single row of entries sits lower, centred in the menu band.
constexpr int kOneRowDrop = 15;

} // namespace

std::vector<MenuPlacement> LayoutMenu(const PageFlags& flags, bool kxBoard) {
    std::vector<MenuPlacement> out;
    if (kxBoard)
        return out;
    int count = 0;
    for (Page p : kMenuOrder)
        count += flags[p] ? 1 : 0;
    std::size_t slot = 0;
    for (Page p : kMenuOrder) {
        if (!flags[p])
            continue;
        if (slot >= std::size(kSlots))
            break; // more pages than slots: the rest have no place
        Slot s = kSlots[slot];
        if (count <= 4 && slot < 4)
            s.top += kOneRowDrop;
        out.push_back({p, s.left, s.top});
        ++slot;
    }
    return out;
}

std::vector<MenuPlacement> LayoutKxMenuGrid(const PageFlags& flags) {
    std::vector<MenuPlacement> out;
    for (const MenuPlacement& p : kKxGrid)
        if (flags[p.page])
            out.push_back(p);
    return out;
}

} // namespace app
