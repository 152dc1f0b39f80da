/*
 * Stores the triggers and chords of each command in vectors sorted by command number, and answers
 * queries by looking the command up and testing its buttons against the input state. Held queries
 * read the current button state and change nothing. Pressed and released queries collect the
 * matching recent events in mMatched, a scratch list shared by the helpers and cleared at the
 * start of each query, so one interpreter must not run two such queries at once.
 */
#include "input/ZKInputCommandInterpreter.h"

#include "core/platform/IIALInputState.h"

#include <algorithm>

// Binary search, which is valid only because findOrAdd keeps the map sorted. Returns null for a
// command with no bindings; the pointer is good until the map next grows.
template <class T>
T const* ZKInputCommandInterpreter::find(Map<T> const& map, int command)
{
    auto const found = std::lower_bound(map.begin(), map.end(), command,
                                        [](Entry<T> const& entry, int key) { return entry.first < key; });
    return found != map.end() && found->first == command ? &found->second : nullptr;
}

// Inserts a missing command at its lower bound, which keeps the order find needs: adding 5 to
// commands 2 and 7 puts it between them. The returned reference must be used before another
// insertion into the same map.
template <class T>
T& ZKInputCommandInterpreter::findOrAdd(Map<T>& map, int command)
{
    auto found = std::lower_bound(map.begin(), map.end(), command,
                                  [](Entry<T> const& entry, int key) { return entry.first < key; });
    if (found == map.end() || found->first != command)
    {
        found = map.insert(found, Entry<T>(command, T()));
    }
    return found->second;
}

void ZKInputCommandInterpreter::addCommandTrigger(int command, IALButton button)
{
    findOrAdd(mTriggers, command).push_back(button);
}

// Copies the buttons, so the span need only last for the call. Repeated calls add alternative
// chords for the command.
void ZKInputCommandInterpreter::addChordTrigger(int command, std::span<IALButton const> chord)
{
    findOrAdd(mChords, command).emplace_back(chord.begin(), chord.end());
}

bool ZKInputCommandInterpreter::isButtonCommand(ButtonList const& triggers, IIALInputState const& state,
                                                float minHeldTime) const
{
    return std::any_of(triggers.begin(), triggers.end(), [&](IALButton button) {
        return state.getButtonState(button) && state.getButtonPressedTime(button) >= minHeldTime;
    });
}

bool ZKInputCommandInterpreter::isButtonChordCommand(MapList<ButtonList> const& chords,
                                                     IIALInputState const& state, float minHeldTime) const
{
    // One chord is enough, but each of its buttons must meet the time by itself, so the button
    // pressed last decides when the chord counts.
    return std::any_of(chords.begin(), chords.end(), [&](ButtonList const& chord) {
        return std::all_of(chord.begin(), chord.end(), [&](IALButton button) {
            return state.getButtonState(button) && state.getButtonPressedTime(button) >= minHeldTime;
        });
    });
}

bool ZKInputCommandInterpreter::inputStateContainsCommandTrigger(int command, IIALInputState const& state,
                                                                 float minHeldTime) const
{
    ButtonList const* const triggers = find(mTriggers, command);
    if (triggers != nullptr && isButtonCommand(*triggers, state, minHeldTime))
    {
        return true;
    }
    MapList<ButtonList> const* const chords = find(mChords, command);
    return chords != nullptr && isButtonChordCommand(*chords, state, minHeldTime);
}

// Appends to mMatched without clearing it, so the caller must do that first. A button with two
// recent events is added twice, which does no harm because callers ask only whether the list is
// empty or any entry fits.
void ZKInputCommandInterpreter::doButtonsAndTriggersMatch(std::span<IALButton const> recent,
                                                          ButtonList const& triggers)
{
    for (IALButton const trigger : triggers)
    {
        for (IALButton const event : recent)
        {
            if (event == trigger)
            {
                mMatched.push_back(trigger);
            }
        }
    }
}

// Finds the first chord whose buttons are each down or in recent, with at least one found in
// recent. For chord A+B with A held and B just pressed, A counts as down, B is found in recent,
// and the result is true. If both were already held, nothing is collected and the chord is passed
// over. A true result leaves mMatched filled; a false one leaves it empty.
bool ZKInputCommandInterpreter::doButtonsAndChordsMatch(std::span<IALButton const> recent,
                                                        MapList<ButtonList> const& chords,
                                                        IIALInputState const& state)
{
    for (ButtonList const& chord : chords)
    {
        bool complete = true;
        for (IALButton const button : chord)
        {
            bool counts = state.getButtonState(button);
            // A button that is down needs no event once one has been collected. A button that is
            // up must be looked for in recent, or it cannot count.
            if (!counts || mMatched.empty())
            {
                std::size_t const before = mMatched.size();
                for (IALButton const event : recent)
                {
                    if (event == button)
                    {
                        mMatched.push_back(button);
                    }
                }
                // Growth of the list shows that this button had an event, which lets it count
                // although it is no longer down.
                counts = counts || mMatched.size() != before;
            }
            if (!counts)
            {
                // Drops events collected for a chord that failed, so they cannot make the next
                // chord look freshly pressed or released.
                mMatched.clear();
                complete = false;
                break;
            }
        }
        if (complete && !mMatched.empty())
        {
            return true;
        }
    }
    return false;
}

// Triggers take precedence: chords are tried only when no single trigger has a recent press.
bool ZKInputCommandInterpreter::inputStateContainsPressedTrigger(int command, IIALInputState const& state)
{
    mMatched.clear();
    if (ButtonList const* const triggers = find(mTriggers, command))
    {
        doButtonsAndTriggersMatch(state.getRecentButtonDown(), *triggers);
        if (!mMatched.empty())
        {
            return true;
        }
    }
    mMatched.clear();
    MapList<ButtonList> const* const chords = find(mChords, command);
    return chords != nullptr && doButtonsAndChordsMatch(state.getRecentButtonDown(), *chords, state);
}

// False for an empty list. Strict limit: with maxHeldTime 0.3, times 0.5 and 0.2 give true because
// of the second. It is asked about released buttons, so it relies on the state still reporting how
// long they were held.
bool ZKInputCommandInterpreter::anyMatchedHeldLessThan(IIALInputState const& state, float maxHeldTime) const
{
    return std::any_of(mMatched.begin(), mMatched.end(),
                       [&](IALButton button) { return state.getButtonPressedTime(button) < maxHeldTime; });
}

// A trigger that was released but held too long does not end the query; the chords still get their
// chance.
bool ZKInputCommandInterpreter::inputStateContainsReleasedTrigger(int command, IIALInputState const& state,
                                                                  float maxHeldTime)
{
    mMatched.clear();
    if (ButtonList const* const triggers = find(mTriggers, command))
    {
        doButtonsAndTriggersMatch(state.getRecentButtonUp(), *triggers);
        if (anyMatchedHeldLessThan(state, maxHeldTime))
        {
            return true;
        }
    }
    return inputStateContainsReleasedChord(command, state, maxHeldTime);
}

bool ZKInputCommandInterpreter::inputStateContainsReleasedChord(int command, IIALInputState const& state,
                                                                float maxHeldTime)
{
    mMatched.clear();
    MapList<ButtonList> const* const chords = find(mChords, command);
    if (chords == nullptr)
    {
        return false;
    }
    // The result can be ignored, because without a match mMatched is empty and the time test below
    // is false.
    doButtonsAndChordsMatch(state.getRecentButtonUp(), *chords, state);
    return anyMatchedHeldLessThan(state, maxHeldTime);
}
