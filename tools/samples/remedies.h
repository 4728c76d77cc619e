/*
 * Fixed constant records of drugs, shared by the code that makes the samples. Each is built at
 * compile time and, being inline, is one object for the whole program however many sources include
 * it. The records hold pointers to string literals, so copies are cheap and nothing needs freeing.
 */
#pragma once

// The drugs of the samples.
namespace velmar::samples {

// Filled by position, so the order of the fields matters: code and name have the same type, and
// swapping them would still compile.
struct Drug {
    // Text, since 24 digits overflow a 64-bit integer.
    const char* code;
    const char* name;
    int amount;
    /// Of one unit, in baht.
    double price;
};

namespace drugs {
inline constexpr Drug paracetamol{"100752000004493120381506", "PARACETAMOL 500 MG", 20, 0.5};
inline constexpr Drug chlorpheniramine{"100008190003361120381506", "CHLORPHENIRAMINE 2 MG", 20, 0.25};
inline constexpr Drug dextromethorphan{"101147000003670120381506", "DEXTROMETHORPHAN 15 MG", 15, 1};
inline constexpr Drug loratadine{"100025000003620120381506", "LORATADINE 10 MG", 10, 1};
inline constexpr Drug amoxicillin{"100176000004493120181506", "AMOXICILLIN 500 MG", 20, 2};
inline constexpr Drug norfloxacin{"100179000004410220381506", "NORFLOXACIN 400 MG", 10, 2};
inline constexpr Drug domperidone{"101314190003620120381506", "DOMPERIDONE 10 MG", 10, 0.5};
inline constexpr Drug antacid{"101206000004493120381506", "ALUMINIUM HYDROXIDE 500 MG", 30, 0.5};
inline constexpr Drug dimenhydrinate{"101313000003850120381506", "DIMENHYDRINATE 50 MG", 10, 0.5};
inline constexpr Drug ibuprofen{"100722000004203120381506", "IBUPROFEN 200 MG", 20, 0.75};
inline constexpr Drug amlodipine{"124813000003521120381506", "AMLODIPINE 5 MG", 90, 1};
inline constexpr Drug glibenclamide{"101441000003521120381506", "GLIBENCLAMIDE 5 MG", 90, 0.25};
// 90 units at 0.75 come to 67.5 baht. The prices here are multiples of 0.25, which a double holds
// exactly, so such products carry no rounding error.
inline constexpr Drug simvastatin{"105573000003721120381506", "SIMVASTATIN 20 MG", 90, 0.75};
inline constexpr Drug ferrous_sulfate{"100489000004320120381506", "FERROUS SULFATE 300 MG", 30, 0.5};
inline constexpr Drug folic_acid{"101870000003521120381506", "FOLIC ACID 5 MG", 30, 0.25};
// Made-up codes of the traditional form.
inline constexpr Drug turmeric{"419902000000000000000001", "ขมิ้นชันแคปซูล", 30, 1};
inline constexpr Drug andrographis{"419901000000000000000001", "ฟ้าทะลายโจรแคปซูล", 30, 1};
// With an amount of 1, the unit price is also the price of the whole.
inline constexpr Drug plai_cream{"419910000000000000000001", "ครีมไพล", 1, 35};
}  // namespace drugs

}  // namespace velmar::samples
