#pragma once

#include "core/context.h"
#include "core/progress.h"

namespace velmar::datacentre {

/// Writes the last check into the data centre's result tables z_err_<table>, which keep every row that ever failed:
/// its values as they first failed, the codes with which it last failed, and in `pro_result` whether it passes now.
/// The rows of all tables are written in one transaction.
void save_results(Context& context, const ConnectionHandle& centre, Progress& progress);

}  // namespace velmar::datacentre
