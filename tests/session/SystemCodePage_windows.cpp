#include "SystemCodePage.h"

#include <windows.h>

namespace agregar::test {

// The ANSI code page: the one the workstation's programs, the host among them, write in.
SystemCodePage SystemCodePage::get()
{
    const UINT acp = GetACP();
    CPINFOEXW info;
    const bool singleByte = GetCPInfoExW(acp, 0, &info) && info.MaxCharSize == 1;
    return {acp == CP_UTF8 ? QStringLiteral("UTF-8") : QStringLiteral("windows-%1").arg(acp), singleByte};
}

} // namespace agregar::test
