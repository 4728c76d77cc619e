#include "core/member_reading.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "core/import_texts.h"
#include "core/member_header.h"
#include "core/zetudf/dates.h"
#include "platform/text.h"

namespace velmar {
namespace {

/// Where the quotes close that open at the start of `line`; npos when none open, or they never close.
std::size_t closing_quote(std::string_view line, char separator) {
    if (!line.starts_with('"')) {
        return std::string_view::npos;
    }
    std::size_t quote = 0;
    do {
        quote = line.find('"', quote + 1);
    } while (quote != std::string_view::npos && quote + 1 < line.size() && line[quote + 1] != separator);
    return quote;
}

bool is_number_text(std::string_view value) {
    if (value.starts_with('-') || value.starts_with('+')) {
        value.remove_prefix(1);
    }
    bool digit = false;
    bool point = false;
    for (const char c : value) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c != ',') {
            return false;
        }
    }
    return digit;
}

/// So few lines that how many of them fit a reading tells little.
constexpr std::size_t few_lines = 10;

/// The widest text field whose width tells: a code. Names and other texts are often written longer than their fields.
constexpr int widest_code = 3;

bool is_citizen_number(const Field& field) {
    return field.type == FieldType::text && field.width == 13 && (field.name == "cid" || field.name == "person_id");
}

/// How the lines of the sample fit one reading.
struct Fit {
    Reading reading;
    /// Lines that hold no more values than the reading places.
    std::size_t counted = 0;
    /// Of those, the lines whose every value fits its field, and the values that do not.
    std::size_t whole = 0;
    std::size_t misfits = 0;
    /// Lines that hold the number of values that most lines hold.
    std::size_t alike = 0;
    /// Higher where the reading is the likelier one when the others fit as well.
    int preferred = 0;

    /// A reading that most lines fit whole is taken before the others; of those, the one under which more lines hold
    /// one number of values, as a last separator that ends some rows and stands before an empty value in others
    /// does not; then the likelier one.
    auto rank(std::size_t lines) const {
        return std::tuple(whole * 2 > lines, alike, preferred, whole, -static_cast<std::ptrdiff_t>(misfits), counted);
    }
};

class Trial {
public:
    Trial(const ReadingChoices& choices, std::span<const std::string> sample) : choices_(choices), sample_(sample) {}

    Fit fit(Reading reading, int preferred) const {
        Fit fit{.reading = reading, .preferred = preferred};
        std::map<std::size_t, std::size_t> counts;
        const std::size_t places = reading.by_place ? choices_.by_place : choices_.named.size();
        for (const std::string& line : sample_) {
            std::string_view row = reading.row_of(line, choices_.split);
            const std::size_t values = choices_.split.count(row);
            ++counts[values];
            if (values > places) {
                continue;
            }
            ++fit.counted;
            // Read by place alone, the fields take the same values under every reading.
            const std::size_t misfits = choices_.named.empty() ? 0 : misfits_of(row, values, reading.by_place);
            fit.whole += misfits == 0 ? 1 : 0;
            fit.misfits += misfits;
        }
        // Where as many lines hold one number as another, the larger is a whole row and the smaller a broken one.
        const auto most = std::ranges::max_element(counts, [](const auto& a, const auto& b) {
            return std::pair(a.second, a.first) < std::pair(b.second, b.first);
        });
        if (most == counts.end()) {
            fit.reading.whole_row = places;
        } else {
            fit.reading.whole_row = most->first;
            fit.alike = most->second;
            fit.reading.near_even = near_even(counts, *most);
        }
        return fit;
    }

    /// Lines that end with a separator.
    std::size_t ending_with_separator() const {
        return static_cast<std::size_t>(std::ranges::count_if(
            sample_, [&](const std::string& line) { return choices_.split.ends_with_separator(line); }));
    }

    /// Lines whose every value fits its field, read by place.
    std::size_t whole_by_place(const Reading& reading) const {
        return static_cast<std::size_t>(std::ranges::count_if(sample_, [&](const std::string& line) {
            const std::string_view row = reading.row_of(line, choices_.split);
            const std::size_t values = choices_.split.count(row);
            return values <= choices_.by_place && misfits_of(row, values, true) == 0;
        }));
    }

private:
    std::size_t misfits_of(std::string_view row, std::size_t values, bool by_place) const {
        std::size_t misfits = 0;
        for (std::size_t value = 0; value < values; ++value) {
            const std::string_view text = choices_.split.take(row);
            const std::size_t field = by_place ? value : choices_.named[value];
            if (field < choices_.fields.size() && !fits_field(text, choices_.fields[field])) {
                ++misfits;
            }
        }
        return misfits;
    }

