/*
 * Opens the table through `HIGHSC`, which must be non-null by then.
 */
#include "shell/best5_menu.h"

#include "shell/Unit3.h"

namespace zekra {

void showBest5FromMenu()
{
    HIGHSC->showModal();
}

}  // namespace zekra
