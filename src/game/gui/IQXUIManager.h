#pragma once

// The game's screens as the frame drawing sees them: a view that hides the game, and the two UI
// layers drawn before and after the game view.
class IQXUIManager
{
public:
    virtual ~IQXUIManager() = default;
    // True while a screen covers the whole game view.
    virtual bool isObscuringViewOpen() const = 0;
    virtual bool hasPreGameLayerRendering() const = 0;
    virtual void collectPreGameLayerRendering() = 0;
    virtual void doPreGameLayerRendering() = 0;
    virtual bool hasPostGameLayerRendering() const = 0;
    virtual void collectPostGameLayerRendering() = 0;
    virtual void doPostGameLayerRendering() = 0;
};
