#pragma once

#include "session/ConnectionBlock.h"
#include "session/Global_Library.h"
#include "session/LibraryState.h"
#include "session/widgets/MessageBoxDialogs.h"
#include "standin/Standin.h"

#include <QFile>
#include <QString>
#include <optional>

namespace agregar::test {

// The library as the README's screenshot programs take their pictures of it: real
// message boxes, connected with a stand-in's connection file as a host connects it,
// company 1 current. Header only: those programs link no test support.
class ScreenshotLibrary
{
public:
    explicit ScreenshotLibrary(const QString &connectionFile)
    {
        standin::registerServerKind();
        m_scope.emplace(std::make_unique<MessageBoxDialogs>());
        QFile block(connectionFile);
        if (!block.open(QIODevice::ReadOnly))
            return;
        Global_Library->setParams(ConnectionBlock::fromHostBytes(block.readAll().constData()));
        Global_Library->open();
        Global_Library->SetEmpresa(1);
        m_connected = true;
    }
    ScreenshotLibrary(const ScreenshotLibrary &) = delete;
    ScreenshotLibrary &operator=(const ScreenshotLibrary &) = delete;

    // False when the connection file could not be read.
    bool connected() const { return m_connected; }

private:
    std::optional<LibraryScope> m_scope;
    bool m_connected = false;
};

} // namespace agregar::test
