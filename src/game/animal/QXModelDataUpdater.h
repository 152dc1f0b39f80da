#pragma once

class IQXMorphDataUpdater;
class QXAnimalEditorData;
class QXAnimalPartSelections;

// Hands each body-part selection's chosen part option (looked up in the editor data) to an updater.
class QXModelDataUpdater
{
public:
    QXModelDataUpdater(QXAnimalEditorData const& editorData, QXAnimalPartSelections const& selections)
        : mEditorData(editorData), mSelections(selections)
    {
    }
    void update(IQXMorphDataUpdater& updater) const;

private:
    QXAnimalEditorData const& mEditorData;
    QXAnimalPartSelections const& mSelections;
};
