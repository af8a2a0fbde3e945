#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;

namespace agregar::test {

// Drives the modal dialogs that a call shows (message boxes, dialogs run with exec()),
// and fails fast instead of hanging: a test queues the dialogs it expects, by caption,
// each with what to do in it (which must close it), then runs the call. A dialog that
// does not appear within the time allowed, one with another caption, or one nobody
// expected is a failure: whatever modal is open is closed, so the call returns, and
// run() says what went wrong (empty when all went as expected).
class ModalDriver
{
public:
    using Drive = std::function<void(QWidget *dialog)>;

    // An empty caption matches any.
    ModalDriver &expect(const QString &caption, Drive drive);
    QString run(const std::function<void()> &call, int timeoutMs = 5000);

    // Closes a modal widget as Esc or the close box would.
    static void close(QWidget *dialog);

private:
    struct Expected
    {
        QString caption;
        Drive drive;
    };
    std::deque<Expected> m_expected;
};

} // namespace agregar::test
