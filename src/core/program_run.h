#pragma once

#include "core/context.h"
#include "core/progress.h"

namespace velmar {

/// What a program that is started by hand works with.
struct ProgramRun {
    Context& context;
    Progress& progress;
    /// Shows rows in a table window, and returns when the user has closed it.
    std::function<void(const Selection&)> inspect;
};

}  // namespace velmar
