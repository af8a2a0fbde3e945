/*
 * Creates a new SQLite database set for the host: an owner-only main file, its attached schema
 * files and a connection block. create checks the scale, checks that the absolute path survives
 * the installation code page, and refuses if any target file exists. It then takes the role
 * password from the installation settings, or generates and saves one, and draws a fresh login
 * password. writeDatabase builds the schema, the login, the role and the optional demo rows in a
 * single transaction, and writeConnectionBlock writes the credentials last. Any exception from
 * either step deletes every target file and its journal, then is rethrown.
 */
#include "DatabaseCreator.h"

#include "DemoData.h"
#include "Logins.h"
#include "SchemaDdl.h"
#include "session/CodePage.h"
#include "session/Errors.h"
#include "session/InstallationSettings.h"
#include "standin/PasswordHash.h"
#include "standin/PermittedCompaniesTable.h"
#include "standin/Schema.h"
#include "standin/SessionState.h"
#include "standin/SqliteStatement.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <memory>

namespace agregar::standin {

namespace {

// Only the first 26 characters are letters, so first(26) gives a pool of letters only for the role
// password's leading character.
constexpr QStringView kUpperAndDigits = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Leaves out I, O, l, 0 and 1, which leaves 57 characters.
const auto kLettersAndDigits = u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";

// Deleter for SqliteHandle, so that a throw anywhere in writeDatabase closes the connection before
// create removes the files.
struct CloseSqlite
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, CloseSqlite>;

// The file is made by QFile before SQLite opens it, so the owner-only mode is in place from
// creation. NewOnly makes the call fail rather than reuse an existing file.
SqliteHandle createMainFile(const QString &path)
{
    {
        // It will hold the login hashes: readable by its owner only from its first byte.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw FileError(QStringLiteral("Não foi possível criar %1: %2").arg(path, file.errorString()));
    }
    sqlite3 *raw = nullptr;
    // SQLITE_OPEN_CREATE is harmless here because the empty file already exists; SQLite treats a
    // zero-length file as a new database.
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Wrapped before the rc check, so that the connection SQLite may hand back even on failure is
    // closed when the throw unwinds. raw stays null only when SQLite could not allocate a handle,
    // hence the out-of-memory text.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK)
        throw FileError(
            QStringLiteral("Não foi possível criar %1: %2")
                .arg(path, raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QStringLiteral("memória insuficiente")));
    return db;
}

QStringList writeDatabase(const QString &path, const InitOptions &options, const QString &rolePassword,
                          const QString &loginPassword)
{
    SqliteHandle db = createMainFile(path);
    // CREATE VIRTUAL TABLE needs its module on the creating connection too.
    PermittedCompaniesTable::registerOn(db.get(), new SessionState);
    Schema::attachAll(db.get(), path);
    for (const QString &schema : Schema::names()) {
        // Room for the demo's bulk inserts.
        SqliteStatement::exec(db.get(), QStringLiteral("PRAGMA %1.cache_size = -32768").arg(schema));
        // A creation that fails half-way is deleted anyway; no need to wait for the disk.
        SqliteStatement::exec(db.get(), QStringLiteral("PRAGMA %1.synchronous = OFF").arg(schema));
    }
    SqliteStatement::exec(db.get(), QStringLiteral("PRAGMA main.synchronous = OFF"));

    // There is no explicit ROLLBACK. If a step throws, the handle closes with the transaction
    // open, SQLite discards it, and create then deletes the files.
    SqliteStatement::exec(db.get(), QStringLiteral("BEGIN"));
    SqliteStatement::exec(db.get(), schemaDdl(QStringLiteral("server")));
    for (const QString &schema : Schema::names())
        SqliteStatement::exec(db.get(), schemaDdl(schema));

    writeLogin(db.get(), QLatin1String(DatabaseCreator::loginName), loginPassword, {});
    // Each creation draws a new salt, so the stored hash differs between databases even when the
    // role password is the same.
    const QByteArray roleSalt = PasswordHash::newSalt();
    SqliteStatement role(db.get(),
                         "INSERT INTO main.standin_role (role_name, password_salt, "
                         "password_hash) VALUES ('VANTO_USER', ?, ?)");
    role.run(roleSalt, PasswordHash::hash(roleSalt, rolePassword));

    QStringList demo;
    if (options.demo)
        demo = DemoData::write(db.get(), options.scale);
    // ANALYZE runs after COMMIT, and only with demo rows, since it gathers statistics from the
    // data just committed.
    SqliteStatement::exec(db.get(), QStringLiteral("COMMIT"));
    if (options.demo)
        SqliteStatement::exec(db.get(), QStringLiteral("ANALYZE"));
    return demo;
}

// Writes four CRLF-terminated lines, for example "SERVER NAME=sqlite:<absolute path>", "USER
// NAME=AGREGAR", "PASSWORD=<login password>" and "DEFAULT COMPANY=1". NewOnly and the owner-only
// mode match the main file.
void writeConnectionBlock(const QString &file, const QString &databasePath, const QString &password)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw FileError(QStringLiteral("Não foi possível criar %1: %2").arg(file, out.errorString()));
    const QString text = QStringLiteral("SERVER NAME=sqlite:") + databasePath + QStringLiteral("\r\n")
        + QStringLiteral("USER NAME=") + QLatin1String(DatabaseCreator::loginName) + QStringLiteral("\r\n")
        + QStringLiteral("PASSWORD=") + password + QStringLiteral("\r\n") + QStringLiteral("DEFAULT COMPANY=1\r\n");
    // create has already checked that the path round-trips through this code page. The password
    // uses only ASCII letters and digits.
    const QByteArray bytes = CodePage::installation().encode(text);
    // A short write or a failed flush counts as failure, so a truncated block is never left
    // behind; create removes it.
    if (out.write(bytes) != bytes.size() || !out.flush())
        throw FileError(QStringLiteral("Não foi possível gravar %1: %2").arg(file, out.errorString()));
}

} // namespace

