// The plug-in as the host sees it: loaded as the host loads it, driven through its
// exports only, with the calling conventions of agregarcarnes.h.
#include "support/FileBytes.h"
#include "support/ProgramRun.h"
#include "support/SpecialFiles.h"

#include <agregarcarnes.h>

#include <QApplication>
#include <QDir>
#include <QLibrary>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#if defined(Q_OS_WIN)
#include <windows.h>
#endif

#include <optional>
#include <thread>

using agregar::test::contents;
using agregar::test::ProgramRun;
using agregar::test::writeFile;

namespace {

QString binDir()
{
    return qEnvironmentVariable("AGREGAR_BIN_DIR");
}
QString libraryPath()
{
    return QStringLiteral(AGREGAR_PLUGIN_FILE);
}

// The stand-in's server clock runs this far from the workstation's, read when connecting.
// Written with SQLite itself: the test plays a host without Qt, whose process has no
// application object to find Qt's SQL drivers once the plug-in has released its own.
// Empty when done, else what went wrong.
QString shiftServerClock(const QString &database, int seconds)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open ") + database;
    }
    const QByteArray update = "UPDATE main.standin_setting SET value = '" + QByteArray::number(seconds)
        + "' WHERE name = 'sysdate_offset_seconds'";
    const int result = sqlite3_exec(db, update.constData(), nullptr, nullptr, nullptr);
    const QString error = result == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    const int changed = sqlite3_changes(db);
    sqlite3_close(db);
    if (!error.isEmpty())
        return error;
    return changed == 1 ? QString() : QStringLiteral("no server clock setting in ") + database;
}

// The stand-in's server clock shifted for a scope: back at the workstation's at its end.
class ServerClockShift
{
public:
    ServerClockShift(const QString &database, int seconds)
        : m_database(database),
          m_problem(shiftServerClock(database, seconds))
    {
    }
    ~ServerClockShift()
    {
        const QString problem = shiftServerClock(m_database, 0);
        if (!problem.isEmpty())
            QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
    }
    ServerClockShift(const ServerClockShift &) = delete;
    ServerClockShift &operator=(const ServerClockShift &) = delete;
    QString problem() const { return m_problem; }

private:
    QString m_database;
    QString m_problem;
};

// The plug-in loaded as the host loads it, driven through its exports. Whatever a test
// leaves when a check fails part-way is undone at the end of its scope, so that it does
// not spill into the next test: LibExit when the test has not released the library last,
// the unload, then the server clock's shift.
class Plugin
{
public:
    Plugin() { load(); }
    // With the stand-in's server clock that far from the workstation's.
    Plugin(const QString &database, int serverClockShift) : m_clock(std::in_place, database, serverClockShift)
    {
        m_problem = m_clock->problem();
        if (m_problem.isEmpty())
            load();
    }
    ~Plugin()
    {
        if (!m_library.isLoaded())
            return;
        if (m_needsLibExit)
            m_libExit();
        if (!m_library.unload())
            QTest::qFail(qPrintable(m_library.errorString()), __FILE__, __LINE__);
    }
    Plugin(const Plugin &) = delete;
    Plugin &operator=(const Plugin &) = delete;

    // Empty when loaded with all five exports.
    QString problem() const { return m_problem; }

    void dbSync(int32_t first, int32_t second, const char *block)
    {
        called();
        m_dbSync(first, second, block);
    }
    void setEmpresa(double empresa)
    {
        called();
        m_setEmpresa(empresa);
    }
    void exportWindow(int32_t first, uint8_t modal)
    {
        called();
        m_exportWindow(first, modal);
    }
    void libExit()
    {
        m_libExit();
        // Elsewhere than on the host's thread LibExit is refused.
        if (std::this_thread::get_id() == m_hostThread)
            m_needsLibExit = false;
    }
    QByteArray lastError() const { return QByteArray(m_lastError()); }

    // DBSyncXE with a connection block; what LastError says after it.
    QByteArray connectWith(const QByteArray &block)
    {
        dbSync(0, 0, block.constData());
        return lastError();
    }

    // Unloads now, for a test of the unload itself.
    bool unload() { return m_library.unload(); }

private:
    template<typename Proc>
    Proc exported(const char *name)
    {
        const auto proc = reinterpret_cast<Proc>(m_library.resolve(name));
        if (!proc && m_problem.isEmpty())
            m_problem = QStringLiteral("no export ") + QLatin1String(name);
        return proc;
    }
    void load()
    {
        if (!m_library.load()) {
            m_problem = m_library.errorString();
            return;
        }
        m_dbSync = exported<DBSyncXEProc>("DBSyncXE");
        m_setEmpresa = exported<SetEmpresaProc>("SetEmpresa");
        m_exportWindow = exported<Ex_F_ApuracaoAgregarCarnesProc>("Ex_F_ApuracaoAgregarCarnes");
        m_libExit = exported<LibExitProc>("LibExit");
        m_lastError = exported<LastErrorProc>("LastError");
    }
    void called()
    {
        if (std::this_thread::get_id() == m_hostThread)
            m_needsLibExit = true;
    }

    std::optional<ServerClockShift> m_clock; // the last to go
    QLibrary m_library{libraryPath()};
    QString m_problem;
    const std::thread::id m_hostThread = std::this_thread::get_id();
    bool m_needsLibExit = false; // an export called since the last LibExit
    DBSyncXEProc m_dbSync = nullptr;
    SetEmpresaProc m_setEmpresa = nullptr;
    Ex_F_ApuracaoAgregarCarnesProc m_exportWindow = nullptr;
    LibExitProc m_libExit = nullptr;
    LastErrorProc m_lastError = nullptr;
};

QByteArray withLine(const QByteArray &block, const QByteArray &name, const QByteArray &value)
{
    QList<QByteArray> out;
    for (const QByteArray &line : block.split('\n')) {
        const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
        if (trimmed.isEmpty())
            continue;
        out.append(trimmed.startsWith(name + '=') ? name + '=' + value : trimmed);
    }
    return out.join("\r\n") + "\r\n";
}

QList<QWidget *> exportWindows()
{
    QList<QWidget *> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("F_ApuracaoAgregarCarnes"))
            windows.append(window);
    }
    return windows;
}

// What a modal call showed, seen from a timer of the test's thread that runs inside the
// call's modal loop: the export window is closed as its close box would; a message box
// has its text read and is answered.
struct ModalWatch
{
    QStringList seen;
    QTimer timer;

