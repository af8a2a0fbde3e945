#include "CodePageConverter.h"

#include "QtCodePageConverter.h"

namespace agregar {

// Qt converts here with ICU, which knows the Windows code pages by name.

CodePageConverter::Kind CodePageConverter::probe(const QString &name)
{
    return QtCodePageConverter::probe(name);
}

QString CodePageConverter::systemDefault()
{
    return QStringLiteral("windows-1252");
}

std::shared_ptr<const CodePageConverter> CodePageConverter::open(const QString &name)
{
    return std::make_shared<QtCodePageConverter>(name);
}

} // namespace agregar
