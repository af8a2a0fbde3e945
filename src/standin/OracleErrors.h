#pragma once

// Oracle's texts for the errors more than one of the stand-in's functions raises, byte
// for byte, so that callers see what a real server would say.
namespace agregar::standin::OracleErrors {

inline constexpr char InvalidNumber[] = "ORA-01722: invalid number";
inline constexpr char NumericOverflow[] = "ORA-01426: numeric overflow";
inline constexpr char InconsistentDatatypes[] = "ORA-00932: inconsistent datatypes";

} // namespace agregar::standin::OracleErrors
