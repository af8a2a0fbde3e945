#pragma once

#include <cstdint>

namespace agregar::library {

// The caller's floating-point settings kept aside while the library's code runs. A host
// may unmask floating-point exceptions (a Delphi program unmasks invalid operation,
// division by zero and overflow), and neither Qt nor the library is written for that:
// from its construction to its end every exception is masked, and at its end the
// caller's settings are back, with none of the library's exception flags left pending.
class FloatingPointGuard
{
public:
    FloatingPointGuard();
    ~FloatingPointGuard();
    FloatingPointGuard(const FloatingPointGuard &) = delete;
    FloatingPointGuard &operator=(const FloatingPointGuard &) = delete;

private:
    std::uint16_t m_x87ControlWord = 0;
    std::uint32_t m_sseControl = 0;
};

} // namespace agregar::library
