#pragma once

class QCoreApplication;

namespace agregar {

// Qt's own texts in Portuguese (the standard buttons, the file, folder and print
// dialogs, the context menus): installs Qt's pt_BR translation, qtbase_pt_BR.qm, into an
// application object that the library or a program created (never into a host's own).
// Looked for in Qt's translations folder, then in a "translations" folder beside the
// plug-in or the program, where the Windows deploy puts it. False when none was found:
// the texts stay in English.
bool installQtTranslation(QCoreApplication &application);

} // namespace agregar
