#pragma once

#include "session/Dialogs.h"

namespace agregar {

// The dialog seam's real side: modal message boxes and the platform's file dialogs.
class MessageBoxDialogs : public DialogBackend
{
public:
    MessageButton message(const MessageRequest &request) override;
    QString existingDirectory(const QString &caption, const QString &startDir) override;
    QString openFileName(const QString &caption, const QString &startDir, const QString &filter) override;
    bool print(QPrinter &printer) override;
};

} // namespace agregar
