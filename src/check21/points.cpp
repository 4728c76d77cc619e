/*
 * Gives the tables in `t_strucOP` their points, mostly from visits with `pro_result = 1`.
 * `score_summary` goes first, since the last update reads `rec_all`, `rec_err` and `pok`, which
 * nothing here sets.
 */
#include "check21/points.h"

#include "checking/summary.h"

namespace velmar::check21 {

void score(Database& workspace, Date today) {
    score_summary(workspace, today);
    // Two visits of a person on one day give one point, while each referred visit adds 0.5 to
    // `point_per`. With `pok` 92, 200 rows and 16 errors, the last update gives 184 * 0.5 = 92.
    workspace.execute_script(R"(
        UPDATE t_strucOP
        SET point = (SELECT count(*) FROM (SELECT DISTINCT pid, date_serv FROM service WHERE pro_result = 1)),
            point_per = 0.5 * (SELECT count(*) FROM service WHERE pro_result = 1 AND '1' IN (referin, referout))
        WHERE tabname = 'service';

        UPDATE t_strucOP
        SET point = round(0.05 * (SELECT count(*) FROM service
            WHERE pro_result = 1 AND EXISTS (SELECT 1 FROM drug WHERE seq = service.seq AND pro_result = 1)), 2)
        WHERE tabname = 'drug';

        UPDATE t_strucOP
        SET point = round(0.01 * (SELECT count(*) FROM service
            WHERE pro_result = 1 AND seq IN (SELECT seq FROM proced WHERE pro_result = 1)), 2)
        WHERE tabname = 'proced';

        UPDATE t_strucOP
        SET point_per = (rec_all - rec_err)
            * CASE WHEN pok >= 95 THEN 1 WHEN pok >= 90 THEN 0.5 WHEN pok >= 80 THEN 0.25 ELSE 0 END
        WHERE tabname IN ('person', 'drug'))");
}

}  // namespace velmar::check21
