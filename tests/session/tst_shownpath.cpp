// How messages show a path: the system's own separators, none doubled where a folder
// that ends in one was joined with a name.
#include "session/ShownPath.h"

#include <QDir>
#include <QTest>

using agregar::shownPath;

class TestShownPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shown_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
#if defined(Q_OS_WIN)
        // On Windows, forward slashes become backslashes, and the doubled separator left where a
        // folder ending in one was joined with a name is reduced to one.
        QTest::newRow("folder typed with slashes") << "C:/ERPDATA/out1\\EMPRESAS.TXT"
                                                   << "C:\\ERPDATA\\out1\\EMPRESAS.TXT";
        QTest::newRow("folder ending in a separator") << "C:\\ERPDATA\\out1\\\\EMPRESAS.TXT"
                                                      << "C:\\ERPDATA\\out1\\EMPRESAS.TXT";
        QTest::newRow("both") << "C:/ERPDATA/out1/\\EMPRESAS.TXT"
                              << "C:\\ERPDATA\\out1\\EMPRESAS.TXT";
        // The two leading backslashes of a network path are kept. Only the doubled separator
        // further on is reduced.
        QTest::newRow("network path") << "\\\\servidor\\erp\\out1\\\\EMPRESAS.TXT"
                                      << "\\\\servidor\\erp\\out1\\EMPRESAS.TXT";
        QTest::newRow("network path with slashes") << "//servidor/erp/out1"
                                                   << "\\\\servidor\\erp\\out1";
        // Joining "C:\" with "\EMPRESAS.TXT" gives "C:\\EMPRESAS.TXT", which is shown as
        // "C:\EMPRESAS.TXT".
        QTest::newRow("drive root") << "C:\\\\EMPRESAS.TXT"
                                    << "C:\\EMPRESAS.TXT";
#else
        QTest::newRow("folder ending in a separator") << "/srv/erp/out1//EMPRESAS.TXT"
                                                      << "/srv/erp/out1/EMPRESAS.TXT";
        // A leading "//" is left as written, unlike the doubled separator after a folder name in
        // the row above.
        QTest::newRow("root") << "//EMPRESAS.TXT"
                              << "//EMPRESAS.TXT";
#endif
        // These rows run on every system: a path already in native form, a relative name and the
        // empty string all come back unchanged.
        QTest::newRow("as it stands") << QDir::toNativeSeparators(QStringLiteral("/srv/erp/out1/EMPRESAS.TXT"))
                                      << QDir::toNativeSeparators(QStringLiteral("/srv/erp/out1/EMPRESAS.TXT"));
        QTest::newRow("relative") << "out1"
                                  << "out1";
        QTest::newRow("empty") << ""
                               << "";
    }
    void shown()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        QCOMPARE(shownPath(path), shown);
    }
};

QTEST_APPLESS_MAIN(TestShownPath)
#include "tst_shownpath.moc"
