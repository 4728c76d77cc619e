/*
 * Derives the check rules of one table from its field list, a set of templates and a rule file,
 * and compares them as lines of text. `derive` writes both files to a temporary folder, reads them
 * as a rule book and prints every rule, so that one comparison covers code, sets, caption and
 * condition. The second test uses the same path with broken rule files and looks at the error
 * text.
 */
#include "install/rule_derivation.h"

#include "support/tables.h"

namespace velmar::install {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A derived code is made of the letters of the table, the number of the template and the position
// of the field: VI, 94 and the second field give VI9402. `{row}` is the fragment under `[define]`,
// and `{1}` is the argument in `after:kind`.
constexpr std::string_view templates = R"toml(
[define]
row = "FROM {table}"
[template.required]
number = 93
caption = "no {label}"
condition = "{field} = ''"
fix = "-"
[template.code]
number = 94
set = "strict_if_optional"
caption = "{choices}"
condition = "{field} NOT IN ({codes})"
fix = "-"
[template.after]
number = 98
caption = "{FIELD1}"
condition = "{field} < (SELECT {1} {row})"
fix = "-"
[template.duplicate]
caption = "{KEY}"
condition = "{key}"
fix = "-"
)toml";

/// Each rule of the table `visit` as code, sets, caption and condition.
Strings derive(std::string_view rule_file) {
    const TemporaryFolder folder;
    write_file(folder / "templates.toml", templates);
    write_file(folder / "rules.toml", rule_file);
    // `unit` and `kind` are the key, so they appear in the duplicate rule. Y puts the required
    // rule in both sets, and S in the strict set alone, printed as 01.
    const std::vector<StructureField> fields{{"unit", 5, true, "Y", "", "Unit"},
                                             {"kind", 1, true, "Y", "code", "Kind (KIND)"},
                                             {"sex", 1, false, "S", "code:person:sex", "Sex"}};
    // The answers repeat the table and field asked for, so the captions show that `code` asks for
    // `visit` and `kind`, while `code:person:sex` asks for `person` and `sex`. The value `'` tests
    // the quoting: it must reach the condition as `''''`.
    const CodeSource codes = [](const std::string& table, const std::string& field) {
        return std::vector<CodedValue>{{"1", table}, {"'", field}};
    };
    Strings lines;
    for (const Rule& rule : rules_of_table(read_rule_book({folder.path()}), "visit", fields, codes)) {
        lines.push_back(fmt::format("{} {:d}{:d} {}: {}", rule.code, rule.in_organisation_set, rule.in_strict_set,
                                    rule.caption, rule.condition));
    }
    return lines;
}

TEST(RuleDerivation, JoinsTheRulesOfTheStructureWithTheWrittenOnes) {
    // The label "Kind (KIND)" already ends in the field name, so it is not added again as it is
    // for Unit and Sex.
    EXPECT_THAT(derive(R"toml(
                    [visit]
                    letters = "VI"
                    apply.sex = "after:kind"
                    [[visit.rule]]
                    code = "VI9201"
                    set = "organisation"
                    caption = "{TABLE}"
                    condition = "0"
                    fix = "-")toml"),
                ElementsAre("VI9201 10 VISIT: 0", "VI9299 11 UNIT, KIND: unit,kind",
                            "VI9301 11 no Unit (UNIT): unit = ''", "VI9302 11 no Kind (KIND): kind = ''",
                            "VI9303 01 no Sex (SEX): sex = ''", "VI9402 11 1 visit, ' kind: kind NOT IN ('1', '''')",
                            "VI9403 01 1 person, ' sex: sex NOT IN ('1', '''')",
                            "VI9803 11 KIND: sex < (SELECT kind FROM visit)"));
}

TEST(RuleDerivation, NamesTheMistakeInARuleFile) {
    const std::string rule = "[[visit.rule]]\ncaption = '-'\nfix = '-'\n";
    // `apply.sex = 'code'` clashes because the structure already gives that field a code rule,
    // VI9403. A second `[template.code]` must be reported with the name of the file that holds the
    // first.
    const std::pair<std::string, std::string> cases[] = {
        {"apply.age = 'required'", "age"},
        {"apply.sex = 'afterwards'", "afterwards"},
        {"apply.sex = 'after:age'", "FIELD1"},
        {"apply.sex = 'code'", "VI9403"},
        {rule + "code = 'VI93'", "VI9301"},
        {rule + "code = 'X'\nconditoin = '1'", "conditoin"},
        {rule + "code = 'X'\ncondition = '{tabel}'", "tabel"},
        {rule + "code = 'X'\nset = 'strikt'", "strikt"},
        {rule, "code"},
        {"[template.code]\ncaption = '-'\nfix = '-'", "templates.toml"},
        {"letters = ", "rules.toml บรรทัดที่ 3"},
    };
    for (const auto& [mistake, named] : cases) {
        // The mistake starts on the third line of the file, which is the line number that the last
        // case expects.
        const std::string file = "[visit]\nletters = 'VI'\n" + mistake;
        EXPECT_THAT(test::error_of([&] { derive(file); }), HasSubstr(named)) << mistake;
    }
}

}  // namespace
}  // namespace velmar::install
