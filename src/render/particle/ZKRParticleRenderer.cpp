/*
 * Supplies the defaults that renderer kinds inherit. Saving and loading both start from the
 * virtual getParameters, so a kind that overrides that method has its settings written and read
 * here without further code. The base lists none.
 */
#include "render/particle/ZKRParticleRenderer.h"

ZKUnicodeStringToken const ZKRParticleRenderer::skBaseRendererDefaultMaterial(u"Materials/default_particle");

bool ZKRParticleRenderer::bind(ZKRParticleStream* stream)
{
    mpStream = stream;
    return true;
}

bool ZKRParticleRenderer::update(float)
{
    return true;
}

void ZKRParticleRenderer::getParameters(Parameters& out)
{
    out.clear();
}

void ZKRParticleRenderer::writeToXML(ZKUXMLNode* node)
{
    Parameters parameters;
    getParameters(parameters);
    ZKRParticleParameter::saveList(parameters, node);
}

void ZKRParticleRenderer::readFromXML(ZKUXMLNode const* node)
{
    Parameters parameters;
    getParameters(parameters);
    ZKRParticleParameter::loadList(parameters, node);
}

void ZKRParticleRenderer::postLoad(ZKRParticleSystem*) {}

void ZKRParticleRenderer::reset() {}
