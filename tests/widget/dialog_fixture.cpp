/*
 * Builds a fresh dialog for a name the tests use and hands it to the caller, who owns it, as a
 * toolkit::Form. Names are matched exactly, and an unknown one throws std::invalid_argument
 * instead of giving null, so callers use the result unchecked. A name added to a test table needs
 * its branch here first.
 */
#include "tests/widget/dialog_fixture.h"

#include <stdexcept>

#include "shell/windows/About.h"
#include "shell/windows/Unit2.h"
#include "shell/windows/Unit3.h"
#include "shell/windows/Unit4.h"
#include "shell/windows/Unit5.h"
#include "shell/windows/Unit6.h"
#include "shell/windows/Unit7.h"
#include "shell/windows/Unit8.h"
#include "shell/windows/controls_dialog.h"
#include "shell/windows/sound_dialog.h"

namespace zekra::test {

std::unique_ptr<toolkit::Form> makeDialog(const std::string& object)
{
    if (object == "nani") return std::make_unique<Tnani>();
    if (object == "haik") return std::make_unique<Thaik>();
    if (object == "spr") return std::make_unique<Tspr>();
    if (object == "Form8") return std::make_unique<TForm8>();
    if (object == "helpf") return std::make_unique<Thelpf>();
    if (object == "AboutBox") return std::make_unique<TAboutBox>();
    if (object == "HIGHSC") return std::make_unique<THIGHSC>();
    if (object == "entry") return std::make_unique<Tentry>();
    if (object == "controlsDialog") return std::make_unique<TControls>();
    if (object == "sound") return std::make_unique<SoundDialog>();
    throw std::invalid_argument("no dialog " + object);
}

}  // namespace zekra::test
