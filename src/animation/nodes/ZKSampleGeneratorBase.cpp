/*
 * Holds the work common to both sample generators: cloning, child access, passing on the child's
 * output, sampling the blend and steering it. initAnimationData fills m_samples and m_durations,
 * and setLimitedBlendWeight later reads them to turn a direction into a blend parameter, so it
 * does nothing until sampling has succeeded. The derived classes decide when each of these runs.
 */
#include "animation/nodes/ZKSampleGeneratorBase.h"

#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKTurnSamples.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"

void ZKSampleGeneratorBase::cloneInto(ZKSampleGeneratorBase& copy, hkbNodeCloneMap& map, hkClass const& klass) const
{
    copy.setName(getName());
    copy.m_variableBindings = m_variableBindings;
    ZKNodeReflection::copyAuthoredMembers(this, &copy, klass);
    // Children go through the map, so the copy refers to the clones it supplies and not to this
    // node's own children.
    for (std::size_t i = 0; i < m_generator.size(); ++i)
        copy.m_generator.add(map.getClone(static_cast<hkbGenerator const*>(m_generator.get(i))));
}

// Null when there is no child or the first one is not a blender, so callers test the result before
// use.
hkbBlenderGenerator* ZKSampleGeneratorBase::getBlend() const
{
    return m_generator.empty() ? nullptr : dynamic_cast<hkbBlenderGenerator*>(m_generator.get(0));
}

bool ZKSampleGeneratorBase::isValid(char const*& errorString) const
{
    errorString = ZKTurnSamples::findInvalidity(m_generator, m_numSamples);
    return errorString == nullptr;
}

int ZKSampleGeneratorBase::getNumChildren(int flags) const
{
    return (flags & FLAG_ACTIVE_ONLY) ? 1 : static_cast<int>(m_generator.size());
}

void ZKSampleGeneratorBase::getChildren(int flags, ChildrenInfo& info) const
{
    for (std::size_t i = 0; i < m_generator.size() && (i == 0 || !(flags & FLAG_ACTIVE_ONLY)); ++i)
        info.add(static_cast<hkbGenerator*>(m_generator.get(i)));
}

// The node takes over its first child's sync information, then marks it cyclic whatever the child
// reports.
void ZKSampleGeneratorBase::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    if (!m_generator.empty())
        m_syncInfo = static_cast<hkbGenerator*>(m_generator.get(0))->getSyncInfo();
    m_syncInfo.m_isCyclic = true;
}

void ZKSampleGeneratorBase::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                     hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    // The child may already have written straight into output, in which case there is nothing to
    // copy.
    if (!m_generator.empty() && childOutputs[0] != &output)
        hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
}

bool ZKSampleGeneratorBase::initAnimationData(hkbContext const& context)
{
    hkbBlenderGenerator* blend = getBlend();
    if (!blend || m_numSamples < 2)
        return false;
    m_samples.clear();
    m_durations.clear();
    ZKTurnSamples::build(context, *blend, m_numSamples, m_characterForwardMS, m_samples, m_durations);
    m_useAnimationData = true;
    return true;
}

void ZKSampleGeneratorBase::setLimitedBlendWeight(hkVector4 const& dirMS)
{
    hkbBlenderGenerator* blend = getBlend();
    if (!blend || m_samples.empty())
        return;
    // Kept because the next call overwrites m_currBlendWeight with the unrestricted best. From
    // 0.50 with a best of 0.60 the result is 0.51, while m_currBlendDuration remains the one found
    // for the best weight.
    hkReal const old = m_currBlendWeight;
    ZKTurnSamples::findBestBlendWeight(m_samples, m_durations, dirMS, m_currBlendWeight, m_currBlendDuration);
    m_currBlendWeight = ZKBlendSampler::clampBlendWeight(old, m_currBlendWeight, kMaxBlendDelta);
    blend->m_blendParameter = m_currBlendWeight;
}
