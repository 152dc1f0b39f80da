#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/platform/IALButton.h"

#include <span>
#include <utility>
#include <vector>

class IIALInputState;

// Commands bound to trigger buttons (any one issues the command) and to chords (buttons that must
// all be down together), tested against a player's input state: held for some time, pressed since
// the last frame, released since the last frame.
class ZKInputCommandInterpreter
{
public:
    static constexpr eAllocBucket kAllocBucketMaps = static_cast<eAllocBucket>(64);
    static constexpr eAllocBucket kAllocBucketScratch = static_cast<eAllocBucket>(57);

    template <class T> using MapList = std::vector<T, ZKAllocator<T, kAllocBucketMaps>>;
    using ButtonList = MapList<IALButton>;

    void addCommandTrigger(int command, IALButton button);
    void addChordTrigger(int command, std::span<IALButton const> chord);

    // A trigger, or a whole chord, down for at least minHeldTime seconds.
    bool inputStateContainsCommandTrigger(int command, IIALInputState const& state, float minHeldTime) const;
    // A trigger went down since the last frame, or a chord became complete by a press.
    bool inputStateContainsPressedTrigger(int command, IIALInputState const& state);
    // A trigger (or chord) went up since the last frame after being held less than maxHeldTime.
    bool inputStateContainsReleasedTrigger(int command, IIALInputState const& state, float maxHeldTime);

private:
    template <class T> using Entry = std::pair<int, T>;
    template <class T> using Map = MapList<Entry<T>>;

    template <class T> static T const* find(Map<T> const& map, int command);
    template <class T> static T& findOrAdd(Map<T>& map, int command);

    bool isButtonCommand(ButtonList const& triggers, IIALInputState const& state, float minHeldTime) const;
    bool isButtonChordCommand(MapList<ButtonList> const& chords, IIALInputState const& state,
                              float minHeldTime) const;
    void doButtonsAndTriggersMatch(std::span<IALButton const> recent, ButtonList const& triggers);
    bool doButtonsAndChordsMatch(std::span<IALButton const> recent, MapList<ButtonList> const& chords,
                                 IIALInputState const& state);
    bool inputStateContainsReleasedChord(int command, IIALInputState const& state, float maxHeldTime);
    bool anyMatchedHeldLessThan(IIALInputState const& state, float maxHeldTime) const;

    Map<ButtonList> mTriggers;
    Map<MapList<ButtonList>> mChords;
    std::vector<IALButton, ZKAllocator<IALButton, kAllocBucketScratch>> mMatched;
};