// Every check that can refuse runs before any file is written. Only the try block below creates
// files.
DatabaseCreator::Result DatabaseCreator::create(const QString &path, const InitOptions &options)
{
    // The range is checked here even without demo, so callers other than DbCommand get the same
    // limits.
    if (options.scale < 1)
        throw Error(QStringLiteral("A escala deve ser um número inteiro de pelo menos 1."));
    if (options.scale > InitOptions::kMaxScale)
        throw Error(QStringLiteral("A escala vai até %1.").arg(InitOptions::kMaxScale));
    Result result;
    // The absolute path is reused in the connection block, in the schema file names and in the
    // cleanup list.
    result.path = QFileInfo(path).absoluteFilePath();
    for (const QString &schema : Schema::names())
        result.schemaFiles.append(Schema::fileOf(result.path, schema));
    result.connectionFile = result.path + QStringLiteral(".conn");
    result.login = QLatin1String(loginName);

    // The connection block names the server in the installation's code page.
    const CodePage &page = CodePage::installation();
    // Encoding and then decoding must return the same path. A character the page cannot represent
    // comes back different, so the path is refused before anything exists on disk.
    if (page.decode(page.encode(result.path)) != result.path)
        throw FileError(QStringLiteral("%1 não pode ser escrito na página de código %2 do bloco de "
                                       "conexão; escolha um caminho com outros caracteres.")
                            .arg(result.path, page.name()));

    // Lists every file this run may create. The same list drives both the existence check and the
    // cleanup.
    const QStringList files = QStringList{result.path} + result.schemaFiles + QStringList{result.connectionFile};
    // Refuses if even one file exists, so the cleanup below can never delete a file that this run
    // did not create.
    for (const QString &file : files) {
        if (QFileInfo::exists(file))
            throw FileError(QStringLiteral("%1 já existe; um banco substituto nunca é gravado por cima.").arg(file));
    }

    // The role password is generated only when the settings hold none: one letter followed by 28
    // letters or digits, 29 characters in all. It is saved before the try block, so it stays in
    // the settings even if creation fails.
    QString rolePassword = InstallationSettings::rolePassword();
    if (rolePassword.isEmpty()) {
        // Oracle reads an unquoted password as a name: a letter first.
        rolePassword = PasswordHash::random(1, kUpperAndDigits.first(26)) + PasswordHash::random(28, kUpperAndDigits);
        InstallationSettings::setRolePassword(rolePassword);
        result.rolePasswordGenerated = true;
    }
    // A new login password is drawn for every database: 20 characters from kLettersAndDigits. It
    // is written only into the database hash and the connection block.
    const QString loginPassword = PasswordHash::random(20, kLettersAndDigits);

    try {
        result.demo = writeDatabase(result.path, options, rolePassword, loginPassword);
        writeConnectionBlock(result.connectionFile, result.path, loginPassword);
    } catch (...) {
        // Removes every target file, whichever step failed, along with the SQLite rollback journal
        // that may sit beside each database file. Removing a file that was never created just
        // returns false.
        for (const QString &file : files) {
            QFile::remove(file);
            QFile::remove(file + QStringLiteral("-journal"));
        }
        // Rethrows the original exception unchanged, after the cleanup.
        throw;
    }
    return result;
}

} // namespace agregar::standin
