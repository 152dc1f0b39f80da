/*
 * Turns the children's weights into shares of one blend and folds sync info and poses together by
 * those shares. activate and update store the shares in m_weights, and getChildren, updateSync and
 * generate read them from there. getChildren with FLAG_ACTIVE_ONLY and generate must see the same
 * m_weights, because generate matches the packed child outputs to children by their positive
 * shares alone.
 */
#include "behaviour/hkbBlenderGenerator.h"

#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"
#include "behaviour/hkbSyncUtils.h"

#include <cmath>

hkbBlenderGenerator::~hkbBlenderGenerator()
{
    for (Child& child : m_children)
        child.m_generator->removeReference();
}

void hkbBlenderGenerator::addChild(hkbGenerator* generator, hkReal weight)
{
    generator->addReference();
    m_children.push_back({generator, weight});
}

hkbBlenderGenerator* hkbBlenderGenerator::clone(hkbNodeCloneMap& map) const
{
    // The shares in m_weights are not copied; the copy works out its own at activation. A child
    // for which the map returns null is left out.
    auto* copy = new hkbBlenderGenerator();
    copy->m_flags = m_flags;
    copy->m_blendParameter = m_blendParameter;
    copy->m_minCyclicBlendParameter = m_minCyclicBlendParameter;
    copy->m_maxCyclicBlendParameter = m_maxCyclicBlendParameter;
    copy->m_variableBindings = m_variableBindings;
    for (Child const& child : m_children)
        if (hkbGenerator* generator = map.getClone(child.m_generator))
            copy->addChild(generator, child.m_weight);
    return copy;
}

bool hkbBlenderGenerator::isValid(char const*& errorString) const
{
    errorString = findInvalidity();
    return errorString == nullptr;
}

char const* hkbBlenderGenerator::findInvalidity() const
{
    if (m_children.empty())
        return "blender generator has no children";
    // Equal neighbours pass; only a descending pair is rejected. Without the parametric flag the
    // order is free and the loop never runs.
    for (std::size_t i = 1; (m_flags & FLAG_PARAMETRIC_BLEND) && i < m_children.size(); ++i)
        if (m_children[i].m_weight < m_children[i - 1].m_weight)
            return "parametric blender's child weights are not ascending";
    return nullptr;
}

hkReal hkbBlenderGenerator::wrappedParameter() const
{
    hkReal const range = m_maxCyclicBlendParameter - m_minCyclicBlendParameter;
    if (!(range > 0.0f))
        return m_blendParameter;
    // fmod keeps the sign of its first operand, so a parameter below the minimum needs one range
    // added. With a range of -180 to 180, 190 gives offset 10 and wraps to -170, while -190 gives
    // -10, then 350, and wraps to 170.
    hkReal const offset = std::fmod(m_blendParameter - m_minCyclicBlendParameter, range);
    return m_minCyclicBlendParameter + (offset < 0.0f ? offset + range : offset);
}

void hkbBlenderGenerator::computeParametricWeights(std::vector<hkReal>& out) const
{
    // Expects at least one child and a list already sized and zeroed, as computeEffectiveWeights
    // leaves it, since only the one or two chosen entries are written.
    std::size_t const n = m_children.size();
    hkReal const p = wrappedParameter();
    if (p <= m_children.front().m_weight)
    {
        out.front() = 1.0f;
        return;
    }
    for (std::size_t i = 1; i < n; ++i)
    {
        hkReal const lo = m_children[i - 1].m_weight;
        hkReal const hi = m_children[i].m_weight;
        if (p > hi)
            continue;
        // Earlier children were passed because p lies above them, so p is above lo and at most hi.
        // With children at 0, 1 and 3 and p at 2, the pair 1 and 3 is chosen, t is 0.5 and each
        // gets half.
        hkReal const t = hi > lo ? (p - lo) / (hi - lo) : 1.0f;
        out[i - 1] = 1.0f - t;
        out[i] = t;
        return;
    }
    // Beyond the last child there is no neighbour to blend with, so the last one takes the whole
    // weight.
    out.back() = 1.0f;
}

void hkbBlenderGenerator::computeEffectiveWeights(std::vector<hkReal>& out) const
{
    out.assign(m_children.size(), 0.0f);
    if (m_children.empty())
        return;
    if (m_flags & FLAG_PARAMETRIC_BLEND)
    {
        computeParametricWeights(out);
        return;
    }
    // Negative weights count as zero: 1, 3 and -2 become 0.25, 0.75 and 0. When no weight is
    // positive the total stays zero and so does every share.
    hkReal total = 0.0f;
    for (Child const& child : m_children)
        total += child.m_weight > 0.0f ? child.m_weight : 0.0f;
    for (std::size_t i = 0; total > 0.0f && i < m_children.size(); ++i)
        out[i] = m_children[i].m_weight > 0.0f ? m_children[i].m_weight / total : 0.0f;
}

void hkbBlenderGenerator::activate(hkbContext const& context)
{
    static_cast<void>(context);
    computeEffectiveWeights(m_weights);
}

void hkbBlenderGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    static_cast<void>(timestep);
    static_cast<void>(queue);
    computeEffectiveWeights(m_weights);
}

void hkbBlenderGenerator::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    // Before the first activation, or after a child is added, the stored shares don't fit the
    // children and are computed here.
    if (m_weights.size() != m_children.size())
        computeEffectiveWeights(m_weights);
    // Folded child by child: each joins the blend so far by its share of the weight seen.
    m_syncInfo = hkbGeneratorSyncInfo();
    hkReal accumulated = 0.0f;
    for (std::size_t i = 0; i < m_children.size(); ++i)
    {
        hkbGeneratorSyncInfo const& info = m_children[i].m_generator->getSyncInfo();
        // A child without a frequency has no cycle to align, so it is skipped and its share is
        // kept out of the accumulated weight.
        if (!(m_weights[i] > 0.0f) || !(info.m_baseFrequency > 0.0f))
            continue;
        accumulated += m_weights[i];
        hkbSyncUtils::blendSyncInfos(m_syncInfo, info, m_weights[i] / accumulated, m_syncInfo);
    }
}

void hkbBlenderGenerator::getChildren(int flags, ChildrenInfo& info) const
{
    bool const activeOnly = (flags & FLAG_ACTIVE_ONLY) != 0;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        if (!activeOnly || (i < m_weights.size() && m_weights[i] > 0.0f))
            info.add(m_children[i].m_generator, (m_flags & FLAG_SYNC) != 0);
}

void hkbBlenderGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                   hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    output.clearTrackWeights();
    hkReal accumulated = 0.0f;
    int active = 0;
    for (std::size_t i = 0; i < m_children.size(); ++i)
    {
        if (i >= m_weights.size() || !(m_weights[i] > 0.0f))
            continue;
        // Dividing by the weight so far lets a chain of pairwise blends give the right shares. For
        // 0.5, 0.3 and 0.2 the fractions are 1, 0.375 and 0.2, so the first child keeps 1 * 0.625
        // * 0.8 = 0.5.
        accumulated += m_weights[i];
        // childOutputs holds the active children only, so its index moves on only when a child is
        // used.
        hkbGeneratorOutputUtils::blendOutputs(output, *childOutputs[active++], m_weights[i] / accumulated);
    }
}
