#pragma once

#include <QString>

#include <system_error>

namespace agregar {

// The system's text for an errno value ("No such file or directory").
inline QString systemMessage(int error)
{
    return QString::fromStdString(std::generic_category().message(error));
}

} // namespace agregar
