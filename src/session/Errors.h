#pragma once

#include <QString>
#include <stdexcept>

namespace agregar {

// Every failure of the library is one of these; what() carries the database's or the
// system's own message in UTF-8.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// A statement, a connection or the stand-in refused something.
class DatabaseError : public Error
{
public:
    using Error::Error;
};

// A file or folder could not be created, written or read.
class FileError : public Error
{
public:
    using Error::Error;
};

// A value could not be read as the type asked for (text that is not a number, ...).
class ConversionError : public Error
{
public:
    using Error::Error;
};

// A command line that does not hold: a value of the wrong form, options that do not go
// together. The program prints it with a pointer to its help and exits with 2.
class UsageError : public Error
{
public:
    using Error::Error;
};

} // namespace agregar
