/*
 * Fills the game's default sound table: each entry goes through one helper, and the list is
 * returned by value with no playback source made yet.
 */
#include "audio/Sound.h"

namespace Spatium {
namespace {

// The file name is derived from the entry name, so "win" gives win.wav. Pitch keeps its default of
// 1 and Source stays null.
Sound Entry(const char* name, float volume, bool loop, MixerGroup group) {
    Sound s;
    s.Name = name;
    s.Clip = std::string(name) + ".wav";
    s.Volume = volume;
    s.Loop = loop;
    s.MixerGroup = group;
    return s;
}

}  // namespace

std::vector<Sound> DefaultSoundTable() {
    using namespace SoundNames;
    std::vector<Sound> table;
    table.push_back(Entry(MainMenuMusic, 0.6f, true, MixerGroup::Music));
    table.push_back(Entry(Win, 0.75f, false, MixerGroup::SFX));
    table.push_back(Entry(Lose, 0.75f, false, MixerGroup::SFX));
    table.push_back(Entry(Woosh, 0.75f, false, MixerGroup::SFX));
    table.push_back(Entry(DrumFill1, 0.75f, false, MixerGroup::SFX));
    table.push_back(Entry(DrumFill2, 0.75f, false, MixerGroup::SFX));
    table.push_back(Entry(DepthCrossing, 0.75f, false, MixerGroup::None));
    table.push_back(Entry(Confetti, 0.75f, false, MixerGroup::SFX));
    return table;
}

}  // namespace Spatium
