// agregar-host: plays the ERP host. It loads the plug-in with dlopen and calls nothing
// but its exports, printing each step.
//   agregar-host --connection FILE [--company N] [--library PATH]
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using DBSyncXEFn = void (*)(int32_t, int32_t, const char *);
using SetEmpresaFn = void (*)(double);
using LibExitFn = void (*)();
using LastErrorFn = const char *(*)();

int usage()
{
    std::cerr << "usage: agregar-host --connection FILE [--company N] [--library PATH]\n";
    return 2;
}

std::string defaultLibrary(const char *argv0)
{
    std::error_code ec;
    const auto self = std::filesystem::canonical("/proc/self/exe", ec);
    const auto base = ec ? std::filesystem::path(argv0).parent_path() : self.parent_path();
    return (base / ".." / "lib" / "libagregarcarnes.so").lexically_normal().string();
}

template<typename Fn>
Fn symbol(void *library, const char *name)
{
    void *address = dlsym(library, name);
    if (!address)
        throw std::runtime_error(std::string("the library does not export ") + name);
    return reinterpret_cast<Fn>(address);
}

} // namespace

int main(int argc, char *argv[])
{
    std::string connection;
    std::string library = defaultLibrary(argv[0]);
    bool haveCompany = false;
    double company = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc)
            return usage();
        if (arg == "--connection")
            connection = argv[++i];
        else if (arg == "--library")
            library = argv[++i];
        else if (arg == "--company") {
            char *end = nullptr;
            company = std::strtod(argv[++i], &end);
            if (!end || *end != '\0')
                return usage();
            haveCompany = true;
        } else
            return usage();
    }
    if (connection.empty())
        return usage();

    std::ifstream in(connection, std::ios::binary);
    if (!in) {
        std::cerr << "agregar-host: cannot read " << connection << "\n";
        return 1;
    }
    std::vector<char> block((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    block.push_back('\0');

    std::cout << "loading " << library << "\n";
    void *handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "agregar-host: " << dlerror() << "\n";
        return 1;
    }
    int status = 0;
    try {
        const auto dbSync = symbol<DBSyncXEFn>(handle, "DBSyncXE");
        const auto setEmpresa = symbol<SetEmpresaFn>(handle, "SetEmpresa");
        const auto libExit = symbol<LibExitFn>(handle, "LibExit");
        const auto lastError = symbol<LastErrorFn>(handle, "LastError");
        const auto failed = [&](const char *step) {
            const std::string message = lastError();
            if (message.empty())
                return false;
            std::cerr << "agregar-host: " << step << " failed: " << message << "\n";
            return true;
        };

        std::cout << "DBSyncXE: connecting with " << connection << "\n";
        dbSync(0, 0, block.data());
        if (failed("DBSyncXE")) {
            status = 1;
        } else {
            std::cout << "DBSyncXE: connected\n";
            if (haveCompany) {
                setEmpresa(company);
                if (failed("SetEmpresa"))
                    status = 1;
                else
                    std::cout << "SetEmpresa: company " << company << "\n";
            }
        }
        libExit();
        if (failed("LibExit"))
            status = 1;
        else
            std::cout << "LibExit: released\n";
    } catch (const std::exception &e) {
        std::cerr << "agregar-host: " << e.what() << "\n";
        status = 1;
    }
    dlclose(handle);
    std::cout << "unloaded\n";
    return status;
}
