#include "FloatingPointGuard.h"

namespace agregar::library {

namespace {
constexpr std::uint16_t kX87AllMasked = 0x003f; // invalid, denormal, zero divide, overflow, underflow, precision
constexpr std::uint32_t kSseAllMasked = 0x1f80;
} // namespace

// The x87 unit and SSE each have their own settings: 32-bit code computes on the one,
// 64-bit code on the other, and both are in use in a 32-bit process.
FloatingPointGuard::FloatingPointGuard()
{
    asm volatile("fnstcw %0" : "=m"(m_x87ControlWord));
    asm volatile("stmxcsr %0" : "=m"(m_sseControl));
    const std::uint16_t x87Masked = m_x87ControlWord | kX87AllMasked;
    const std::uint32_t sseMasked = m_sseControl | kSseAllMasked;
    asm volatile("fldcw %0" : : "m"(x87Masked));
    asm volatile("ldmxcsr %0" : : "m"(sseMasked));
}

// An x87 exception flag left set under an unmasked exception would strike at the host's
// next floating-point instruction: the flags are cleared before its control word is back.
// SSE raises nothing on loading its settings, which bring the caller's own flags back.
FloatingPointGuard::~FloatingPointGuard()
{
    asm volatile("fnclex");
    asm volatile("fldcw %0" : : "m"(m_x87ControlWord));
    asm volatile("ldmxcsr %0" : : "m"(m_sseControl));
}

} // namespace agregar::library
