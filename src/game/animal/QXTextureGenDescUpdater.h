#pragma once

class IZKPropertyVector;
class QXActiveTextureLayerSet;
class QXColorIndex;

// Switches the layers of an animal's layered texture descriptions on or off ("Active") by the
// active layer set, and gives every layer its colour-ID colour ("LayerBlenderColor").
class QXTextureGenDescUpdater
{
public:
    // layers is sorted.
    QXTextureGenDescUpdater(QXActiveTextureLayerSet const& layers, QXColorIndex const& colors)
        : mLayers(layers), mColors(colors)
    {
    }
    // A layer outside the colour list keeps its colour; a layer marked "AlwaysActive" is active.
    void update(IZKPropertyVector& descriptions) const;

private:
    QXActiveTextureLayerSet const& mLayers;
    QXColorIndex const& mColors;
};