    ModalWatch()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                seen.append(QStringLiteral("box: ") + box->text());
                box->done(QMessageBox::Ok);
            } else {
                seen.append(QStringLiteral("window: ") + modal->objectName() + u' ' + modal->windowTitle());
                modal->close();
            }
        });
        timer.start();
    }
};

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_database;

    QString connectionFile() const { return m_database + QStringLiteral(".conn"); }
    QByteArray block() const { return contents(connectionFile()); }

    // The stand-in's connection file; given a password, a copy of the block with that
    // password instead, in a file of that name (empty when it cannot be written).
    QString connectionWith(const QByteArray &password, const QString &name) const
    {
        if (password.isEmpty())
            return connectionFile();
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(withLine(block(), "PASSWORD", password)) < 0)
            return QString();
        return path;
    }

    // A whole round on the loaded plug-in: connect with the block, switch to company 2,
    // release; what LastError said after each step.
    QByteArray wholeRound(Plugin &plugin) const
    {
        QByteArray said = "DBSyncXE: " + plugin.connectWith(block());
        plugin.setEmpresa(2);
        said += " | SetEmpresa: " + plugin.lastError();
        plugin.libExit();
        said += " | LibExit: " + plugin.lastError();
        return said;
    }
    static constexpr const char *kCleanRound = "DBSyncXE:  | SetEmpresa:  | LibExit: ";

    // The C host in one of its modes, on the stand-in's connection file unless another
    // is given.
    ProgramRun runCHost(const QString &mode, const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(),
                        const QString &connection = QString()) const
    {
        return ProgramRun::of(QStringLiteral("c_host"),
                              {libraryPath(), connection.isEmpty() ? connectionFile() : connection, mode}, env);
    }

    // The environment of a host that exits without LibExit: the font database is then
    // never torn down, and the process's own tear-down loses fontconfig's parsed
    // configuration; under LeakSanitizer that is fontconfig's, not the library's. Empty
    // when the suppressions cannot be written.
    QProcessEnvironment withoutLibExit() const
    {
        const QString suppressions = m_dir.filePath(QStringLiteral("lsan.supp"));
        if (!writeFile(suppressions, "leak:libfontconfig.so\n"))
            return {};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions);
        return env;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_database = m_dir.filePath(QStringLiteral("host.db"));
        const ProgramRun init =
            ProgramRun::of(QStringLiteral("agregar"),
                           {QStringLiteral("db"), QStringLiteral("init"), m_database, QStringLiteral("--demo")});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
    }

