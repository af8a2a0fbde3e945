#include "SystemMessage.h"

#include <windows.h>

namespace agregar {

QString systemMessage(int error)
{
    wchar_t *text = nullptr;
    // ALLOCATE_BUFFER makes the system allocate the text and store its pointer in text, hence the
    // address cast. Language 0 lets the system choose the language.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, DWORD(error), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    // The system's texts end in a line break.
    QString message = length ? QString::fromWCharArray(text, int(length)).trimmed()
                             : QStringLiteral("Erro do sistema %1").arg(DWORD(error));
    // Releases the system's buffer once its text has been copied into message.
    LocalFree(text);
    return message;
}

} // namespace agregar
