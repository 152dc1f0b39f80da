/*
 * Supplies the defaults an emitter kind inherits: settings go to and from XML through lists that
 * give access to the emitter's own members, and optional hooks do nothing unless overridden. It
 * also keeps the callbacks that hear of the emitter's destruction.
 */
#include "render/particle/ZKRParticleEmitter.h"

#include <algorithm>

ZKRParticleEmitter::~ZKRParticleEmitter()
{
    // By now the derived part is already gone, so a callback may use the pointer to recognise the
    // emitter but not as its former kind.
    notifyDead();
}

bool ZKRParticleEmitter::bind(ZKRParticleStream* stream)
{
    mpStream = stream;
    return true;
}

bool ZKRParticleEmitter::initialize(int)
{
    return true;
}

void ZKRParticleEmitter::writeToXML(ZKUXMLNode* node)
{
    Parameters parameters;
    getParameters(parameters);
    ZKRParticleParameter::saveList(parameters, node);
    ZKRTrashAnimBase::List animations;
    getAnimations(animations);
    ZKRTrashAnimBase::saveList(animations, node);
}

void ZKRParticleEmitter::readFromXML(ZKUXMLNode const* node)
{
    Parameters parameters;
    getParameters(parameters);
    ZKRParticleParameter::loadList(parameters, node);
    ZKRTrashAnimBase::List animations;
    getAnimations(animations);
    ZKRTrashAnimBase::loadList(animations, node);
}

void ZKRParticleEmitter::postLoad(ZKRParticleSystem*) {}

void ZKRParticleEmitter::reset() {}

ZKRParticleEmitter* ZKRParticleEmitter::trigger(ZKUTransform const*)
{
    return nullptr;
}

void ZKRParticleEmitter::getParameters(Parameters& out)
{
    out.clear();
}

void ZKRParticleEmitter::getAnimations(ZKRTrashAnimBase::List& out)
{
    out.clear();
}

void ZKRParticleEmitter::debugDraw(ZKUTransform const&, IRALDevice&, IZKRShapeDraw&) const {}

void ZKRParticleEmitter::addDeathCallback(DeathCBObject* callback)
{
    mDeathCallbacks.push_back(callback);
}

bool ZKRParticleEmitter::removeDeathCallback(DeathCBObject* callback)
{
    auto const found = std::find(mDeathCallbacks.begin(), mDeathCallbacks.end(), callback);
    if (found == mDeathCallbacks.end())
    {
        return false;
    }
    // Only the first match goes, so a callback added twice stays registered once.
    mDeathCallbacks.erase(found);
    return true;
}

void ZKRParticleEmitter::notifyDead()
{
    // A callback must not add or remove callbacks on this emitter from here, as that would
    // invalidate the loop's iterators.
    for (DeathCBObject* callback : mDeathCallbacks)
    {
        callback->notifyDead(this);
    }
}