#if !defined(Q_OS_WIN)
    // On Windows the build machine checks the DLL's export table and symbols instead
    // (dll_exports.cmake, dll_symbols.cmake): Linux's nm does not run there.
    void onlyTheExportsAreVisible()
    {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), libraryPath()});
        QVERIFY(nm.waitForFinished());
        QStringList names;
        for (const QByteArray &line : nm.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[1] == "T")
                names.append(QString::fromLatin1(parts[2]));
        }
        names.removeAll(QStringLiteral("_init"));
        names.removeAll(QStringLiteral("_fini"));
        names.sort();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("DBSyncXE"), QStringLiteral("Ex_F_ApuracaoAgregarCarnes"),
                              QStringLiteral("LastError"), QStringLiteral("LibExit"), QStringLiteral("SetEmpresa")}));
    }

    // What ships to plants carries neither the stand-in's tools (demo data, db init) nor
    // what only the tests use.
    void carriesNoToolsNorTestSupport_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name : {"DemoData", "DemoRegistry", "DemoSales", "DatabaseCreator", "DbCommand",
                                 "createDatabase", "addLogin", "runDbCommand", "schemaDdl", "TaxIds",
                                 "qInitResources_standin", "ScriptedDialogs", "ModalDriver", "StandinFixture"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void carriesNoToolsNorTestSupport()
    {
        QFETCH(QString, name);
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-C"), libraryPath()});
        QVERIFY(nm.waitForFinished());
        const QString symbols = QString::fromLatin1(nm.readAllStandardOutput());
        // The symbol table is there to look into: the library's own classes show.
        QVERIFY(symbols.contains(QStringLiteral("agregar::TGlobal_Library")));
        QVERIFY(symbols.contains(QStringLiteral("agregar::standin::ConnectionSetup")));
        QVERIFY2(!symbols.contains(name), qPrintable(name));
    }

#endif

    // Exports called out of order answer with a message, never a crash; a later call
    // that succeeds empties LastError().
    void exportsOutOfOrder()
    {
        Plugin plugin;
        QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));

        plugin.setEmpresa(2); // before DBSyncXE
        QCOMPARE(plugin.lastError(), QStringLiteral("Não há conexão com o banco de dados.").toLatin1());
        for (const uint8_t modal : {1, 0}) { // no window, no application object, no abort
            plugin.exportWindow(0, modal);
            QCOMPARE(plugin.lastError(), QStringLiteral("Não há conexão com o banco de dados.").toLatin1());
        }
        const QByteArray refused = plugin.connectWith(withLine(block(), "PASSWORD", "Errada1"));
        QVERIFY(refused.contains("ORA-01017"));
        // What follows a refused connection says so, and why.
        plugin.setEmpresa(2);
        QCOMPARE(plugin.lastError(),
                 QStringLiteral("Não há conexão com o banco de dados. A última conexão falhou: ").toLatin1() + refused);
        plugin.exportWindow(0, 1);
        QCOMPARE(plugin.lastError(),
                 QStringLiteral("Não há conexão com o banco de dados. A última conexão falhou: ").toLatin1() + refused);
        QCOMPARE(plugin.connectWith(block()), QByteArray());
        plugin.libExit();
        QCOMPARE(plugin.lastError(), QByteArray());

        plugin.libExit(); // a second release does nothing
        QCOMPARE(plugin.lastError(), QByteArray());
        // After LibExit the library starts afresh, as if loaded anew.
        plugin.setEmpresa(2);
        QCOMPARE(plugin.lastError(), QStringLiteral("Não há conexão com o banco de dados.").toLatin1());
        QCOMPARE(wholeRound(plugin), kCleanRound);
        QVERIFY(plugin.unload());
    }

    // LastError() speaks the installation's code page, as the block comes in. The
    // characters are those windows-1252 has where Latin-1 has control characters: a text
    // sent back as it came would pass with either, a file name read from the block only
    // with the right one.
    void lastErrorInTheInstallationCodePage_data()
    {
        QTest::addColumn<QByteArray>("serverName"); // windows-1252; %1: the test's folder
        QTest::addColumn<QByteArray>("lastError");  // its end
        QTest::newRow("a server name sent back")
            << QByteArray("PRODU\x80\x93\x8a") << QByteArray("conectar a \"PRODU\x80\x93\x8a\".");
        QTest::newRow("a database file named") << QByteArray("sqlite:%1/PRODU\x80\x93\x8a.db") << QByteArray();
    }
    void lastErrorInTheInstallationCodePage()
    {
        QFETCH(QByteArray, serverName);
        QFETCH(QByteArray, lastError);
        // The demo database under that name, with the schema files beside it.
        const QString renamed = QStringLiteral("PRODU\u20ac\u201c\u0160.db");
        for (const QString &name : QDir(m_dir.path()).entryList({QStringLiteral("host.db*")}, QDir::Files)) {
            const QString copy = m_dir.filePath(renamed + name.mid(QStringLiteral("host.db").size()));
            QVERIFY(QFile::exists(copy) || QFile::copy(m_dir.filePath(name), copy));
        }
        const QByteArray folder = m_dir.path().toLatin1();
        QCOMPARE(QString::fromLatin1(folder), m_dir.path()); // ASCII, the same in any code page
        Plugin plugin;
        QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));
        const QByteArray said = plugin.connectWith(withLine(block(), "SERVER NAME", serverName.replace("%1", folder)));
        QVERIFY2(lastError.isEmpty() ? said.isEmpty() : said.endsWith(lastError), said.constData());
    }

    // A host that exits without LibExit, after a DBSyncXE that succeeded or failed,
    // still exits cleanly.
    void exitWithoutLibExit_data()
    {
        QTest::addColumn<QByteArray>("password"); // empty: the block's own
        QTest::newRow("connected") << QByteArray();
        QTest::newRow("refused") << QByteArray("Errada1");
    }
    void exitWithoutLibExit()
    {
        QFETCH(QByteArray, password);
        const QString connection = connectionWith(password, QStringLiteral("exit.conn"));
        QVERIFY(!connection.isEmpty());
        const QProcessEnvironment env = withoutLibExit();
        QVERIFY(!env.isEmpty());
        const ProgramRun run = runCHost(QStringLiteral("no-libexit"), env, connection);
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QVERIFY2(run.out.contains(password.isEmpty() ? u"DBSyncXE: connected" : u"ORA-01017"),
                 qPrintable(run.out + run.err));
    }

    // DBSyncXE reads the installation's settings inside the host: a pipe or a folder
    // there is refused at once through LastError, naming the file, and the host goes on.
    void settingsFileThatIsNoFile_data()
    {
        QTest::addColumn<QString>("name"); // in the test's folder; empty: a pipe
        QTest::addColumn<QString>("problem");
        QTest::newRow("a pipe") << QString() << agregar::test::SpecialFiles::pipeIs();
        QTest::newRow("a folder") << QStringLiteral("pasta.conf") << QStringLiteral("é uma pasta");
    }
    void settingsFileThatIsNoFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString settings =
            name.isEmpty() ? agregar::test::SpecialFiles::makePipe(dir.path()) : dir.filePath(name);
        QVERIFY(!settings.isEmpty());
        QVERIFY(name.isEmpty() || QDir().mkdir(settings));
        QProcessEnvironment env = withoutLibExit();
        QVERIFY(!env.isEmpty());
        env.insert(QStringLiteral("AGREGAR_SETTINGS"), settings);
        const ProgramRun run = runCHost(QStringLiteral("no-libexit"), env);
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QCOMPARE(run.out,
                 QStringLiteral("load: ok\nDBSyncXE: O arquivo de configurações \"%1\" %2.\n")
                     .arg(QDir::toNativeSeparators(settings), problem));
    }

    // A host in C, through the documented calling conventions: load, connect, switch,
    // refuse a company that is no number, release and unload, twice in one process.
    void cHostWholeSequence()
    {
        const ProgramRun run = runCHost(QStringLiteral("sequence"));
        QVERIFY2(run.exitCode == 0
                     // c_host prints LastError()'s windows-1252 bytes, read here as UTF-8.
                     && run.out.contains(
                         QStringLiteral("round 2\nload: ok\nDBSyncXE: ok\nSetEmpresa(2): ok\nSetEmpresa(NaN): ")
                         + QString::fromUtf8(QStringLiteral("nan não é um código de empresa.").toLatin1())
                         + QStringLiteral("\nSetEmpresa(1): ok\nLibExit: ok\nunload: ok\n")),
                 qPrintable(run.out + run.err));
    }

    // Two threads whose first calls meet (one connects, one sets the company): the library
    // starts once, under a lock; the thread that started it is the host's, the other is
    // refused, and nothing crashes (one run in five did). A process for each run, as the
    // race is in the start-up; both threads end, so LibExit is refused after them and
    // the process exits with the library loaded and unreleased.
    void firstCallsOfTwoThreadsAtOnce()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // c_host prints LastError()'s windows-1252 bytes, read here as UTF-8.
        const QString refused = QString::fromUtf8(
            QStringLiteral("As funções da biblioteca devem ser chamadas na thread que iniciou a biblioteca.")
                .toLatin1());
        const QStringList outcomes{
            QStringLiteral("load: ok\nDBSyncXE on one thread: ok\nSetEmpresa on the other: ") + refused + u'\n',
            QStringLiteral("load: ok\nDBSyncXE on one thread: ") + refused
                + QStringLiteral("\nSetEmpresa on the other: ")
                + QString::fromUtf8(QStringLiteral("Não há conexão com o banco de dados.\n").toLatin1())};
        const QString end = QStringLiteral("LibExit on the main thread: ") + refused + u'\n';
        for (int run = 0; run < 24; ++run) {
            const ProgramRun r = runCHost(QStringLiteral("two-threads"), env);
            QVERIFY2(r.exitCode == 0,
                     qPrintable(QStringLiteral("run %1: exit %2\n").arg(run).arg(r.exitCode) + r.out + r.err));
            QVERIFY2(r.out.endsWith(end), qPrintable(r.out + r.err));
            QVERIFY2(outcomes.contains(r.out.chopped(end.size())), qPrintable(r.out + r.err));
        }
    }

    // A host that unloads the library without LibExit exits cleanly: the library stays
    // loaded until the process ends, so its objects never outlive their code; a later
    // load finds it as it was left and goes on, through LibExit, as the first did.
    void unloadWithoutLibExit_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("out");
        const QString unloaded = QStringLiteral("load: ok\nDBSyncXE: ok\nunload: ok, still loaded\n");
        QTest::newRow("then exit") << "unload-no-libexit" << unloaded;
        QTest::newRow("then load again") << "reload"
                                         << unloaded
                + "load: ok\nDBSyncXE: ok\nSetEmpresa(2): ok\nLibExit: ok\nunload: ok\n";
    }
    void unloadWithoutLibExit()
    {
        QFETCH(QString, mode);
        QFETCH(QString, out);
        // As when exiting without LibExit: fontconfig's configuration is never freed.
        const QString suppressions = m_dir.filePath(QStringLiteral("lsan.supp"));
        QVERIFY(writeFile(suppressions, "leak:libfontconfig.so\n"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=") + suppressions);
        const ProgramRun run = runCHost(mode, env);
        QVERIFY2(run.exitCode == 0, qPrintable(QStringLiteral("exit %1\n").arg(run.exitCode) + run.out + run.err));
        QCOMPARE(run.out, out);
    }

    // A window system that cannot start never aborts the host: the library draws off
    // screen and, asked for a window nobody could see (a modal one would hold the host's
    // thread for good), opens none and says why, naming the fallback.
    void windowWithoutAWindowSystem_data()
    {
        QTest::addColumn<QString>("platform"); // null: not set
        QTest::addColumn<QString>("display");  // null: not set
        QTest::addColumn<QString>("why");
        QTest::newRow("misspelt platform")
            << "nosuch" << QString()
            << "a plataforma de janelas \"nosuch\" pedida em QT_QPA_PLATFORM não pôde ser iniciada";
#if !defined(Q_OS_WIN)
        QTest::newRow("xcb, dead display")
            << "xcb"
            << ":77"
            << "a plataforma de janelas \"xcb\" pedida em QT_QPA_PLATFORM não pôde ser iniciada";
        QTest::newRow("own platform, dead display") << QString() << ":77"
                                                    << "nenhum servidor X responde em DISPLAY=:77";
        QTest::newRow("own platform, no display") << QString() << QString() << "DISPLAY não está definida";
#endif
    }
    void windowWithoutAWindowSystem()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, why);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &name :
             {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")})
            env.remove(name);
        if (!platform.isNull())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (!display.isNull())
            env.insert(QStringLiteral("DISPLAY"), display);
        QProcess host;
        host.setProcessEnvironment(env);
        host.setStandardInputFile(QProcess::nullDevice());
        host.start(binDir() + QStringLiteral("/c_host"),
                   {libraryPath(), connectionFile(), QStringLiteral("window-calls")});
        QVERIFY(host.waitForFinished(60000));
        QByteArray out = host.readAllStandardOutput();
        out.replace("\r\n", "\n");
        QVERIFY2(host.exitStatus() == QProcess::NormalExit && host.exitCode() == 0,
                 (out + host.readAllStandardError()).constData());
        // LastError() speaks the installation's code page, windows-1252 here.
        const QByteArray refused = (QStringLiteral("A janela não foi aberta: ") + why
                                    + QStringLiteral(". A biblioteca passou à plataforma \"offscreen\", que desenha"
                                                     " fora da tela, onde ninguém veria a janela.\n"))
                                       .toLatin1();
        QCOMPARE(out,
                 "load: ok\nDBSyncXE: ok\nEx_F_ApuracaoAgregarCarnes(0, 1): " + refused
                     + "Ex_F_ApuracaoAgregarCarnes(0, 0): " + refused + "LibExit: ok\nunload: ok\n");
    }

#if !defined(Q_OS_WIN)
    // A DISPLAY that names no X server: the library draws its windows off screen, as it
    // does without one, instead of aborting the host's process.
    void cHostWithADeadDisplay()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
        const ProgramRun run = runCHost(QStringLiteral("sequence"), env);
        QVERIFY2(run.exitCode == 0 && run.out.contains(u"round 2\nload: ok\nDBSyncXE: ok\n"),
                 qPrintable(run.out + run.err));
    }
