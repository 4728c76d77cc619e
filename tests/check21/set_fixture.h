/*
 * Packs named texts into a ZIP archive and runs the 21-file import on it.
 */
#pragma once

#include "check21/import.h"
#include "support/archives.h"
#include "support/program/program_test.h"

namespace velmar::test {

/// Small 21-file sets, written out in the test.
class SetTest : public ProgramTest {
protected:
    using Members = std::vector<std::pair<std::string, std::string>>;

    // Overwrites zip and df_pcucode in the options; a test sets the others.
    void import(const Members& members, check21::ImportOptions options = {}) {
        options.zip = zip_of(members);
        options.df_pcucode = "none";
        check21::import21(context, options, progress);
    }

    // Numbers archives from 1, so no import reuses an earlier one's file.
    std::string zip_of(const Members& members) {
        const Path zip = folder / fmt::format("set{}.zip", ++zips_);
        make_zip(zip, members);
        return to_text(zip);
    }

private:
    int zips_ = 0;
};

}  // namespace velmar::test
