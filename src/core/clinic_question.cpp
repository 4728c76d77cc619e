/*
 * Asks first, with No as the preset, and then copies clinics from `opd` to `odx` in one statement.
 */
#include "core/clinic_question.h"

#include "core/import_texts.h"

namespace velmar {

void offer_clinic_copy(Context& context) {
    Workspace& workspace = context.workspace;
    if (!context.dialogs.ask(import_texts::clinic_question, Answer::no) || !workspace.has_table("opd") ||
        !workspace.has_table("odx")) {
        return;
    }
    // SQLite takes a bare `clinic` from the row that gives max(rowid). ODX rows without a visit
    // keep theirs.
    workspace.execute(R"(
        UPDATE odx SET clinic = visit.clinic
        FROM (SELECT seq, clinic, max(rowid) FROM opd GROUP BY seq) AS visit
        WHERE visit.seq = odx.seq)");
    context.dialogs.tell(import_texts::clinics_copied);
}

}  // namespace velmar
