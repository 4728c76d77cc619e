#pragma once

#include "samples/sample.h"

namespace velmar::samples {

// One claim set of about `rows` rows in its three forms; the texts are UTF-8. Some of its patients hold the right L1,
// which the user has to map. Its faults are those that the pre-audit finds.
Sample write_f16(const Path& zip, const SampleOptions& options = {});
Sample write_f16_csv(const Path& zip, const SampleOptions& options = {});
Sample write_f16_dbf(const Path& zip, const SampleOptions& options = {});

// The member files of the three funds, with `rows` members. They bear the numbers of the claim set's patients.
Sample write_ofc_members(const Path& table, const SampleOptions& options = {});
Sample write_lgo_members(const Path& table, const SampleOptions& options = {});
Sample write_sss_members(const Path& text, const SampleOptions& options = {});

}  // namespace velmar::samples
