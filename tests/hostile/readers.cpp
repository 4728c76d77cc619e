/*
 * Pairs each reader of outside data with an input that it must accept, for the hostile-input test
 * and the fuzzer. A caller takes a reader from the table, has it make its sound input, and passes
 * that or a damaged form of it to accepts, which turns a thrown Error into false. The readers load
 * into a fresh in-memory database or discard their result, so just the outcome counts. The file
 * argument is a scratch path, overwritten by the readers and writers that need a real file.
 */
#include "hostile/readers.h"

#include <algorithm>
#include <fstream>

#include "claims/Brevon_database.h"
#include "claims/claim_status.h"
#include "core/member_loader.h"
#include "core/settings.h"
#include "core/working_tables.h"
#include "core/zetudf/rights_service.h"
#include "platform/table_files.h"
#include "platform/xls.h"

namespace velmar::test {
namespace {

// One column or more of each kind, so that text, decimals, dates and times are all converted. The
// values of row() must keep this order.
Fields fields() {
    return parse_fields("hospcode C(5), name C(20), price N(8,2), born D, d_update T");
}

Values row() {
    return {"99001", "สมชาย", 12.5, "20240229", "20241001103000"};
}

/// Without the flush to the disk, which would take most of a fuzzer's time.
const Path& holding(const Path& file, std::string_view bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before its path is handed on. Opening it also empties what an earlier input left there.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

void make_working_table(Database& database) {
    Fields columns = fields();
    // The loaders of text write control columns beside the data, so the table needs both.
    std::ranges::copy(control_columns(), std::back_inserter(columns));
    database.create_table("t", columns);
}

std::string sound_member(const Path& /*file*/) {
    // Holds a byte order mark, a separator inside quotes, a number with a thousands comma and a
    // closing end-of-file character, to bring damaged copies near these branches.
    return "\xEF\xBB\xBFHOSPCODE|NAME|PRICE|BORN|D_UPDATE\r\n99001|\"สม|ชาย\"|1,200.5|20240229|20241001103000\r\n\x1A";
}

void read_member(std::string_view bytes, const Path& /*file*/) {
    Database database;
    make_working_table(database);
    // The three loads share one table and differ in their options. An Error from one ends the
    // reader, so the later ones see just the bytes that the earlier ones accepted.
    load_text(database, "t", bytes, {.filters = {data_rows(fields(), "hospcode")}});
    load_text(database, "t", bytes, {.encoding = Encoding::thai_code_page, .quoted_values = true});
    // As a claim set is read: by the header's names, with rows broken over lines joined.
    load_text(database, "t", bytes, {.joins_broken_rows = true, .reads_header_names = true});
}

std::string sound_zip(const Path& file) {
    ZipWriter zip(file);
    // One member lies in a folder and the other is empty with a name outside ASCII. The package
    // has to be committed before its bytes are read back.
    zip.add("set/PERSON.txt", sound_member(file));
    zip.add("ว่าง.txt", "");
    zip.commit();
    return read_file(file);
}

void read_zip(std::string_view bytes, const Path& file) {
    Database database;
    make_working_table(database);
    const ZipReader zip(holding(file, bytes));
    for (const ZipMember& member : zip.members()) {
        load_member(database, "t", zip, member, {});
        // Reads the member whole as well, apart from the loader's own way through it.
        zip.read(member);
    }
}

std::string sound_dbf(const Path& /*file*/) {
    return dbf_bytes(fields(), [](const auto& take) { take(row()); });
}

void read_dbf(std::string_view bytes, const Path& /*file*/) {
    Database database;
    // The table t is not created first, unlike for text, so load_dbf has to make it for the sound
    // input to pass.
    DbfReader table(std::string(bytes), "member.dbf");
    load_dbf(database, "t", table);
}

std::string sound_xls(const Path& file) {
    XlsWriter workbook(file, fields());
    workbook.add_row(row());
    workbook.commit();
    return read_file(file);
}

void read_xls(std::string_view bytes, const Path& file) {
    read_workbook(holding(file, bytes));
}

std::string sound_settings(const Path& /*file*/) {
    // The value has bytes that are not valid UTF-8 and a comma inside its quotes.
    return "PCUCODE=99001\r\n\"PCUNAME=\xB5\xD2\xA1,2\",x\r\n\x1A";
}

void read_settings_file(std::string_view bytes, const Path& file) {
    settings_value(read_settings(holding(file, bytes)), "PCUNAME=");
}

std::string sound_rights_reply(const Path& /*file*/) {
    // The second result has a status but no person. The odd spelling of the operation must match
    // the name that read_list_reply asks for, here with "Response" added.
    return R"(<?xml version="1.0" encoding="UTF-8" ?><S:Envelope xmlns:S="http://schemas.xmlsoap.org/soap/envelope/">)"
           R"(<S:Body><ns2:seacrhByPidsAndDateResponse xmlns:ns2="urn:any"><return><wsStatus>WS001</wsStatus>)"
           "<personId>1234567890121</personId><deathDate>2024-10-01T00:00</deathDate></return>"
           "<return><wsStatus>WS002</wsStatus></return></ns2:seacrhByPidsAndDateResponse></S:Body></S:Envelope>";
}

void read_list_reply(std::string_view bytes, const Path& /*file*/) {
    // require_answer may refuse a status with an Error, which then counts as the reply being
    // refused.
    read_rights_reply({200, std::string(bytes)}, "seacrhByPidsAndDate",
                      [](const XmlElement& result) { require_answer({.wsStatus = result.text_of("wsStatus")}); });
}

std::string sound_status_reply(const Path& /*file*/) {
    // The rows have 6 and 8 fields, and the last line is no record at all. The whole text is read
    // once for each kind of patient, so both readings must get past lines that are not theirs.
    return "99001|6700001|1|562|20241001|UCS\r\n99001|H1|1||20241002|1234567890121|25671001|OFC\n<br>ไม่พบ";
}

void read_status_reply(std::string_view bytes, const Path& /*file*/) {
    Database database;
    claims::ClaimStatus::read_reply(database, claims::Patients::in, bytes);
    claims::ClaimStatus::read_reply(database, claims::Patients::out, bytes);
}

std::string sound_Brevon_settings(const Path& /*file*/) {
    return "<db><name>MySql</name><DataSource>localhost</DataSource><UserId>\xB5\xD2\xA1</UserId>"
           "<Password>a;b</Password><Port> 3306 </Port></db>";
}

void read_Brevon_settings(std::string_view bytes, const Path& /*file*/) {
    // Settings without a usable result are turned into an Error, so that they count as refused and
    // the sound input must yield a real one.
    if (!claims::Brevon_settings(bytes)) {
        throw Error("another kind of database");
    }
}

// The names also serve as test names and as folders of found inputs, so they must be unique and
// made of letters, digits and underscores.
constexpr Reader all_readers[] = {
    {"zip", sound_zip, read_zip},
    {"member", sound_member, read_member},
    {"dbf", sound_dbf, read_dbf},
    {"xls", sound_xls, read_xls},
    {"settings", sound_settings, read_settings_file},
    {"rights_reply", sound_rights_reply, read_list_reply},
    {"status_reply", sound_status_reply, read_status_reply},
    {"Brevon_settings", sound_Brevon_settings, read_Brevon_settings},
};

}  // namespace

std::span<const Reader> readers() {
    return all_readers;
}

bool accepts(const Reader& reader, std::string_view bytes, const Path& file) {
    // Other exceptions pass through on purpose of the check: they end the test or the fuzzer's run
    // as a failure instead of counting as a refusal.
    try {
        reader.read(bytes, file);
        return true;
    } catch (const Error&) {
        return false;
    }
}

}  // namespace velmar::test