#endif

#if defined(Q_OS_WIN)
    // On Windows the library's own application object takes Windows' own platform, and
    // a modeless window lives in the host's message loop: the C host finds it as a
    // top-level window, closes it with WM_CLOSE through its own loop, then releases.
    void cHostModelessWindowInTheHostsLoop()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const ProgramRun run = runCHost(QStringLiteral("modeless"), env);
        QVERIFY2(run.exitCode == 0
                     && run.out.contains(u"window: shown\nwindow: closed\nwindow: freed\nLibExit: ok\nunload: ok\n"),
                 qPrintable(run.out + run.err));
    }

    // The library's application object is a plug-in's: the host's DPI awareness, which
    // it never set, is the same after the first window as before it (Qt's own choice
    // for a process would be per monitor, version 2).
    void cHostDpiAwarenessUntouched()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const ProgramRun run = runCHost(QStringLiteral("dpi"), env);
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        const QRegularExpressionMatch awareness =
            QRegularExpression(QStringLiteral("awareness: (-?\\d) before, (-?\\d) after\n")).match(run.out);
        QVERIFY2(awareness.hasMatch(), qPrintable(run.out + run.err));
        QVERIFY2(awareness.captured(1) != QStringLiteral("3"), qPrintable(run.out));
        QCOMPARE(awareness.captured(2), awareness.captured(1));
    }

    // The library's folder without Qt's "platforms" in it: Qt would show its own box and
    // end the host; DBSyncXE says what is missing, and where it belongs, instead, and the
    // host goes on.
    void cHostInAFolderWithoutPlatformPlugins()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString host = folder.filePath(QStringLiteral("c_host.exe"));
        const QString library = folder.filePath(QStringLiteral("agregarcarnes.dll"));
        const QString ownFolder = folder.filePath(QStringLiteral("agregarcarnes"));
        QVERIFY(QFile::copy(binDir() + QStringLiteral("/c_host.exe"), host));
        QVERIFY(QFile::copy(libraryPath(), library));
        QVERIFY(QDir().mkpath(ownFolder));
        QVERIFY(QFile::copy(binDir() + QStringLiteral("/agregarcarnes-core.dll"),
                            ownFolder + QStringLiteral("/agregarcarnes-core.dll")));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"})
            env.remove(QString::fromLatin1(name));
        // Qt's and the C runtime's DLLs are found on the PATH, as a host's own could be.
        env.insert(QStringLiteral("PATH"),
                   QDir::toNativeSeparators(binDir()) + u';' + env.value(QStringLiteral("PATH")));
        QProcess run;
        run.setProcessEnvironment(env);
        run.setStandardInputFile(QProcess::nullDevice());
        run.start(host, {library, connectionFile(), QStringLiteral("no-libexit")});
        QVERIFY2(run.waitForFinished(120000), "the host did not end");
        const QString out = QString::fromLatin1(run.readAllStandardOutput());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(out));
        const QString platforms = QDir::toNativeSeparators(ownFolder + QStringLiteral("/platforms"));
        QVERIFY2(
            out.contains(QStringLiteral("DBSyncXE: A biblioteca não pode abrir janelas: nenhum plug-in de plataforma"
                                        " do Qt (qwindows.dll, qoffscreen.dll) foi encontrado em "))
                && out.contains(platforms, Qt::CaseInsensitive)
                && out.contains(QStringLiteral("a pasta \"platforms\" deve estar dentro de %1.")
                                    .arg(QDir::toNativeSeparators(ownFolder)),
                                Qt::CaseInsensitive),
            qPrintable(out));
    }

    // From a window of its own the host asks for the export window modally; a timer of
    // its thread looks from inside the call. The window is modal to the host's windows as
    // the host's own toolkit makes one: owned by the host's active window, which is
    // disabled for the call, with no taskbar button of its own, centred on its owner; so
    // is the clock guard's warning where the clocks disagree. A host that destroys its
    // window during the call takes the export window with it (Windows destroys owned
    // windows with their owner): the call returns, and the library opens its window again.
    void cHostModalCallFromItsWindow_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("clockShift"); // seconds the server's clock runs ahead
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("after");
        QTest::newRow("the export window")
            << QStringLiteral("modal-owner") << 0
            << QStringLiteral("during the call: host disabled, owner the host, no taskbar button, centred on the host")
            << QStringLiteral("after the call: host enabled, active");
        QTest::newRow("the clock guard's warning")
            << QStringLiteral("clock-warning") << 10 * 3600
            << QStringLiteral("during the warning: host disabled, owner the host, no taskbar button")
            << QStringLiteral("after the call: host enabled, active");
        QTest::newRow("the host's window destroyed")
            << QStringLiteral("owner-destroyed") << 0 << QStringLiteral("during the call: the host's window destroyed")
            << QStringLiteral("after the call: export window gone\nEx_F_ApuracaoAgregarCarnes(0, 0): ok");
    }
    void cHostModalCallFromItsWindow()
    {
        QFETCH(QString, mode);
        QFETCH(int, clockShift);
        QFETCH(QString, during);
        QFETCH(QString, after);
        QCOMPARE(shiftServerClock(m_database, clockShift), QString());
        const auto restore = qScopeGuard([this] { shiftServerClock(m_database, 0); });
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const ProgramRun run = runCHost(mode, env);
        QVERIFY2(run.exitCode == 0
                     && run.out.contains(QStringLiteral("host window: active\nDBSyncXE: ok\n") + during
                                         + QStringLiteral("\nEx_F_ApuracaoAgregarCarnes(0, 1): ok\n") + after
                                         + QStringLiteral("\nLibExit: ok\nunload: ok\n")),
                 qPrintable(run.out + run.err));
    }

