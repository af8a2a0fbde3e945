#include "FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

namespace agregar::test {

namespace {
// The soft limit; the hard one stays as it is. False when the system refused it.
bool setSoftLimit(qint64 bytes)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

qint64 softLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    return static_cast<qint64>(limit.rlim_cur);
}
} // namespace

bool hasFileSizeLimit()
{
    return true;
}

FileSizeLimit::FileSizeLimit(qint64 bytes) : m_previous(softLimit()), m_handler(std::signal(SIGXFSZ, SIG_IGN))
{
    m_set = setSoftLimit(bytes);
}

FileSizeLimit::~FileSizeLimit()
{
    setSoftLimit(m_previous);
    std::signal(SIGXFSZ, m_handler);
}

void limitChildFileSize(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    setSoftLimit(bytes);
}

void endChildPastFileSize(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_DFL);
    setSoftLimit(bytes);
}

} // namespace agregar::test
