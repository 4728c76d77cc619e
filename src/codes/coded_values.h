#pragma once

#include <vector>

#include "platform/text.h"

// The three items of the drug catalogue that hold a code.
namespace velmar::codes {

struct CodedValue {
    std::string_view code;
    std::string_view name;
};

struct CodeList {
    /// Stands between code and name in the list's entries.
    std::string_view separator;
    std::vector<CodedValue> values;

    Strings entries() const;
};

extern const CodeList product_categories;
extern const CodeList essential_drug_categories;
extern const CodeList update_flags;

/// "code-name"; empty for a code that the list lacks.
std::string show_display(const CodeList& list, std::string_view code);

}  // namespace velmar::codes
