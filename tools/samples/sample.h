#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/date.h"
#include "platform/files.h"

// Made-up data sets for trying, testing and timing the program. The same options always give the same rows.
namespace velmar::samples {

/// The unit of every sample; it is in the starter list of units.
inline constexpr const char* sample_unit = "99001";

struct SampleOptions {
    /// The least number of rows in the five out-patient files together. The other files grow with them.
    std::int64_t rows = 2000;
    std::uint64_t seed = 1;
    /// Adds patients in whose rows one value is wrong. The sound rows stay the same.
    bool faults = false;
    /// Of the older sets: .dbf members in place of text.
    bool as_tables = false;
    /// Every service lies in this period.
    Date from{2023, 10, 1};
    Date to{2024, 9, 30};
};

struct PlantedFault {
    /// In lower case.
    std::string table;
    /// The place in its member, from 1, the header line aside.
    std::int64_t row = 0;
    /// The rule that is to find it.
    std::string code;
};

struct Sample {
    /// In all members.
    std::int64_t rows = 0;
    std::vector<PlantedFault> faults;
};

/// The 52 files of version 2.3, in UTF-8, each with rows.
Sample write_f43(const Path& zip, const SampleOptions& options = {});
/// The same people and visits in the 21 files of 2556, in the Thai code page. Faults are made in these rows.
Sample write_f21(const Path& zip, const SampleOptions& options = {});
/// The same in the hospitals' 12 files of 2553, with DRU.
Sample write_f12(const Path& zip, const SampleOptions& options = {});

}  // namespace velmar::samples
