#pragma once
#include "behaviour/hkbGenerator.h"

class hkbModifier;

// A generator whose output is its child generator's, changed by its modifier (when enabled). It
// activates, updates and hands events to its modifier; the graph runs the child generator.
class hkbModifierGenerator : public hkbGenerator
{
public:
    // Takes a reference to each.
    hkbModifierGenerator(hkbGenerator* generator, hkbModifier* modifier);
    ~hkbModifierGenerator() override;

    hkbGenerator* getGenerator() const { return m_generator; }
    hkbModifier* getModifier() const { return m_modifier; }

    hkbModifierGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void deactivate(hkbContext const& context) override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;
    void updateSync(hkbContext const& context) override;
    bool isValid(char const*& errorString) const override;

private:
    // Null when valid; otherwise the reason.
    char const* findInvalidity() const;
    hkbGenerator* m_generator;
    hkbModifier* m_modifier;
};
