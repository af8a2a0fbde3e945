#pragma once

namespace agregar {

// What a search dialog shows: the rows only, or the rows with the search bar.
enum class pgStyle { pgSingle = 0, pgWordSearch = 1 };

} // namespace agregar
