#pragma once
#include "behaviour/hkbGenerator.h"

#include <vector>

// Blends the poses of its children by weight. Parametric: the children's weights are their places
// on a line, ascending, and the blend parameter picks the two neighbours around it. Synced: the
// children run through their cycles at one shared rate, so their phases stay aligned. The weights
// are taken at activation and each update; the graph runs the children of positive weight. A graph
// variable bound to the blend parameter moves the blend as the variable changes.
class hkbBlenderGenerator : public hkbGenerator
{
public:
    static constexpr int FLAG_SYNC = 1;
    static constexpr int FLAG_PARAMETRIC_BLEND = 8;

    struct Child
    {
        hkbGenerator* m_generator = nullptr;
        hkReal m_weight = 1.0f;
    };

    hkbBlenderGenerator() = default;
    ~hkbBlenderGenerator() override;

    // Takes a reference to the generator.
    void addChild(hkbGenerator* generator, hkReal weight);
    int getNumBlenderChildren() const { return static_cast<int>(m_children.size()); }
    Child const& getChild(int index) const { return m_children[static_cast<std::size_t>(index)]; }

    hkInt32 m_flags = 0;
    hkReal m_blendParameter = 0.0f;
    // The parameter's range when it wraps around (a direction); min == max: no wrap.
    hkReal m_minCyclicBlendParameter = 0.0f;
    hkReal m_maxCyclicBlendParameter = 0.0f;

    // Each child's share of the blend now (they sum to one when any is positive).
    void computeEffectiveWeights(std::vector<hkReal>& out) const;

    hkbBlenderGenerator* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    void getChildren(int flags, ChildrenInfo& info) const override;
    void generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                  hkbGeneratorOutput& output, hkReal timeOffset) const override;
    void updateSync(hkbContext const& context) override;
    bool isValid(char const*& errorString) const override;

private:
    // Null when valid; otherwise the reason.
    char const* findInvalidity() const;
    hkReal wrappedParameter() const;
    void computeParametricWeights(std::vector<hkReal>& out) const;

    std::vector<Child> m_children;
    // The weights of the last update, kept so a frame needs no new list.
    std::vector<hkReal> m_weights;
};
