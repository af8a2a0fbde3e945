#pragma once

namespace agregar::library {

// Ex_F_ApuracaoAgregarCarnes: a new export window, held in F_ApuracaoAgregarCarnes.
// Modal: behind the clock guard, shown until the user closes it, then freed (also when
// the guard refuses it). Modeless: shown, and the call returns at once; closing it only
// hides it.
void openExportWindow(bool modal);

// The modeless export windows still there; LibExit frees them before the data module
// their statements run on.
void freeExportWindows();

// The guard of a modal window: false, after the warning, when the server's clock and
// the workstation's are more than three hours apart (exactly three hours passes).
bool clocksAgree();

} // namespace agregar::library
