/*
 * Supplies what a modifier does unless its kind overrides it: remember the stream, run while not
 * disabled, loop over a batch, and save or load through the parameter list.
 */
#include "render/particle/ZKRParticleModifier.h"

bool ZKRParticleModifier::bind(ZKRParticleStream* stream)
{
    mpStream = stream;
    return true;
}

bool ZKRParticleModifier::update(float)
{
    return !mDisabled;
}

void ZKRParticleModifier::batchModify(float dt, int first, int count, DeadSet& dead)
{
    for (int i = first; i < first + count; ++i)
    {
        if (!modify(dt, i))
        {
            dead.insert(i);
        }
    }
}

void ZKRParticleModifier::writeToXML(ZKUXMLNode* node)
{
    Parameters parameters;
    getParameters(parameters);
    ZKRParticleParameter::saveList(parameters, node);
}

void ZKRParticleModifier::readFromXML(ZKUXMLNode const* node)
{
    Parameters parameters;
    // The list refers to this object's own members, so loading into it sets them; a kind only has
    // to list its parameters.
    getParameters(parameters);
    ZKRParticleParameter::loadList(parameters, node);
}

void ZKRParticleModifier::postLoad(ZKRParticleSystem*) {}

void ZKRParticleModifier::reset() {}

bool ZKRParticleModifier::getParameters(Parameters& out)
{
    out.clear();
    return true;
}
