/*
 * Windows has no per-process file size limit, so hasFileSizeLimit() says false and every attempt
 * to set one ends the test program.
 */
#include "FileSizeLimit.h"

namespace agregar::test {

bool hasFileSizeLimit()
{
    return false;
}

FileSizeLimit::FileSizeLimit(qint64)
{
    qFatal("Windows has no limit on the size of a process's files");
}

FileSizeLimit::~FileSizeLimit() = default;

void limitChildFileSize(qint64)
{
    qFatal("Windows has no limit on the size of a process's files");
}

void endChildPastFileSize(qint64)
{
    qFatal("Windows has no limit on the size of a process's files");
}

} // namespace agregar::test