#if defined(__i386__) || defined(__x86_64__)
    // A Delphi host's user exports a month through the modal window, typing as Windows
    // delivers keys: the six files are the command line's, byte for byte, and the host's
    // floating-point settings are its own after every call.
    void cHostExportsAMonthThroughTheModalWindow()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        const ProgramRun run = runCHost(QStringLiteral("modal-export"), env);
        QVERIFY2(run.exitCode == 0
                     && run.out.contains(u"DBSyncXE: ok\nDBSyncXE: settings kept\n"
                                         "typist: the period's warning\ntypist: the question\ntypist: the outcome\n"
                                         "Ex_F_ApuracaoAgregarCarnes(0, 1): ok\n"
                                         "Ex_F_ApuracaoAgregarCarnes(0, 1): settings kept\nfiles written: six\n"
                                         "LibExit: ok\nunload: ok\nLibExit: settings kept\n"),
                 qPrintable(run.out + run.err));

        const QString typed = QFileInfo(connectionFile()).dir().filePath(QStringLiteral("modal-export"));
        const QString command = m_dir.filePath(QStringLiteral("command-export"));
        QVERIFY(QDir().mkpath(command));
        const ProgramRun exported = ProgramRun::of(
            QStringLiteral("agregar"),
            {QStringLiteral("export"), QStringLiteral("--connection"), connectionFile(), QStringLiteral("--company"),
             QStringLiteral("1"), QStringLiteral("--from"), QStringLiteral("2026-11-01"), QStringLiteral("--to"),
             QStringLiteral("2026-11-30"), QStringLiteral("--out"), command, QStringLiteral("--yes")});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        const QStringList names = QDir(command).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names.size(), 6);
        QCOMPARE(QDir(typed).entryList(QDir::Files, QDir::Name), names);
        for (const QString &name : names)
            QVERIFY2(contents(QDir(typed).filePath(name)) == contents(QDir(command).filePath(name)), qPrintable(name));
    }
