#pragma once

#include "Dialogs.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace agregar {

// The one owner of the library's library-wide state. It creates, holds and frees, in the
// order of the library's lifecycle: the data module Global_Library; the format settings
// (the system's separators, the library's date format) and the code page; the dialog
// backend; and the library-wide windows that the window layer creates once an
// application object exists (the search dialogs). Release frees the windows first, in the
// order they were held, then the data module, then the backend, and resets the settings.
// The plug-in's start-up and LibExit, the `agregar` command and the test fixture all go
// through it.
class LibraryState
{
public:
    struct Setup
    {
        // The code page; empty: the installation's setting, read when first used.
        QString codePage;
    };

    static void create(const Setup &setup = {});
    static void release();
    static bool exists();

    // Hands the dialog backend to the owner; it is installed and freed at release.
    static void setDialogs(std::unique_ptr<DialogBackend> dialogs);
    static bool hasDialogs();

    // A library-wide window: release sets reference to null, then frees the object.
    template<typename T>
    static void hold(T *&reference, T *object)
    {
        reference = object;
        holdRelease([&reference] {
            T *held = reference;
            reference = nullptr;
            delete held;
        });
    }

private:
    static void holdRelease(std::function<void()> release);
};

// Creates the library-wide state for one scope (a command, a test) and releases it at
// the end.
class LibraryScope
{
public:
    explicit LibraryScope(std::unique_ptr<DialogBackend> dialogs = {}, const LibraryState::Setup &setup = {});
    ~LibraryScope();
    LibraryScope(const LibraryScope &) = delete;
    LibraryScope &operator=(const LibraryScope &) = delete;
};

} // namespace agregar
