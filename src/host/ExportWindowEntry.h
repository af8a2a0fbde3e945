#pragma once

namespace agregar::library {

// Ex_F_ApuracaoAgregarCarnes: a new export window, held in F_ApuracaoAgregarCarnes.
// Modal: behind the clock guard, shown until the user closes it, then freed (also when
// the guard refuses it), modal to the host's windows too. Modeless: shown, and the call
// returns at once; closed, it is freed. When the window it held is freed,
// F_ApuracaoAgregarCarnes holds the newest modeless one still open, or null.
void openExportWindow(bool modal);

// The modeless export windows still there; LibExit frees them before the data module
// their statements run on.
void freeExportWindows();

} // namespace agregar::library
