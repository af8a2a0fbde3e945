#pragma once

#include <QVariant>

namespace agregar {

// Whether an Agregar code that the product check found is no number at all: text that
// Oracle's to_number would refuse with ORA-01722 ('12A'). A null, a number, or text that
// reads as one (' -5', '1,5', '2E3') is not: the check lists those as any product
// without a usable code.
bool isNotANumber(const QVariant &codigoAgregar);

} // namespace agregar
