#include "SystemCodePage.h"

namespace agregar::test {

// The host's text is in Windows-1252 wherever the library runs off Windows.
SystemCodePage SystemCodePage::get()
{
    return {QStringLiteral("windows-1252"), true};
}

} // namespace agregar::test
