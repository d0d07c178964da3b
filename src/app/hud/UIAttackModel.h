// The attack-mode switch on the head box: a button showing the mode the server last
// sent, a row of mode buttons that ask for another one, and the lock of camp mode.
#pragma once

#include <string>

#include "platform/ui/widget.h"

namespace app {

// 1 while the attack mode is guild mode (103), else 0; 0 at client start.
extern int G_AttackGuild;

namespace UIAttackModel {

struct Mode {
    int mode;
    const char* button;
    const char* caption;
};
// The modes the switch knows, with their buttons and captions.
const Mode* findMode(int mode);

// Builds the switch in the given container; nothing without one.
void init(const plat::WidgetPtr& container);
// Shows the current mode (NetClient->mAttackMode) on the switch.
void applyCurrentMode();
bool isRowShown();

}  // namespace UIAttackModel
}  // namespace app
