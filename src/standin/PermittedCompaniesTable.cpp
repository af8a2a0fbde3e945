/*
 * Implements an SQLite virtual-table module whose only column lists company codes from the
 * connection's SessionState. The state comes into connect as the module's user data and is kept on
 * each Table. Every scan calls filter, which copies the codes into the cursor, and next, eof,
 * column and rowid then walk that copy. A login held to some companies gets the state's set in
 * ascending order; a login with all companies gets vanto_fis.empresa, read through the same
 * connection.
 */
#include "PermittedCompaniesTable.h"

#include "SessionState.h"
#include "session/Errors.h"

#include <sqlite3.h>

#include <new>
#include <vector>

namespace agregar::standin {

namespace {

// Table and Cursor begin with SQLite's own structs, so the pointers SQLite passes back can be cast
// to them.
struct Table
{
    sqlite3_vtab base{}; // first, so SQLite's pointer is ours
    sqlite3 *db = nullptr;
    SessionState *state = nullptr;
};

struct Cursor
{
    sqlite3_vtab_cursor base{};
    // A copy made by filter, so the scan walks the codes as they stood when it began.
    std::vector<qint64> codes;
    size_t position = 0;
};

int connect(sqlite3 *db, void *aux, int, const char *const *, sqlite3_vtab **out, char **)
{
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(codigo_empresa NUMBER(4))");
    if (rc != SQLITE_OK)
        return rc;
    auto *table = new (std::nothrow) Table;
    if (!table)
        return SQLITE_NOMEM;
    table->db = db;
    // The Table only borrows the state; the state lives on through the reference taken in
    // registerOn.
    table->state = static_cast<SessionState *>(aux);
    *out = &table->base;
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *vtab)
{
    delete reinterpret_cast<Table *>(vtab);
    return SQLITE_OK;
}

// No constraint is claimed, so SQLite tests every WHERE term itself and filter gets no arguments.
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    // A handful of rows: a plain scan is always right.
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

int open(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    auto *cursor = new (std::nothrow) Cursor;
    if (!cursor)
        return SQLITE_NOMEM;
    *out = &cursor->base;
    return SQLITE_OK;
}

int close(sqlite3_vtab_cursor *cur)
{
    delete reinterpret_cast<Cursor *>(cur);
    return SQLITE_OK;
}

int setError(sqlite3_vtab *vtab, sqlite3 *db)
{
    sqlite3_free(vtab->zErrMsg);
    // The message is copied out of the connection with sqlite3_mprintf, because SQLite frees
    // zErrMsg with sqlite3_free once it has reported it.
    vtab->zErrMsg = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return SQLITE_ERROR;
}

int filter(sqlite3_vtab_cursor *cur, int, const char *, int, sqlite3_value **)
{
    auto *cursor = reinterpret_cast<Cursor *>(cur);
    auto *table = reinterpret_cast<Table *>(cur->pVtab);
    // Clearing first lets SQLite run filter again on the same cursor, as it does for the inner
    // side of a join, and start again from the first code.
    cursor->codes.clear();
    cursor->position = 0;
    // A std::set iterates in ascending order, so the codes come out sorted on both paths.
    if (!table->state->allCompanies) {
        cursor->codes.assign(table->state->companies.begin(), table->state->companies.end());
        return SQLITE_OK;
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(table->db, "SELECT codigo_empresa FROM vanto_fis.empresa ORDER BY codigo_empresa", -1, &stmt,
                           nullptr)
        != SQLITE_OK)
        return setError(cur->pVtab, table->db);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        cursor->codes.push_back(sqlite3_column_int64(stmt, 0));
    sqlite3_finalize(stmt);
    // The statement is finalized on every path, and a loop that ends on anything but SQLITE_DONE
    // is reported as an error.
    return rc == SQLITE_DONE ? SQLITE_OK : setError(cur->pVtab, table->db);
}

int next(sqlite3_vtab_cursor *cur)
{
    ++reinterpret_cast<Cursor *>(cur)->position;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *cur)
{
    const auto *cursor = reinterpret_cast<Cursor *>(cur);
    return cursor->position >= cursor->codes.size() ? 1 : 0;
}

int column(sqlite3_vtab_cursor *cur, sqlite3_context *ctx, int)
{
    const auto *cursor = reinterpret_cast<Cursor *>(cur);
    // The single column needs no index check, and column runs only while eof is 0, so position is
    // in range.
    sqlite3_result_int64(ctx, cursor->codes[cursor->position]);
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *cur, sqlite3_int64 *out)
{
    *out = static_cast<sqlite3_int64>(reinterpret_cast<Cursor *>(cur)->position) + 1;
    return SQLITE_OK;
}

sqlite3_module makeModule()
{
    sqlite3_module module{};
    module.iVersion = 1;
    module.xCreate = connect; // the table keeps no data of its own
    module.xConnect = connect;
    module.xBestIndex = bestIndex;
    module.xDisconnect = disconnect;
    module.xDestroy = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowid;
    return module;
}

const sqlite3_module kModule = makeModule();

} // namespace

void PermittedCompaniesTable::registerOn(sqlite3 *db, SessionState *state)
{
    // SQLite gets the reference that acquire takes and calls release as the module's destructor
    // when it drops the module.
    if (sqlite3_create_module_v2(db, moduleName, &kModule, SessionState::acquire(state), &SessionState::release)
        != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace agregar::standin
