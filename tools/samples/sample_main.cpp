/*
 * Command-line front end of the sample writers. The first word picks a writer from a table, the
 * second names the output file and the rest become SampleOptions. A malformed command line is
 * thrown as an Error holding the usage text, which main prints before returning 1.
 */
#include <array>
#include <charconv>
#include <cstdio>

#include <fmt/core.h>

#include "platform/error.h"
#include "platform/text.h"
#include "samples/claims.h"
#include "samples/lists.h"
#include "samples/sample.h"

namespace {

using namespace velmar;
using namespace velmar::samples;

struct Kind {
    std::string_view name;
    Sample (*write)(const Path&, const SampleOptions&);
};
// A row here is enough to offer a new kind: both the usage text and the dispatch read this table.
constexpr std::array kinds{
    Kind{"f43", write_f43},
    Kind{"f21", write_f21},
    Kind{"f16", write_f16},
    Kind{"f16-csv", write_f16_csv},
    Kind{"f16-dbf", write_f16_dbf},
    Kind{"members-ofc", write_ofc_members},
    Kind{"members-lgo", write_lgo_members},
    Kind{"members-sss", write_sss_members},
    Kind{"f12", write_f12},
    Kind{"drug-list", write_drug_list},
    Kind{"unit-list", write_unit_list},
    Kind{"tmt-master", write_tmt_master},
    Kind{"catalogue", write_catalogue},
};

// Returns the error for the caller to throw.
Error usage() {
    Strings names;
    for (const Kind& kind : kinds)
        names.emplace_back(kind.name);
    return Error(
        fmt::format("usage: velmar-sample {} FILE [--rows N] [--seed S] [--from yyyymmdd] [--to yyyymmdd] [--faults] "
                    "[--tables]",
                    join(names, "|")));
}

int number_in(std::string_view text) {
    int number = 0;
    // The digit check comes first because from_chars accepts a minus sign and stops quietly at
    // trailing letters, as in 12x. from_chars in turn reports a number too large for int.
    if (!is_digits(text) || std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc{})
        throw usage();
    return number;
}

Date date_in(std::string_view text) {
    const int number = number_in(text);
    // 20240131 splits into 2024, 1 and 31.
    const Date date(number / 10000, number / 100 % 100, number % 100);
    if (date.empty())
        throw usage();
    return date;
}

SampleOptions options_in(const Strings& words) {
    SampleOptions options;
    // Words 0 and 1 are the kind and the file. A repeated option overrides the earlier one.
    for (std::size_t i = 2; i < words.size(); ++i) {
        // Stays bound to the option's name when i moves on to its value below.
        const std::string& option = words[i];
        if (option == "--faults" || option == "--tables") {
            (option == "--faults" ? options.faults : options.as_tables) = true;
            continue;
        }
        if (++i == words.size())
            throw usage();
        if (option == "--rows") {
            options.rows = number_in(words[i]);
        } else if (option == "--seed") {
            options.seed = static_cast<std::uint64_t>(number_in(words[i]));
        } else if (option == "--from") {
            options.from = date_in(words[i]);
        } else if (option == "--to") {
            options.to = date_in(words[i]);
        } else {
            throw usage();
        }
    }
    return options;
}

// Names must match in full, so f16 does not catch f16-csv. The options are parsed before the
// writer is called, so a bad one stops the run before it starts.
Sample write(const Strings& words) {
    for (const Kind& kind : kinds) {
        // A file of an option's name is a mistyped command line, as with --help.
        if (words.size() >= 2 && words[0] == kind.name && !words[1].starts_with('-'))
            return kind.write(to_path(words[1]), options_in(words));
    }
    throw usage();
}

}  // namespace

/// Prints a line TABLE ROW CODE for each planted fault, then the number of rows written.
int main(int argc, char** argv) try {
    // Skips the program's own name.
    const Sample sample = write(Strings(argv + 1, argv + argc));
    for (const PlantedFault& fault : sample.faults)
        fmt::print("{} {} {}\n", fault.table, fault.row, fault.code);
    fmt::print("{} rows\n", sample.rows);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
