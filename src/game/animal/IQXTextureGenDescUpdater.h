#pragma once

class IZKPropertyMap;
class IZKPropertyVector;
class ZKUResourceName;

// Brings an instance's texture-generation descriptions up to date with its body-part selections and
// colours, in place: the animals subsystem loads the species' animal-editor data, collects the
// texture layers the selections make active, reads the instance's colour index and updates every
// description's operations ("Active", "LayerBlenderColor").
class IQXTextureGenDescUpdater
{
public:
    virtual ~IQXTextureGenDescUpdater() = default;
    virtual void update(IZKPropertyVector& descriptions, ZKUResourceName const& editorLayout,
                        IZKPropertyVector const& partSelections, IZKPropertyMap const& instanceData) = 0;
};
