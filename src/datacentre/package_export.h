#pragma once

#include "core/context.h"
#include "core/progress.h"

// The ticked tables of the last collection as a 43-file package.
namespace velmar::datacentre {

struct ExportChoice {
    bool only_new_rows = true;
    Path folder;
};

/// Nothing when no table is ticked or the user cancels. An Error when nothing has been collected.
std::optional<ExportChoice> ask_for_export(Context& context);

/// Writes the package and, once it is whole, the logs and the sent keys. Gives the package, or nothing when the
/// ticked tables have no row to send.
std::optional<Path> export_package(Context& context, const ExportChoice& choice, Progress& progress);

}  // namespace velmar::datacentre
