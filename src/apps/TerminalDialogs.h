#pragma once

#include "session/Dialogs.h"

namespace agregar {

// The dialog seam on a terminal: every box is printed on stderr. The one confirmation
// the command knows (`confirmText`) is answered by --yes or asked on the terminal; any
// other question is answered No, as a batch run cannot open a window.
class TerminalDialogs : public DialogBackend
{
public:
    TerminalDialogs(QString confirmText, bool assumeYes);

    MessageButton message(const MessageRequest &request) override;
    QString existingDirectory(const QString &caption, const QString &startDir) override;
    QString openFileName(const QString &caption, const QString &startDir, const QString &filter) override;
    // Nothing is printed from a terminal.
    bool print(QPrinter &printer) override;

private:
    QString m_confirmText;
    bool m_assumeYes;
};

} // namespace agregar
