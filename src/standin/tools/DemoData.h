#pragma once

#include <QStringList>

struct sqlite3;

namespace agregar::standin {

// The demo data of `agregar db init --demo`: two plants in Rio Grande do Sul with a
// month of sales and cattle purchases (2026-11, volume times scale) that every product
// and raw material of which has its Agregar code, and a small second month (2026-12)
// with a product without a code and a raw material without a product. Deterministic.
class DemoData
{
public:
    // Writes into the attached schemas of db, inside the caller's transaction. Returns
    // lines that say what was written.
    static QStringList write(sqlite3 *db, int scale);
};

} // namespace agregar::standin
