#pragma once

class QXActiveTextureLayerSet;
class QXAnimalEditorData;
class QXAnimalPartSelections;

// Collects, sorted, the texture layers that an animal's chosen texture options switch on.
class QXActiveTextureLayerCollector
{
public:
    QXActiveTextureLayerCollector(QXAnimalEditorData const& editorData,
                                  QXAnimalPartSelections const& selections)
        : mEditorData(editorData), mSelections(selections)
    {
    }
    void collect(QXActiveTextureLayerSet& set) const;

private:
    QXAnimalEditorData const& mEditorData;
    QXAnimalPartSelections const& mSelections;
};
