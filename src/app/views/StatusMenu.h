#pragma once

#include "app/StatusMenuModel.h"

#include <functional>

class QMenu;

namespace glossivo {

// Puts the menu's lines into a Qt menu. The word block's lines, which need bold stretches and
// several lines of text, are labels that act like items. Without `showKeys` no item shows its
// key: where the desktop's panel draws the menu itself, the program never hears the key.
void fillStatusMenu(QMenu& menu, const QList<StatusMenuItem>& items,
                    const std::function<void(const StatusMenuItem&)>& trigger,
                    bool showKeys = true);

// While the menu is open, the key an item shows runs that item, as a click does. Qt gives an
// item's key to the window it belongs to, and a tray menu belongs to none. Call it once.
void runShownKeys(QMenu& menu);

} // namespace glossivo
