/*
 * Holds the code lists of three catalogue items and turns them into text. CodeList::entries writes
 * out a whole list with that list's own separator, while show_display looks up a single code and
 * joins code and name with a hyphen whatever the separator is.
 */
#include "codes/coded_values.h"

#include <algorithm>

#include <fmt/format.h>

namespace velmar::codes {

// Codes and names are views of string literals, which last for the whole run. A view of a
// temporary string would dangle here.
const CodeList product_categories{"-",
                                  {
                                      {"1", "ยาแผนปัจจุบันที่เป็นผลิตภัณฑ์ทางการค้า"},
                                      {"2", "ยาแผนปัจจุบันผลิตใช้เอง"},
                                      {"3", "ยาแผนไทยที่เป็นผลิตภัณฑ์ทางการค้า"},
                                      {"4", "ยาแผนไทยผลิตใช้เอง"},
                                      {"5", "ยาแผนการรักษาทางเลือกอื่น"},
                                      {"6", "เวชภัณฑ์"},
                                      {"7", "อื่นๆ"},
                                  }};

const CodeList essential_drug_categories{"-",
                                         {
                                             {"E", "เป็นยาที่อยู่ในบัญชียาหลักแห่งชาติ"},
                                             {"N", "เป็นยาที่อยู่นอกบัญชียาหลักแห่งชาติ"},
                                             {"E*", "เป็นยาในบัญชียาหลักแห่งชาติที่มีเงื่อนไขการสั่งใช้ยา"},
                                         }};

// With this separator an entry reads "A =add" and so on, where the other two lists give "1-" or
// "E-" before the name.
const CodeList update_flags{" =",
                            {
                                {"A", "add เป็นยารายการยาใหม่ที่เพิ่ม"},
                                {"D", "delete เป็นการยกเลิกรายการเดิมในบัญชี"},
                                {"E", "edit เป็นการแก้ไขรายละเอียดของข้อมูลในรายการ"},
                                {"U", "update เป็นการแก้ไขราคายา"},
                            }};

// Entries keep the order of the list, so an entry's position is also its position in values.
Strings CodeList::entries() const {
    Strings entries;
    for (const CodedValue& value : values) {
        entries.push_back(fmt::format("{}{}{}", value.code, separator, value.name));
    }
    return entries;
}

std::string show_display(const CodeList& list, std::string_view code) {
    // Blanks around the code are dropped, then the whole code must match, letter case included: "E
    // " finds E, "E*" finds its own entry, and "e" finds none.
    const auto found = std::ranges::find(list.values, trim_view(code), &CodedValue::code);
    return found == list.values.end() ? "" : fmt::format("{}-{}", found->code, found->name);
}

}  // namespace velmar::codes
