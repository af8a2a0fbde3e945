/*
 * Runs a call while a timer polls the active modal widget every 10 ms. Each new modal widget is
 * matched in order against the queue of expected captions and handed to its drive. A dialog counts
 * as driven until it finishes, and one still open past the timeout is closed. Problems pile up as
 * text, and run() joins them with the expectations left unmet.
 */
#include "ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace agregar::test {

ModalDriver &ModalDriver::expect(const QString &caption, Drive drive)
{
    m_expected.push_back({caption, std::move(drive)});
    return *this;
}

void ModalDriver::close(QWidget *dialog)
{
    // reject() ends a dialog's exec() with Rejected, while any other modal widget is just closed.
    if (auto *d = qobject_cast<QDialog *>(dialog))
        d->reject();
    else
        dialog->close();
}

QString ModalDriver::run(const std::function<void()> &call, int timeoutMs)
{
    QStringList failures;
    QElapsedTimer waiting;
    waiting.start();
    QPointer<QWidget> driven; // the dialog handed to a drive, until it closes

    // The timer fires only while call() runs an event loop, which each modal exec() does.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal == driven) {
            if (waiting.elapsed() > timeoutMs) {
                failures.append(QStringLiteral("dialog \"%1\" still open after its drive").arg(modal->windowTitle()));
                close(modal);
            }
            return;
        }
        if (!modal) {
            if (!m_expected.empty() && waiting.elapsed() > timeoutMs) {
                // Nothing to close; the call is expected to return by itself.
                failures.append(QStringLiteral("expected dialog \"%1\" did not appear within %2 ms")
                                    .arg(m_expected.front().caption)
                                    .arg(timeoutMs));
                m_expected.pop_front();
                // Each expectation gets a full timeout of its own: with 5000 ms, two missing
                // dialogs are reported after about 5 s and 10 s.
                waiting.restart();
            }
            return;
        }
        // A new modal widget restarts the clock, so its drive gets the whole timeout to close it.
        waiting.restart();
        if (m_expected.empty()) {
            failures.append(QStringLiteral("unexpected dialog \"%1\"").arg(modal->windowTitle()));
            close(modal);
            return;
        }
        const Expected next = m_expected.front();
        m_expected.pop_front();
        if (!next.caption.isEmpty() && modal->windowTitle() != next.caption) {
            failures.append(
                QStringLiteral("expected dialog \"%1\", got \"%2\"").arg(next.caption, modal->windowTitle()));
            close(modal);
            return;
        }
        driven = modal;
        // A window shown again after it closed (the same object) is a new showing.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            QObject::connect(
                dialog, &QDialog::finished, &poll, [&driven] { driven = nullptr; }, Qt::SingleShotConnection);
        next.drive(modal);
    });
    poll.start();
    call();
    poll.stop();

    // Expectations still queued when the call returned were never met.
    for (const Expected &left : m_expected)
        failures.append(QStringLiteral("expected dialog \"%1\" never appeared").arg(left.caption));
    m_expected.clear();
    return failures.join(QStringLiteral("; "));
}

} // namespace agregar::test