    /// Where the lines of another number of values are at least two thirds as many as those of the most, and not a
    /// few, as a handful of faulty lines in a small member are told each by its own.
    std::optional<RowShapes> near_even(const std::map<std::size_t, std::size_t>& counts,
                                       std::pair<const std::size_t, std::size_t> most) const {
        std::optional<RowShapes> shapes;
        for (const auto& [values, lines] : counts) {
            if (values != most.first && lines >= few_lines && lines * 3 >= most.second * 2 &&
                (!shapes || lines > shapes->other_lines)) {
                shapes = RowShapes{.values = most.first,
                                   .lines = most.second,
                                   .other_values = values,
                                   .other_lines = lines,
                                   .sample = sample_.size()};
            }
        }
        return shapes;
    }

    const ReadingChoices& choices_;
    std::span<const std::string> sample_;
};

}  // namespace

/// A value that does not close its quotes is read without them, as far as the separator.
std::string_view ValueSplit::take_quoted(std::string_view& line) const {
    const std::size_t quote = closing_quote(line, separator);
    if (quote == std::string_view::npos) {
        const ValueSplit plain{.separator = separator};
        return plain.take(line);
    }
    const std::string_view value = line.substr(1, quote - 1);
    line.remove_prefix(std::min(quote + 2, line.size()));
    return value;
}

std::size_t ValueSplit::count(std::string_view line) const {
    if (!quoted) {
        return static_cast<std::size_t>(std::ranges::count(line, separator)) + 1;
    }
    std::size_t values = 1;
    for (;;) {
        const std::size_t quote = closing_quote(line, separator);
        const std::size_t end = line.find(separator, quote == std::string_view::npos ? 0 : quote + 1);
        if (end == std::string_view::npos) {
            return values;
        }
        ++values;
        line.remove_prefix(end + 1);
    }
}

bool ValueSplit::ends_with_separator(std::string_view line) const {
    return line.ends_with(separator);
}

std::string_view Reading::row_of(std::string_view line, const ValueSplit& split) const {
    return trailing_ends_row && split.ends_with_separator(line) ? line.substr(0, line.size() - 1) : line;
}

bool fits_field(std::string_view value, const Field& field) {
    value = trim_view(value);
    if (value.empty()) {
        return true;
    }
    switch (field.type) {
    case FieldType::number: return is_number_text(value);
    case FieldType::date: return value.size() == 8 && is_digits(value) && !d2c(c2d_me(value)).empty();
    case FieldType::date_time:
        return value.size() >= 8 && value.size() <= 14 && is_digits(value) && !d2c(c2d_me(value.substr(0, 8))).empty();
    case FieldType::text:
        if (is_citizen_number(field)) {
            // Made-up and foreign numbers may be shorter; a value of another field is rarely digits alone.
            return value.size() <= 13 && is_digits(value);
        }
        return field.width == 0 || field.width > widest_code || length(value) <= static_cast<std::size_t>(field.width);
    case FieldType::any: return true;
    }
    return true;
}

Reading chosen_reading(const ReadingChoices& choices, std::span<const std::string> sample) {
    if (sample.empty()) {
        return {.by_place = choices.named.empty(),
                .whole_row = choices.named.empty() ? choices.by_place : choices.named.size()};
    }
    const Trial trial(choices, sample);
    const std::size_t ending = trial.ending_with_separator();
    const bool mostly_ending = ending * 2 > sample.size();
    std::vector<Fit> fits;
    for (const bool by_place : {true, false}) {
        if (!by_place && choices.named.empty()) {
            continue;
        }
        for (const bool trailing_ends_row : {false, true}) {
            if (trailing_ends_row && ending == 0) {
                continue;
            }
            const int preferred = (trailing_ends_row == mostly_ending ? 2 : 0) +
                                  (by_place == (choices.place_first || choices.named.empty()) ? 1 : 0);
            fits.push_back(trial.fit({.by_place = by_place, .trailing_ends_row = trailing_ends_row}, preferred));
        }
    }
    // Only readings that most lines fit in their number of values are tried further; without a header that maps
    // names, the rows are read by place all the same.
    const auto fitting = [&](const Fit& fit) { return fit.counted * 2 > sample.size() || choices.named.empty(); };
    const Fit* best = nullptr;
    for (const Fit& fit : fits) {
        if (fitting(fit) && (best == nullptr || fit.rank(sample.size()) > best->rank(sample.size()))) {
            best = &fit;
        }
    }
    if (best == nullptr) {
        const auto most = std::ranges::max_element(fits, {}, &Fit::counted);
        throw Error(import_texts::rows_fit_no_reading(choices.named.size(), choices.by_place,
                                                      sample.size() - most->counted, sample.size()));
    }
    Reading chosen = best->reading;
    // Where two numbers of values are near even, the number tells little of a row, and its values are looked at.
    chosen.most_fit =
        sample.size() < few_lines ||
        (!chosen.near_even && (choices.named.empty() ? trial.whole_by_place(chosen) : best->whole) * 2 > sample.size());
    return chosen;
}

}  // namespace velmar
