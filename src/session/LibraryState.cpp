/*
 * Keeps the library-wide state in one hidden State behind g_state, whose presence is what exists()
 * reports. create builds it along with the data module, the reset format settings and the code
 * page; setDialogs and holdRelease throw without it. release tears it down in a fixed order and
 * returns quietly when nothing exists. LibraryScope pairs create and release for one scope.
 */
#include "LibraryState.h"

#include "CodePage.h"
#include "Errors.h"
#include "FormatSettings.h"
#include "Global_Library.h"

#include <vector>

namespace agregar {

namespace {
struct State
{
    std::unique_ptr<DialogBackend> dialogs;
    std::vector<std::function<void()>> windowReleases;
};
std::unique_ptr<State> g_state;
} // namespace

void LibraryState::create(const Setup &setup)
{
    // A second create without a release is refused, so Global_Library is never replaced while in
    // use.
    if (g_state)
        throw Error(QStringLiteral("Os objetos da biblioteca já existem."));
    g_state = std::make_unique<State>();
    Global_Library = new TGlobal_Library;
    FormatSettings::library().reset();
    CodePage::setInstallation(setup.codePage.isEmpty() ? std::nullopt
                                                       : std::optional<CodePage>(CodePage(setup.codePage)));
}

bool LibraryState::exists()
{
    return g_state != nullptr;
}

void LibraryState::setDialogs(std::unique_ptr<DialogBackend> dialogs)
{
    if (!g_state)
        throw Error(QStringLiteral("Os objetos da biblioteca não existem."));
    // A backend a test installed for its scope stays in front.
    if (!Dialogs::backend() || Dialogs::backend() == g_state->dialogs.get())
        Dialogs::setBackend(dialogs.get());
    // The backend owned before is freed only here, after the global backend has been switched away
    // from it.
    g_state->dialogs = std::move(dialogs);
}

bool LibraryState::hasDialogs()
{
    return g_state && g_state->dialogs;
}

void LibraryState::holdRelease(std::function<void()> release)
{
    if (!g_state)
        throw Error(QStringLiteral("Os objetos da biblioteca não existem."));
    g_state->windowReleases.push_back(std::move(release));
}

void LibraryState::release()
{
    if (!g_state)
        return;
    // g_state is emptied first, so exists() is false while the windows are freed and a nested
    // release returns at once; the State itself, with the backend, is freed when this function
    // ends.
    const std::unique_ptr<State> state = std::move(g_state);
    for (const auto &releaseWindow : state->windowReleases)
        releaseWindow();

    // Global_Library is nulled before the delete, so nothing reaches the data module through the
    // global while it is destroyed.
    TGlobal_Library *dataModule = Global_Library;
    Global_Library = nullptr;
    delete dataModule;

    // Only a backend this owner installed is removed; one a test set stays.
    if (Dialogs::backend() == state->dialogs.get())
        Dialogs::setBackend(nullptr);
    Dialogs::setParentWindow(nullptr);
    FormatSettings::library().reset();
    CodePage::setInstallation(std::nullopt);
}

LibraryScope::LibraryScope(std::unique_ptr<DialogBackend> dialogs, const LibraryState::Setup &setup)
{
    LibraryState::create(setup);
    if (dialogs)
        LibraryState::setDialogs(std::move(dialogs));
}

LibraryScope::~LibraryScope()
{
    LibraryState::release();
}

} // namespace agregar