#endif

    // The loader in the host's folder without its folder, with an empty one, or with the
    // real library but none of the DLLs it needs: every export returns, and LastError()
    // names what is missing (in the workstation's code page, windows-1252 here); the host
    // unloads it and goes on.
    void loaderWithoutItsFolder_data()
    {
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<QStringList>("files"); // copied into it from the build's bin folder
        QTest::addColumn<QString>("said");      // %1 the folder
        QTest::newRow("no folder") << false << QStringList()
                                   << "A pasta %1 não existe: agregarcarnes.dll carrega dela a biblioteca"
                                      " agregarcarnes-core.dll e os arquivos que ela usa. Copie a pasta"
                                      " agregarcarnes inteira para junto de agregarcarnes.dll.";
        QTest::newRow("empty folder") << true << QStringList()
                                      << "O arquivo %1\\agregarcarnes-core.dll não existe: a pasta %1 está"
                                         " incompleta. Copie a pasta agregarcarnes inteira de novo.";
        QTest::newRow("the library alone")
            << true << QStringList{QStringLiteral("agregarcarnes-core.dll")}
            << "A biblioteca %1\\agregarcarnes-core.dll não pôde ser carregada (erro 126 do Windows";
    }
    void loaderWithoutItsFolder()
    {
        QFETCH(bool, withFolder);
        QFETCH(QStringList, files);
        QFETCH(QString, said);
        QTemporaryDir host;
        QVERIFY(host.isValid());
        QVERIFY(QFile::copy(libraryPath(), host.filePath(QStringLiteral("agregarcarnes.dll"))));
        const QString folder = host.filePath(QStringLiteral("agregarcarnes"));
        if (withFolder)
            QVERIFY(QDir().mkdir(folder));
        for (const QString &file : std::as_const(files))
            QVERIFY(QFile::copy(binDir() + u'/' + file, folder + u'/' + file));
        QProcess run;
        run.setStandardInputFile(QProcess::nullDevice());
        run.start(binDir() + QStringLiteral("/c_host"),
                  {host.filePath(QStringLiteral("agregarcarnes.dll")), connectionFile(), QStringLiteral("no-library")});
        QVERIFY(run.waitForFinished(60000));
        QByteArray out = run.readAllStandardOutput();
        out.replace("\r\n", "\n");
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 (out + run.readAllStandardError()).constData());
        const QByteArray message = said.arg(QDir::toNativeSeparators(folder)).toLatin1();
        const QList<QByteArray> lines = out.split('\n');
        const QList<QByteArray> steps{
            "DBSyncXE: ", "SetEmpresa(2): ", "Ex_F_ApuracaoAgregarCarnes(0, 1): ", "LibExit: "};
        QCOMPARE(lines.size(), steps.size() + 3);
        QCOMPARE(lines.first(), QByteArray("load: ok"));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QByteArray &line = lines.at(i + 1);
            QVERIFY2(line.startsWith(steps.at(i) + message), line.constData());
        }
        QCOMPARE(lines.at(steps.size() + 1), QByteArray("unload: ok"));
    }

    // IT staff read the version in each shipped file's properties, as agregar --version
    // prints it: the project's, the same in the four files, with a description in
    // Portuguese.
    void versionResources_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("description");
        QTest::newRow("loader") << libraryPath()
                                << "Agregar Carnes RS: biblioteca do ERP (carrega a pasta agregarcarnes ao lado)";
        QTest::newRow("real library")
            << QStringLiteral(AGREGAR_REAL_LIBRARY_FILE)
            << "Agregar Carnes RS: a biblioteca da exportação, carregada por agregarcarnes.dll";
        QTest::newRow("agregar.exe") << binDir() + QStringLiteral("/agregar.exe")
                                     << "Agregar Carnes RS: exportação e tabela de códigos na linha de comando";
        QTest::newRow("agregar-host.exe")
            << binDir() + QStringLiteral("/agregar-host.exe")
            << "Agregar Carnes RS: hospedeiro de teste que carrega a biblioteca como o ERP";
    }
    void versionResources()
    {
        QFETCH(QString, file);
        QFETCH(QString, description);
        const std::wstring path = QDir::toNativeSeparators(file).toStdWString();
        DWORD handle = 0;
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
        QVERIFY2(size > 0, qPrintable(file));
        QByteArray info(qsizetype(size), '\0');
        QVERIFY(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
        const auto text = [&info](const wchar_t *name) {
            void *value = nullptr;
            UINT length = 0;
            const std::wstring query = std::wstring(L"\\StringFileInfo\\041604B0\\") + name;
            if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0)
                return QString();
            return QString::fromWCharArray(static_cast<const wchar_t *>(value), int(length) - 1);
        };
        QCOMPARE(text(L"FileVersion"), QStringLiteral(AGREGAR_VERSION));
        QCOMPARE(text(L"ProductVersion"), QStringLiteral(AGREGAR_VERSION));
        QCOMPARE(text(L"FileDescription"), description);
        QCOMPARE(text(L"OriginalFilename"), QFileInfo(file).fileName());
        QVERIFY(!text(L"CompanyName").isEmpty());
        void *fixed = nullptr;
        UINT length = 0;
        QVERIFY(VerQueryValueW(info.data(), L"\\", &fixed, &length) && length >= sizeof(VS_FIXEDFILEINFO));
        const auto *numbers = static_cast<const VS_FIXEDFILEINFO *>(fixed);
        const QStringList parts = QStringLiteral(AGREGAR_VERSION).split(u'.');
        QCOMPARE(int(HIWORD(numbers->dwFileVersionMS)), parts.value(0).toInt());
        QCOMPARE(int(LOWORD(numbers->dwFileVersionMS)), parts.value(1).toInt());
        const ProgramRun version = ProgramRun::of(QStringLiteral("agregar"), {QStringLiteral("--version")});
        QCOMPARE(version.out, QStringLiteral("agregar %1\n").arg(QStringLiteral(AGREGAR_VERSION)));
    }
#endif

    // The thread that connected has ended; the next one, which may well be given its
    // id, is refused: it is not the host's interface thread, and releasing the library
    // there would free windows that belong to a thread no longer running.
    void callsFromAThreadAfterTheHostThreadEnded()
    {
        // The library is never released there: nothing to report as a leak.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        const ProgramRun run = runCHost(QStringLiteral("ended-thread"), env);
        // c_host prints LastError()'s windows-1252 bytes, read here as UTF-8.
        const QString refused = QString::fromUtf8(
            QStringLiteral("As funções da biblioteca devem ser chamadas na thread que iniciou a biblioteca.")
                .toLatin1());
        QVERIFY2(
            run.exitCode == 0
                && run.out.contains(QStringLiteral("DBSyncXE on the first thread: ok\nSetEmpresa on the next thread: ")
                                    + refused + QStringLiteral("\nLibExit on the next thread: ") + refused + u'\n'),
            qPrintable(run.out + run.err));
    }

    // The host calls on its interface thread; a call from another thread is refused at
    // once and says why, and the library goes on working on its own thread.
    void callsFromAnotherThreadAreRefused()
    {
        Plugin plugin;
        QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));
        QCOMPARE(plugin.connectWith(block()), QByteArray());

        QByteArray fromOther;
        std::thread other([&] {
            plugin.setEmpresa(2);
            fromOther = plugin.lastError();
            plugin.libExit();
            fromOther += '|';
            fromOther += plugin.lastError();
        });
        other.join();
        const QByteArray refused =
            QStringLiteral("As funções da biblioteca devem ser chamadas na thread que iniciou a biblioteca.")
                .toLatin1();
        QCOMPARE(fromOther, refused + '|' + refused);
        plugin.setEmpresa(2);
        QCOMPARE(plugin.lastError(), QByteArray());
        plugin.libExit();
        QCOMPARE(plugin.lastError(), QByteArray());
    }

    // Load, connect, switch, release and unload, twice in one process, on one application
    // object: the library's own, made as a plug-in's, outlives LibExit and the unload.
    void loadConnectReleaseUnloadTwice()
    {
        QPointer<QCoreApplication> application;
        for (int round = 0; round < 2; ++round) {
            Plugin plugin;
            QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));
            QCOMPARE(wholeRound(plugin), kCleanRound);
            QVERIFY(plugin.unload());
            QVERIFY(QCoreApplication::instance());
            QVERIFY(QCoreApplication::testAttribute(Qt::AA_PluginApplication));
            if (round == 0)
                application = QCoreApplication::instance();
            QCOMPARE(QCoreApplication::instance(), application.data());
        }
    }

    // Twenty rounds of a host written in C in one process: load, connect, switch,
    // release, unload.
    void cHostTwentyRounds()
    {
        const ProgramRun run = runCHost(QStringLiteral("rounds"));
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        QCOMPARE(run.out, QStringLiteral("load: ok\n").repeated(20) + QStringLiteral("rounds: 20\n"));
    }

#if defined(Q_PROCESSOR_X86)
    // A host with a Delphi program's floating-point settings (invalid operation, division
    // by zero and overflow unmasked) finds them as it set them after every call, and on
    // Windows after its loop has served the library's modeless window.
    void cHostWithUnmaskedFloatingPointExceptions()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#if defined(Q_OS_WIN)
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // Windows' own windows
        const QString window = QStringLiteral("messages: settings kept\nclosed: settings kept\n"
                                              "Ex_F_ApuracaoAgregarCarnes(0, 1): ok\n"
                                              "Ex_F_ApuracaoAgregarCarnes(0, 1): settings kept\n");
