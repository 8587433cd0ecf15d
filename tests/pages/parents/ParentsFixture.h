#pragma once
// The main menu with its parents' button, gate and parents' page, on headless GL.

#include "engine/scene/Node.h"
#include "framework/widgets/VORLA_KidsControlButton2.h"
#include "framework/widgets/VORLA_KidsControlPopUp.h"
#include "pages/parents/ShowInfoLayer.h"
#include "pages/parents/VORLA_InfoLayer.h"
#include "tests/pages/menu/MenuFixture.h"

class ParentsFixture : public MenuFixture {
protected:
    /// Seconds a panel needs to slide in.
    static constexpr double kSlideIn = 1.05;
    /// Seconds a panel needs to slide out and leave.
    static constexpr double kSlideOut = 0.35;
    /// The shake of a wrong answer: three swings and the way back.
    static constexpr double kShake = 6 * 0.08 + 0.1;

    dunedig::VORLA_KidsControlPopUp* gate() const
    {
        return menu() ? dynamic_cast<dunedig::VORLA_KidsControlPopUp*>(
                            menu()->getChildByTag(dunedig::VORLA_KidsControlButton2::kGateTag))
                      : nullptr;
    }
    dunedig::VORLA_InfoLayer* parentsPage() const
    {
        return menu() ? dynamic_cast<dunedig::VORLA_InfoLayer*>(
                            menu()->getChildByTag(dunedig::VORLA_PageLayer::kInfoLayerTag))
                      : nullptr;
    }

    /// The menu with its gate open and settled.
    dunedig::VORLA_KidsControlPopUp* openGate()
    {
        if (!openMenu()) return nullptr;
        tapNode(menu()->getParentsButton());
        game().step(kSlideIn);
        return gate();
    }
    /// The menu with its parents' page open and settled, past the gate.
    dunedig::VORLA_InfoLayer* openParentsPage()
    {
        if (!openMenu()) return nullptr;
        menu()->showInfoLayer();
        game().step(kSlideIn);
        return parentsPage();
    }

    void tapNumber(int n) { tapNode(gate()->getNumberButton(n)); }
    /// A number that is not the answer.
    int wrongNumber() const { return gate()->getAnswer() % 9 + 1; }
};
