/*
 * Writes drug lists as text and as workbooks, and a list of health units. The drug writers count
 * their rows from 1 and take each one from product(), which works from the number alone, so the
 * same row number means the same product in every drug file. The text lists collect their lines,
 * header first, and leave line ends, code page and zipping to write_text. The workbook writers add
 * row by row and commit after the last.
 */
#include "samples/lists.h"

#include <algorithm>
#include <array>

#include <fmt/core.h>

#include "core/zetudf/dates.h"
#include "platform/thai_code_page.h"
#include "platform/xls.h"
#include "platform/zip.h"
#include "samples/dice.h"

namespace velmar::samples {
namespace {

// Unpacked by position in the writers below. All members are strings, so another order would still
// compile but would swap columns in the files.
struct Generic {
    std::string name;
    std::string strength;
    std::string form;
};

// The order matters: product() builds its codes from the place in this array, and the first four
// places get the shorter TMT codes.
const std::array<Generic, 8> generics{{
    {"paracetamol", "500 mg", "tablet"},
    {"amoxicillin", "500 mg", "capsule"},
    {"norfloxacin", "400 mg", "tablet"},
    {"amlodipine", "5 mg", "tablet"},
    {"metformin", "500 mg", "tablet"},
    {"omeprazole", "20 mg", "capsule"},
    {"simvastatin", "20 mg", "tablet"},
    {"chlorpheniramine", "4 mg", "tablet"},
}};

struct Product {
    Generic generic;
    std::string tmt_code;
    std::string standard_code;
    std::string trade_name;
    std::string maker;
};

/// Products count from 1. Half of them have a TMT code of six digits, the others one of seven.
Product product(std::int64_t number) {
    // Products run through the generics in turn, and each full round is a series. Number 10 has
    // place 1 and series 1: amoxicillin with the trade name AMOXICILLIN-1, TMT code 990001 + 1 - 4
    // = 989998, and a standard code of 1999, 02 and an 18-digit 2.
    const std::int64_t place = (number - 1) % std::ssize(generics);
    const std::int64_t series = (number - 1) / std::ssize(generics);
    const Generic& generic = generics.at(place);
    // Each series takes the four codes just below those of the series before, so none repeats:
    // 990001 to 990004, then 989997 to 990000. The shorter codes keep six digits up to series
    // 222,500.
    const std::int64_t first_code = place < 4 ? 990'001 : 9'900'001;
    // The maker's number starts again after 200 series, so in a long list several series share a
    // maker.
    return {generic, std::to_string(first_code + place - series * 4),
            fmt::format("1999{:02}{:018}", place + 1, series + 1),
            fmt::format("{}{} ตัวอย่าง", upper(generic.name), series == 0 ? "" : fmt::format("-{}", series)),
            fmt::format("บริษัทยาตัวอย่าง{}", series == 0 ? "" : fmt::format(" {}", series % 200))};
}

// The first line must be the header, as the count returned leaves one line out. The extension is
// compared in lower case, so .ZIP is zipped too.
Sample write_text(const Path& file, const Strings& lines) {
    const std::string bytes = to_thai_code_page(join(lines, "\r\n") + "\r\n");
    if (lower(to_text(file.extension())) == ".zip") {
        ZipWriter zip(file);
        // The entry is named after the archive: drugs.zip holds drugs.txt.
        zip.add(to_text(file.stem()) + ".txt", bytes);
        zip.commit();
    } else {
        write_file(file, bytes);
    }
    return {std::ssize(lines) - 1};
}

}  // namespace

Sample write_drug_list(const Path& file, const SampleOptions& options) {
    Strings lines{"REGNO\tTRADENAME\tDRUGNAME\tFINDCOMP\tSTD_CODE\tSTRENGTH\tDGDSFNM\tUNIT"};
    for (std::int64_t number = 1; number <= options.rows; ++number) {
        const Product each = product(number);
        const auto& [name, strength, form] = each.generic;
        // The form is given twice, as DGDSFNM and as UNIT.
        lines.push_back(join({fmt::format("1A {}/67", number), each.trade_name, upper(name), each.maker,
                              each.standard_code, upper(strength), upper(form), upper(form)},
                             "\t"));
    }
    return write_text(file, lines);
}

Sample write_unit_list(const Path& file, const SampleOptions& options) {
    Dice dice(options.seed);
    Strings lines{"PCUCODE|NAME|PROV|AMP|TUM|MOO"};
    // The cap keeps the unit codes at five digits: they run from 90000 to 98999.
    for (std::int64_t number = 1; number <= std::min<std::int64_t>(options.rows, 9000); ++number) {
        const char* province = dice.one_of({"40", "41", "50", "60"});
        lines.push_back(fmt::format("{}|รพ.สต.บ้านตัวอย่าง {}|{}|01|01|{:02}", 89'999 + number, number, province,
                                    dice.between(1, 15)));
    }
    return write_text(file, lines);
}

Sample write_tmt_master(const Path& workbook, const SampleOptions& options) {
    XlsWriter sheet(workbook,
                    parse_fields("TPUCode C, ActiveIngredient C, Strength C, Dosageform C, Contvalue C, Contunit C, "
                                 "DispUnit C, TradeName C, Manufacturer C, FSN C, Status C"),
                    to_text(workbook.stem()));
    for (std::int64_t number = 1; number <= options.rows; ++number) {
        const Product each = product(number);
        const auto& [name, strength, form] = each.generic;
        // Product 1 reads PARACETAMOL ตัวอย่าง (บริษัทยาตัวอย่าง) (paracetamol 500 mg) tablet, 1
        // tablet.
        const std::string fsn =
            fmt::format("{} ({}) ({} {}) {}, 1 {}", each.trade_name, each.maker, name, strength, form, form);
        // The values match the field list by position; Contvalue and Contunit stay empty.
        sheet.add_row({each.tmt_code, name, strength, form, "", "", form, each.trade_name, each.maker, fsn, "A"});
    }
    sheet.commit();
    return {options.rows};
}

Sample write_catalogue(const Path& workbook, const SampleOptions& options) {
    XlsWriter sheet(workbook,
                    parse_fields("HospDrugCode C, ProductCat C, TMTID C, SpecPrep C, GenericName C, TradeName C, "
                                 "DFSCode C, DosageForm C, Strength C, Content C, UnitPrice N(12,2), Distributor C, "
                                 "Manufacturer C, ISED C, NDC24 C, PackSize C, PackPrice C, UpdateFlag C, "
                                 "DateChange D, DateUpdate D, DateEffective T, Date_Approved T"),
                    "sheet0");
    Dice dice(options.seed);
    const std::string day = d2c(options.from);
    const std::string midnight = ttot({options.from});
    for (std::int64_t number = 1; number <= options.rows; ++number) {
        const Product each = product(number);
        const auto& [name, strength, form] = each.generic;
        // One value for each of the 22 fields, in their order, so a field added above needs its
        // value at the same place here. Prices are whole quarters, from 0.25 for a draw of 1 to 10
        // for a draw of 40, and so fit the two decimals of UnitPrice. The date fields take the
        // day, the timestamp fields midnight.
        sheet.add_row({std::to_string(1'000'000 + number),
                       "1",
                       each.tmt_code,
                       "",
                       name,
                       each.trade_name,
                       "",
                       form,
                       strength,
                       "1 " + form,
                       dice.between(1, 40) / 4.0,
                       each.maker,
                       each.maker,
                       "E",
                       each.standard_code,
                       "",
                       "",
                       "A",
                       day,
                       day,
                       midnight,
                       midnight});
    }
    sheet.commit();
    return {options.rows};
}

}  // namespace velmar::samples
