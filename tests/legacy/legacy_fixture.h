#pragma once

#include "core/working_tables.h"
#include "core/zetudf/tables.h"
#include "support/program/program_test.h"

namespace velmar::test {

/// A checked 21-file set. Person 2 has failed and person 3 has no visit; visit 11 has failed, and so has a diagnosis of
/// a visit that does not exist. The table list holds six files, of which the check covered three.
class CheckedSet21 : public ProgramTest {
protected:
    CheckedSet21() {
        make_folder(outbox);
        opf(context, "cur18", folders::flowdata);
        workspace.execute(
            "DELETE FROM cur18 WHERE tabname NOT IN ('person', 'service', 'diag', 'chronic', 'chronicfu', 'epi')");
        load("person", "pcucode|pid|cid|name|lname|errcode",
             {"99001|1|C1|สม ชาย|ใจดี|", "99001|2|C2|สอง|ใจดี|,PE1", "99001|3|C3|สาม||,PE1"});
        load("service", "pcucode|pid|seq|date_serv|errcode",
             {"99002|1|10|20241002|", "99001|2|11|20241001|,OP1,OP2", "00001|1|12|20241003|"});
        load("diag", "pcucode|pid|seq|date_serv|diagcode|errcode",
             {"99001|9|99|20241005|J00|,DX1", "99001|1|10|20241002|I10|,DX2"});
        load("chronic", "pcucode|pid|chronic|errcode", {"99001|1|I10|,CH1"});
        load("chronicfu", "pcucode|pid|errcode", {});
        make_table("t_strucOP", "tabname C, descript C, rec_all N, rec_err N",
                   {"person||3|2", "service||3|1", "diag||2|2"});
    }

    /// A row fails when it has an `errcode`.
    void load(const std::string& file, std::string_view columns, const Strings& rows) {
        opf(context, "st_" + file, folders::struc18_2556);
        ctmpfile(workspace, "st_" + file, file);
        add_rows(workspace, file, columns, rows);
        set_marks(workspace, file, "checked = 1, result = (errcode = ''), pro_result = (errcode = '')");
    }

    const Path outbox = folder / "ส่งออก";
};

}  // namespace velmar::test
