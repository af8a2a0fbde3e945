#include "HostThread.h"

#include <QPointer>
#include <QThread>

namespace agregar::library {

namespace {
// Qt's object for the thread: an ended thread takes it along, and a later thread with
// the same id gets one of its own.
bool g_taken = false;
QPointer<QThread> g_thread;
} // namespace

void HostThread::takeCurrent()
{
    if (g_taken)
        return;
    g_thread = QThread::currentThread();
    g_taken = true;
}

bool HostThread::isCurrent()
{
    return g_taken && !g_thread.isNull() && g_thread == QThread::currentThread();
}

bool HostThread::isTaken()
{
    return g_taken;
}

void HostThread::forget()
{
    g_thread.clear();
    g_taken = false;
}

} // namespace agregar::library
