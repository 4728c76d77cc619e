#pragma once

#include "samples/sample.h"

// Release files of the national lists, and a unit's drug list. Each has `rows` rows. The three drug files describe the
// same made-up products, of which the first are those of the starter lists.
namespace velmar::samples {

/// 24-digit drug codes: tab-separated text in the Thai code page, zipped when the name ends in .zip.
Sample write_drug_list(const Path& file, const SampleOptions& options = {});
/// Health units: bar-separated text, likewise. At most 9,000.
Sample write_unit_list(const Path& file, const SampleOptions& options = {});
/// The TMT master workbook. Its sheet is named like the file: MasterTMT_yyyymmdd.
Sample write_tmt_master(const Path& workbook, const SampleOptions& options = {});
/// A catalogue workbook, approved on the period's first day. Both catalogue screens import it.
Sample write_catalogue(const Path& workbook, const SampleOptions& options = {});

}  // namespace velmar::samples
