#pragma once
#include "logic/rules/IZKResettableAction.h"

// A container of test-to-action pairs as it sits in a behaviour state's list. Owns it.
class JVRBehaviorControllerComponentTestToAction final : public IZKResettableAction
{
public:
    explicit JVRBehaviorControllerComponentTestToAction(IZKResettableAction* wrapped) : mpWrapped(wrapped) {}
    ~JVRBehaviorControllerComponentTestToAction() override { delete mpWrapped; }
    JVRBehaviorControllerComponentTestToAction(JVRBehaviorControllerComponentTestToAction const&) = delete;
    JVRBehaviorControllerComponentTestToAction&
    operator=(JVRBehaviorControllerComponentTestToAction const&) = delete;

    void execute() override { mpWrapped->execute(); }
    void reset() override { mpWrapped->reset(); }

private:
    IZKResettableAction* mpWrapped;
};
