#include "SystemMessage.h"

#include <system_error>

namespace agregar {

QString systemMessage(int error)
{
    // The errno text that std::generic_category gives.
    return QString::fromStdString(std::generic_category().message(error));
}

} // namespace agregar
