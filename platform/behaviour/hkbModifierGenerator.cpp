#include "behaviour/hkbModifierGenerator.h"

#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbModifier.h"

hkbModifierGenerator::hkbModifierGenerator(hkbGenerator* generator, hkbModifier* modifier)
    : m_generator(generator)
    , m_modifier(modifier)
{
    if (m_generator)
        m_generator->addReference();
    if (m_modifier)
        m_modifier->addReference();
}

hkbModifierGenerator::~hkbModifierGenerator()
{
    if (m_generator)
        m_generator->removeReference();
    if (m_modifier)
        m_modifier->removeReference();
}

char const* hkbModifierGenerator::isValid() const
{
    if (!m_generator)
        return "modifier generator has no generator";
    if (!m_modifier)
        return "modifier generator has no modifier";
    return m_modifier->isValid();
}

void hkbModifierGenerator::activate(hkbContext const& context)
{
    if (m_modifier)
        m_modifier->activate(context);
    if (m_generator)
        m_generator->activate(context);
}

void hkbModifierGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (m_modifier && m_modifier->m_enable)
        m_modifier->update(context, timestep);
    if (m_generator)
        m_generator->update(context, timestep, queue);
}

void hkbModifierGenerator::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    if (m_modifier && m_modifier->m_enable)
        m_modifier->handleEvent(context, event);
    if (m_generator)
        m_generator->handleEvent(context, event);
}

void hkbModifierGenerator::deactivate(hkbContext const& context)
{
    if (m_generator)
        m_generator->deactivate(context);
    if (m_modifier)
        m_modifier->deactivate(context);
}

void hkbModifierGenerator::getChildren(int flags, ChildrenInfo& info) const
{
    static_cast<void>(flags);
    if (m_generator)
        info.m_children.push_back(m_generator);
}

void hkbModifierGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                    hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(timeOffset);
    if (!m_generator)
        return;
    hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
    if (m_modifier && m_modifier->m_enable)
        m_modifier->modify(context, output);
}

void hkbModifierGenerator::updateSync(hkbContext const& context)
{
    if (!m_generator)
        return;
    m_generator->updateSync(context);
    m_syncInfo = m_generator->getSyncInfo();
}
