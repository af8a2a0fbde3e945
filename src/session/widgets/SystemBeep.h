#pragma once

#include <functional>

namespace agregar {

// The default system beep with which a control refuses a key. Tests count beeps
// through a hook instead of hearing them.
class SystemBeep
{
public:
    static void sound();
    // Replaces the beep with hook (empty: the real beep); returns the previous hook.
    static std::function<void()> setHook(std::function<void()> hook);
};

// Counts the beeps of one scope instead of sounding them.
class ScopedBeepCounter
{
public:
    ScopedBeepCounter() : m_previous(SystemBeep::setHook([this] { ++m_count; })) {}
    ~ScopedBeepCounter() { SystemBeep::setHook(std::move(m_previous)); }
    ScopedBeepCounter(const ScopedBeepCounter &) = delete;
    ScopedBeepCounter &operator=(const ScopedBeepCounter &) = delete;

    int count() const { return m_count; }
    // The beeps so far, starting again from zero.
    int take()
    {
        const int n = m_count;
        m_count = 0;
        return n;
    }

private:
    std::function<void()> m_previous;
    int m_count = 0;
};

} // namespace agregar
