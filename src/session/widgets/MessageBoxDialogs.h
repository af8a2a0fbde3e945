#pragma once

#include "session/Dialogs.h"

#include <functional>
#include <memory>

class QWidget;

namespace agregar {

// The dialog seam's real side: modal message boxes and the platform's file dialogs.
class MessageBoxDialogs : public DialogBackend
{
public:
    // What makes a box modal to the host's own windows for as long as it is held: for a
    // box with no window of the library to stand over (the clock guard's, before the
    // export window), which Qt alone would leave with no owner. Made before the box is
    // shown.
    using HostModality = std::function<std::shared_ptr<void>(QWidget &box)>;

    explicit MessageBoxDialogs(HostModality hostModality = {}) : m_hostModality(std::move(hostModality)) {}

    MessageButton message(const MessageRequest &request) override;
    QString existingDirectory(const QString &caption, const QString &startDir) override;
    QString openFileName(const QString &caption, const QString &startDir, const QString &filter) override;
    bool print(QPrinter &printer) override;

private:
    HostModality m_hostModality;
};

} // namespace agregar
