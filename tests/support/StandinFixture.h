#pragma once

#include "session/ConnectionBlock.h"
#include "session/LibraryState.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace agregar::test {

// A fresh, empty stand-in host database in a temporary folder, and the library's data
// module connected to it with the stand-in's own connection block. The library-wide
// state is created through its owner for the fixture's life, unless the test holds it.
class StandinFixture
{
public:
    StandinFixture();
    ~StandinFixture();

    QString databasePath() const { return m_path; }
    QString connectionFile() const { return m_path + QStringLiteral(".conn"); }
    QString folder() const { return m_dir.path(); }
    // The connection block as the stand-in wrote it, decoded.
    QString blockText() const;
    // The same block with one line's value replaced (or the line dropped when value is
    // null), for tests of what the block says.
    QString blockWith(const QString &name, const QString &value) const;

    // Creates Global_Library when missing and connects it with the block text.
    void connect(const QString &block);
    void connect() { connect(blockText()); }
    QSqlDatabase db() const;
    // Runs statements on the library's connection; throws DatabaseError on failure.
    void exec(const QString &sql) const;
    QVariant scalar(const QString &sql) const;
    // Runs statements, separated by ";", on one schema's file as another program of the
    // host writes it: a plain SQLite connection without the stand-in's column limits, so
    // a NUMBER column can be given text or decimals. Throws DatabaseError on failure.
    void execAsAnotherProgram(const QString &schema, const QString &sql) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<LibraryScope> m_library;
};

} // namespace agregar::test