#else
        const QString window;
#endif
        const ProgramRun run = runCHost(QStringLiteral("unmasked"), env);
        QVERIFY2(run.exitCode == 0, qPrintable(QStringLiteral("exit %1\n").arg(run.exitCode) + run.out + run.err));
        QCOMPARE(run.out,
                 QStringLiteral("load: ok\nDBSyncXE: ok\nDBSyncXE: settings kept\nSetEmpresa(2): ok\n"
                                "SetEmpresa(2): settings kept\nEx_F_ApuracaoAgregarCarnes(0, 0): ok\n"
                                "Ex_F_ApuracaoAgregarCarnes: settings kept\n")
                     + window + QStringLiteral("LibExit: ok\nLibExit: settings kept\n"));
    }
#endif

    // The two search dialogs come with the application object, once each, and LibExit
    // frees them though they were never shown: the search dialog first, then the
    // multi-select one.
    void libExitFreesTheSearchDialogsNeverShown()
    {
        Plugin plugin;
        QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));
        plugin.dbSync(0, 0, block().constData());
        QCOMPARE(plugin.connectWith(block()), QByteArray());

        const QStringList names{QStringLiteral("F_PesquisaGlobal7"), QStringLiteral("F_PesquisaGlobal7Report")};
        QList<QPointer<QWidget>> dialogs;
        QStringList freed;
        for (const QString &name : names) {
            QList<QWidget *> found;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == name)
                    found.append(window);
            }
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.first()->windowTitle(), QStringLiteral("Pesquisa "));
            QVERIFY(!found.first()->isVisible());
            dialogs.append(found.first());
            QObject::connect(found.first(), &QObject::destroyed, [&freed, name] { freed.append(name); });
        }

        plugin.libExit();
        QCOMPARE(plugin.lastError(), QByteArray());
        QCOMPARE(freed, names);
        for (const QPointer<QWidget> &dialog : dialogs)
            QVERIFY(!dialog);
    }

    // The guard as the host meets it, far from its three hours (tst_clockagreement has
    // the rule itself): the modal window, or the warning and no window.
    void clockGuardOfTheModalWindow_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<QString>("seen");
        QTest::newRow("same time") << 0
                                   << QStringLiteral(
                                          "window: F_ApuracaoAgregarCarnes Exportação Arquivo Agregar Carnes RS");
        QTest::newRow("+10 h") << 10 * 3600
                               << QStringLiteral("box: Data/hora do servidor é muito diferente do computador local.");
    }
    void clockGuardOfTheModalWindow()
    {
        QFETCH(int, shift);
        QFETCH(QString, seen);
        Plugin plugin(m_database, shift);
        QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));
        QCOMPARE(plugin.connectWith(block()), QByteArray());
        {
            ModalWatch watch;
            plugin.exportWindow(0, 1);
            QCOMPARE(plugin.lastError(), QByteArray());
            QCOMPARE(watch.seen, QStringList{seen});
        }
        QCOMPARE(exportWindows(), QList<QWidget *>{});
    }

    // A modeless window never compares the clocks; each call opens one more, and LibExit
    // frees them. A warning would have been a modal box shown inside the call, where the
    // watch's timer runs: once the calls are back, nothing more can come of them.
    void modelessWindows()
    {
        Plugin plugin(m_database, 10 * 3600);
        QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));
        QCOMPARE(plugin.connectWith(block()), QByteArray());
        {
            ModalWatch watch;
            plugin.exportWindow(0, 0);
            QCOMPARE(plugin.lastError(), QByteArray());
            QCOMPARE(exportWindows().size(), 1);
            plugin.exportWindow(0, 0);
            QCOMPARE(plugin.lastError(), QByteArray());
            QCOMPARE(watch.seen, QStringList{});
        }
        const QList<QWidget *> windows = exportWindows();
        QCOMPARE(windows.size(), 2);
        QList<QWidget *> shown;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                shown.append(window);
        }
        QCOMPARE(shown, windows);
        QList<QPointer<QWidget>> open;
        for (QWidget *window : windows) {
            QVERIFY(window->isVisible());
            QVERIFY(!window->isModal());
            QCOMPARE(window->windowTitle(), QStringLiteral("Exportação Arquivo Agregar Carnes RS"));
            open.append(window);
        }
        // The first one closed with its Sair button is freed at once, not only hidden
        // until LibExit; the other stays open.
        auto *sair = windows.first()->findChild<QWidget *>(QStringLiteral("btnSair"));
        QVERIFY(sair);
        QTest::mouseClick(sair, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!open.first());
        QCOMPARE(exportWindows(), QList<QWidget *>{open.last().data()});
        QVERIFY(open.last()->isVisible());
        plugin.libExit();
        QCOMPARE(plugin.lastError(), QByteArray());
        for (const QPointer<QWidget> &window : open)
            QVERIFY(!window);
    }

    void wrongPasswordIsReportedThroughLastError()
    {
        Plugin plugin;
        QVERIFY2(plugin.problem().isEmpty(), qPrintable(plugin.problem()));
        const QByteArray message = plugin.connectWith(withLine(block(), "PASSWORD", "Sen=ha9Errada"));
        QVERIFY2(message.contains("ORA-01017"), message.constData());
        QVERIFY(!message.contains("Sen=ha9Errada"));
    }

    void hostStandIn_data()
    {
        QTest::addColumn<QByteArray>("password"); // empty: the block's own
        QTest::addColumn<int>("exitCode");
        QTest::newRow("whole sequence") << QByteArray() << 0;
        QTest::newRow("wrong password") << QByteArray("Nao3Eh4Esta") << 1;
    }
    void hostStandIn()
    {
        QFETCH(QByteArray, password);
        QFETCH(int, exitCode);
        const QString connection = connectionWith(password, QStringLiteral("wrong.conn"));
        QVERIFY(!connection.isEmpty());
        const ProgramRun run = ProgramRun::of(
            QStringLiteral("agregar-host"),
            {QStringLiteral("--connection"), connection, QStringLiteral("--company"), QStringLiteral("2")});
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
        if (exitCode == 0) {
            for (const char *step : {"DBSyncXE: conectado", "SetEmpresa: empresa 2", "LibExit: biblioteca liberada",
                                     "biblioteca descarregada"})
                QVERIFY2(run.out.contains(QLatin1String(step)), qPrintable(run.out));
        } else {
            QVERIFY2(run.err.contains(u"ORA-01017"), qPrintable(run.err));
            QVERIFY(!(run.out + run.err).contains(QLatin1String(password)));
        }
    }

    // Usage errors stop the host before it loads anything.
    // --modeless opens the export window and waits in the event loop for it to close; a
    // failed connection opens nothing and ends at once.
    void hostModeless_data()
    {
        QTest::addColumn<QByteArray>("password"); // empty: the block's own
        QTest::newRow("connected") << QByteArray();
        QTest::newRow("wrong password") << QByteArray("Nao3Eh4Esta");
    }
    void hostModeless()
    {
        QFETCH(QByteArray, password);
        const QString connection = connectionWith(password, QStringLiteral("wrong-modeless.conn"));
        QVERIFY(!connection.isEmpty());
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(env);
        host.start(binDir() + QStringLiteral("/agregar-host"),
                   {QStringLiteral("--connection"), connection, QStringLiteral("--modeless")});
        if (password.isEmpty()) {
            QByteArray out;
            while (!out.contains("Ex_F_ApuracaoAgregarCarnes: janela aberta") && host.waitForReadyRead(60000))
                out += host.readAllStandardOutput();
            QVERIFY2(out.contains("Ex_F_ApuracaoAgregarCarnes: janela aberta"),
                     (out + host.readAllStandardError()).constData());
            // Nothing can close the window off screen, so the host is ended: it was still
            // waiting for the window, with nothing printed after it and no exit of its own.
            host.kill();
            QVERIFY(host.waitForFinished(10000));
            QCOMPARE(host.exitStatus(), QProcess::CrashExit);
            out += host.readAllStandardOutput();
            QVERIFY2(ProgramRun::lines(out).endsWith(QStringLiteral("Ex_F_ApuracaoAgregarCarnes: janela aberta\n")),
                     out.constData());
        } else {
            QVERIFY(host.waitForFinished(60000));
            QCOMPARE(host.exitCode(), 1);
            const QByteArray out = host.readAllStandardOutput();
            QVERIFY2(!out.contains("janela aberta"), out.constData());
            QVERIFY2(out.contains("LibExit: biblioteca liberada"), out.constData());
        }
    }

