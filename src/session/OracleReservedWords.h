#pragma once

#include <QString>

namespace agregar {

// Whether word (upper case) is one of Oracle's reserved words, which may not stand
// unquoted where the statement expects a name.
bool isOracleReservedWord(const QString &word);

} // namespace agregar
