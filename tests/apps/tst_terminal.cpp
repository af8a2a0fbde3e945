// The programs' standard streams: a stream that is no terminal gets no progress line
// and no question, and what the programs write is UTF-8 wherever it goes.
#include "apps/Console.h"
#include "apps/Terminal.h"
#include "standin/StdoutCapture.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstdio>

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

using namespace agregar;
using agregar::test::StdoutCapture;

class TestTerminal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void redirectedOutputIsNoTerminal()
    {
        StdoutCapture out;
        StdoutCapture err(stderr);
        QVERIFY(!Terminal::isTerminal(Terminal::Stream::Out));
        QVERIFY(!Terminal::isTerminal(Terminal::Stream::Err));
    }

    // The null device is a character device, as a terminal is, but nobody answers there.
    void theNullDeviceIsNoTerminal()
    {
        QVERIFY(std::freopen(QFile::encodeName(QProcess::nullDevice()).constData(), "r", stdin));
        QVERIFY(!Terminal::isTerminal(Terminal::Stream::In));
    }

    void consoleWritesUtf8()
    {
        StdoutCapture out;
        StdoutCapture err(stderr);
        Console::out() << QStringLiteral("Ação nº 1ª €") << Qt::flush;
        Console::err() << QStringLiteral("Gerando NOTASSA1") << Qt::flush;
        QCOMPARE(out.finish(), QByteArray("A\xC3\xA7\xC3\xA3o n\xC2\xBA 1\xC2\xAA \xE2\x82\xAC"));
        QCOMPARE(err.finish(), QByteArray("Gerando NOTASSA1"));
    }

#if defined(Q_OS_WIN)
    // A console in Brazil's OEM code page (850) shows the accents the program writes, and
    // keeps its code page: the characters go to it as characters, not as UTF-8 bytes.
    void consoleShowsTheCharactersInItsOwnCodePage()
    {
        FreeConsole();
        QVERIFY(AllocConsole());
        QVERIFY(SetConsoleOutputCP(850));
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
        QVERIFY(console != INVALID_HANDLE_VALUE);
        QVERIFY(SetConsoleCursorPosition(console, COORD{0, 0}));
        std::fflush(stdout);
        const int saved = _dup(_fileno(stdout));
        const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY);
        QVERIFY(saved >= 0 && fd >= 0);
        _dup2(fd, _fileno(stdout));
        Console::out() << QStringLiteral("Arquivos da exportação: nº 1ª €") << Qt::flush;
        _dup2(saved, _fileno(stdout));
        _close(saved);
        wchar_t shown[64] = {};
        DWORD read = 0;
        const bool readBack = ReadConsoleOutputCharacterW(console, shown, 31, COORD{0, 0}, &read);
        const UINT codePage = GetConsoleOutputCP();
        _close(fd);
        FreeConsole();
        QVERIFY(readBack);
        QCOMPARE(QString::fromWCharArray(shown, int(read)), QStringLiteral("Arquivos da exportação: nº 1ª €"));
        QCOMPARE(codePage, UINT(850));
    }
#endif
};

QTEST_APPLESS_MAIN(TestTerminal)
#include "tst_terminal.moc"
