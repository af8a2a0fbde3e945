// A host that loads the plug-in, connects (or fails to) and exits without LibExit:
// the process must still end cleanly.
//   host_without_libexit LIBRARY CONNECTION_FILE
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return 3;
    using DBSyncXEFn = void (*)(int32_t, int32_t, const char *);
    using LastErrorFn = const char *(*)();
    auto dbSync = reinterpret_cast<DBSyncXEFn>(dlsym(library, "DBSyncXE"));
    auto lastError = reinterpret_cast<LastErrorFn>(dlsym(library, "LastError"));
    std::ifstream file(argv[2], std::ios::binary);
    const std::string block((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    dbSync(0, 0, block.c_str());
    std::printf("DBSyncXE: %s\n", *lastError() ? lastError() : "connected");
    return 0; // no LibExit, no dlclose
}
