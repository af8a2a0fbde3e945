// The programs' standard streams: a stream that is no terminal gets no progress line
// and no question, and what the programs write is UTF-8 wherever it goes.
#include "apps/Console.h"
#include "apps/Terminal.h"
#include "standin/StdoutCapture.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstdio>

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
};

QTEST_APPLESS_MAIN(TestTerminal)
#include "tst_terminal.moc"