#if !defined(Q_OS_WIN)
    // --modeless waits for a window that the user closes: where it could only be drawn
    // off screen, the host says so and ends, never aborted by Qt nor waiting for good.
    void hostModelessWithoutAWindowSystem_data()
    {
        QTest::addColumn<QString>("platform"); // null: not set
        QTest::addColumn<QString>("why");
        QTest::newRow("dead display") << QString() << "nenhum servidor X responde em DISPLAY=:77";
        QTest::newRow("misspelt platform")
            << "nosuch"
            << "a plataforma de janelas \"nosuch\" pedida em QT_QPA_PLATFORM não pôde ser iniciada";
    }
    void hostModelessWithoutAWindowSystem()
    {
        QFETCH(QString, platform);
        QFETCH(QString, why);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
        if (!platform.isNull())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        const ProgramRun run =
            ProgramRun::of(QStringLiteral("agregar-host"),
                           {QStringLiteral("--connection"), connectionFile(), QStringLiteral("--modeless")}, env);
        QVERIFY2(run.exitCode == 1, qPrintable(QStringLiteral("exit %1\n").arg(run.exitCode) + run.out + run.err));
        QVERIFY2(run.err.endsWith(QStringLiteral("agregar-host: --modeless precisa de uma tela para a janela de"
                                                 " exportação (")
                                  + why + QStringLiteral(")\n")),
                 qPrintable(run.err));
        QCOMPARE(run.out, QString());
    }
#endif

    void hostUsage_data()
    {
        QTest::addColumn<QStringList>("args"); // @ stands for the connection block
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // its first line; nothing else when empty
        QTest::addColumn<QString>("problem");
        QTest::newRow("help") << QStringList{"--help"} << 0
                              << "Usage: agregar-host --connection FILE [--company N] [--library PATH] [--modeless]"
                              << "";
        QTest::newRow("help among mistakes")
            << QStringList{"--connection", "--help", "x"} << 0
            << "Usage: agregar-host --connection FILE [--company N] [--library PATH] [--modeless]"
            << "";
        QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("agregar-host " AGREGAR_VERSION)
                                 << "";
        QTest::newRow("nothing") << QStringList{} << 2 << ""
                                 << "falta a opção --connection";
        QTest::newRow("value missing") << QStringList{"--connection"} << 2 << ""
                                       << "--connection precisa de um valor";
        QTest::newRow("option taken for a value") << QStringList{"--connection", "--company", "2"} << 2 << ""
                                                  << "--connection precisa de um valor";
        QTest::newRow("repeated option") << QStringList{"--connection", "@", "--connection", "@"} << 2 << ""
                                         << "--connection foi informada mais de uma vez";
        QTest::newRow("unknown option") << QStringList{"--connection", "@", "--verbose"} << 2 << ""
                                        << "opção desconhecida '--verbose'";
        QTest::newRow("stray word") << QStringList{"--connection", "@", "2"} << 2 << ""
                                    << "argumento inesperado '2'";
        QTest::newRow("company not a number") << QStringList{"--connection", "@", "--company", "dois"} << 2 << ""
                                              << "--company 'dois' não é um código de empresa";
        QTest::newRow("company fractional") << QStringList{"--connection", "@", "--company", "1.5"} << 2 << ""
                                            << "--company '1.5' não é um código de empresa";
    }
    void hostUsage()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, problem);
        for (QString &arg : args)
            arg.replace(u'@', connectionFile());
        const ProgramRun r = ProgramRun::of(QStringLiteral("agregar-host"), args);
        QCOMPARE(r.err,
                 problem.isEmpty() ? QString() : ProgramRun::usageError(QStringLiteral("agregar-host"), problem));
        QCOMPARE(r.out.section(u'\n', 0, 0), out);
        if (out.isEmpty())
            QCOMPARE(r.out, QString());
        QCOMPARE(r.exitCode, exitCode);
    }

    void hostHelpHasALinePerOption()
    {
        const ProgramRun r = ProgramRun::of(QStringLiteral("agregar-host"), {QStringLiteral("-h")});
        QCOMPARE(r.exitCode, 0);
        const QStringList lines = r.out.split(u'\n');
        for (const char *start : {"  --connection FILE ", "  --company N ", "  --library PATH ", "  --modeless ",
                                  "  -h, --help ", "  --version "}) {
            const auto count = std::count_if(
                lines.begin(), lines.end(), [&](const QString &line) { return line.startsWith(QLatin1String(start)); });
            QVERIFY2(count == 1, start);
        }
    }
};

QTEST_APPLESS_MAIN(TestLibrary)
#include "tst_library.moc"
