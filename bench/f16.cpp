/*
 * Times a claim set's way through the program: import from the zip, pre-audit, then export in two
 * forms. Each phase works on the set that open_claim_set opened and gives the sum of recnum in
 * cur12 as its rows.
 */
#include "bench/commands.h"
#include "claims/claim_export.h"
#include "claims/pre_audit.h"

namespace velmar::bench {

void f16(const CommandLine& line) {
    using namespace claims;
    constexpr ClaimSetKind kind = ClaimSetKind::common;
    Program program(line.path(1), line);
    Context& context = program.context;
    // Set before the first phase, since the operations may ask: questions get Yes, and file and
    // folder dialogs get the program folder.
    program.dialogs.answer = Answer::yes;
    program.dialogs.path = line.path(1);
    const auto rows = [&] { return context.workspace.value("SELECT sum(recnum) FROM cur12").integer(); };

    open_claim_set(context, kind);
    phase("import", [&] {
        if (!import_claim_set(context, {.zip = to_text(line.path(0))}, program.progress)) {
            throw Error("The claim set was not imported");
        }
        return rows();
    });
    phase("pre_audit", [&] {
        offer_pre_audit(context, kind, program.progress);
        return rows();
    });
    // `form` is copied into the lambda by name because not every compiler captures a structured
    // binding implicitly.
    for (const auto& [name, form] : {std::pair{"export_dbf", ExportForm::dbf}, {"export_text", ExportForm::text}}) {
        phase(name, [&, form = form] {
            export_claim_set(context, kind, form, program.progress);
            return rows();
        });
    }
}

}  // namespace velmar::bench
