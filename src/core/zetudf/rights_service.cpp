#include "core/zetudf/rights_service.h"

#include <algorithm>

#include "core/remote_texts.h"
#include "core/settings.h"
#include "core/texts.h"
#include "core/zetudf/tables.h"
#include "platform/http.h"
#include "platform/xml.h"

namespace velmar {
namespace {

struct Operation {
    std::string_view name;
    std::string_view path;
    std::string_view namespace_key;
};

// "seacrh" is how the service spells it.
constexpr std::string_view dated_search_path = "/RightsSearchService/RightsSearchServiceWithDate?WSDL";
constexpr Operation by_pid{"seacrhByPid", "/RightsSearchService/RightsSearchServiceService?WSDL", "RIGHTS_NAMESPACE="};
constexpr Operation by_pid_and_date{"seacrhByPidAndDate", dated_search_path, "RIGHTS_NAMESPACE="};
constexpr Operation by_list{"seacrhByPidsAndDate", dated_search_path, "RIGHTS_NAMESPACE="};
constexpr Operation by_token{"searchCurrentByPID", "/Tessktokenp1/TesskTokenP1?WSDL", "TOKEN_NAMESPACE="};

/// A list search carries a whole table.
constexpr std::chrono::minutes list_time_limit{10};
constexpr std::size_t cvalue_width = 150;

std::string element(std::string_view name, std::string_view text) {
    return fmt::format("<{0}>{1}</{0}>", name, xml_escape(text));
}

std::string login_elements(const RightsLogin& login) {
    return element("userName", login.user) + element("password", login.password);
}

std::string with_hyphens(std::string_view date) {
    return fmt::format("{}-{}-{}", left(date, 4), middle(date, 4, 2), middle(date, 6, 2));
}

std::string without_hyphens(std::string_view date) {
    return replace_all(left(trim_view(date), 10), "-", "");
}

std::string address(const Context& context, const Operation& operation) {
    std::string host = service_setting(context.dfPath, "RIGHTS_HOST=");
    if (host.ends_with('/')) {
        host.pop_back();
    }
    return fmt::format("{}{}{}", contains(host, "://") ? "" : "http://", host, operation.path);
}

std::string envelope(const Context& context, const Operation& operation, std::string_view list,
                     std::string_view children) {
    const std::string name_space = xml_escape(service_setting(context.dfPath, operation.namespace_key));
    // A list of a large unit's persons comes to many megabytes: the envelope is built once.
    std::string text;
    text.reserve(list.size() + children.size() + 300);
    text += R"(<soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/" xmlns:rig=")";
    text += name_space;
    text += fmt::format(R"("><soapenv:Header/><soapenv:Body><rig:{}>)", operation.name);
    text += list;
    text += children;
    text += fmt::format("</rig:{}></soapenv:Body></soapenv:Envelope>", operation.name);
    return text;
}

/// Asks, and gives `take` each `return` element of the response, as it is read from the reply. A fault's own words
/// are not passed on: they may quote the request.
void call(const Context& context, const Operation& operation, std::string_view list, std::string_view children,
          const std::function<void(XmlElement result)>& take) {
    HttpOptions options{.headers = {{"Content-Type", "text/xml; charset=utf-8"}}};
    if (operation.name == by_list.name) {
        options.time_limit = list_time_limit;
    }
    const std::string url = address(context, operation);
    const HttpReply reply = http_post(url, envelope(context, operation, list, children), options);
    read_rights_reply(reply, operation.name, take);
}

/// The first `return` element of the response; an empty one when there is none.
XmlElement result_of(const Context& context, const Operation& operation, std::string_view children) {
    std::optional<XmlElement> result;
    call(context, operation, "", children, [&](XmlElement element) {
        if (!result) {
            result = std::move(element);
        }
    });
    return result.value_or(XmlElement{});
}

std::string child_text(const XmlElement& parent, std::string_view name) {
    const auto child = std::ranges::find(parent.children, name, &XmlElement::name);
    return child == parent.children.end() ? "" : child->text;
}

void open_element_list(Context& context) {
    if (!stored_table_exists(context, "st_Lumant", folders::program)) {
        throw Error(core_texts::table_missing("st_Lumant").text);
    }
    opf(context, "st_Lumant", folders::program);
}

void fill_reply_table(Workspace& workspace, const XmlElement& result) {
    workspace.select_into("v_Lumant", "SELECT col_name, `desc`, '' AS cvalue FROM st_Lumant ORDER BY rowid", {},
                          {{"cvalue", FieldType::text, cvalue_width}});
    Statement fill = workspace.prepare("UPDATE v_Lumant SET cvalue = ? WHERE col_name = ?");
    for (const std::string& name : workspace.texts("SELECT col_name FROM v_Lumant")) {
        fill.run({cut_to_width(child_text(result, name), cvalue_width), name});
    }
}

/// Gives the status.
std::string search(Context& context, const Operation& operation, const std::string& children) {
    open_element_list(context);
    const XmlElement result = result_of(context, operation, children);
    std::string status = trim(child_text(result, "wsStatus"));
    if (status == rights_found) {
        fill_reply_table(context.workspace, result);
    }
    return status;
}

std::string search_on(Context& context, const RightsLogin& login, std::string_view pid, std::string_view date) {
    return search(context, by_pid_and_date, element("pid", pid) + element("date", date) + login_elements(login));
}

RightsRecord record_of(const XmlElement& result) {
    const auto value = [&](std::string_view name) { return trim(result.text_of(name)); };
    return {.wsStatus = left(value("wsStatus"), 5),
            .personId = left(value("personId"), 13),
            .deathDate = without_hyphens(left(value("deathDate"), 10)),
            .hmainOp = left(value("hmainOp"), 5),
            .hsub = left(value("hsub"), 5),
            .subinscl = left(value("subinscl"), 2),
            .expdate = left(without_hyphens(value("expdate")), 8)};
}

}  // namespace

std::string rights_status_text(std::string_view status) {
    const std::string_view meaning = remote_texts::rights_status_meaning(status);
    return status.empty() ? std::string(meaning) : fmt::format("{}-{}", status, meaning);
}

void Lumant(Context& context, const RightsLogin& login, std::string_view pid) {
    search(context, by_pid, element("pid", pid) + login_elements(login));
}

std::string Lumant_date(Context& context, const RightsLogin& login, std::string_view pid, std::string_view date) {
    return rights_status_text(search_on(context, login, pid, date));
}

std::string chkdeath(Context& context, const RightsLogin& login, std::string_view pid, std::string_view date) {
    const RightsRecord record{.wsStatus = search_on(context, login, pid, with_hyphens(date))};
    require_answer(record);
    return record.wsStatus == rights_found ? without_hyphens(rights_value(context, "deathDate")) : "";
}

void Lumant_token(Context& context, const RightsLogin& login, std::string_view pid) {
    // The answer about the person before must not pass for this one's.
    closetable(context, "v_Lumant");
    open_element_list(context);
    const std::string children =
        element("user_person_id", login.user) + element("smctoken", login.password) + element("person_id", pid);
    fill_reply_table(context.workspace, result_of(context, by_token, children));
}

std::string rights_value(Context& context, std::string_view element) {
    if (!context.workspace.has_table("v_Lumant")) {
        return "";
    }
    return trim(context.workspace.value("SELECT cvalue FROM v_Lumant WHERE col_name = ?", {element}).text());
}

std::string pids_entry(std::string_view date, std::string_view pid) {
    return fmt::format("<pids>{}{}</pids>\r", element("date", with_hyphens(date)), element("pid", trim_view(pid)));
}

void rights_list_records(Context& context, const RightsLogin& login, std::string_view list,
                         const std::function<void(const RightsRecord& record)>& take) {
    call(context, by_list, list, login_elements(login), [&](const XmlElement& result) { take(record_of(result)); });
}

void read_rights_reply(const HttpReply& reply, std::string_view operation,
                       const std::function<void(XmlElement result)>& take) {
    const std::string response = fmt::format("{}Response", operation);
    bool fault = false;
    bool answered = false;
    const bool read = read_xml(
        reply.body,
        [&](std::string_view name) {
            fault = fault || name == "Fault";
            answered = answered || name == response;
            return answered && name == "return";
        },
        take);
    if (fault) {
        throw Error(remote_texts::rights_fault);
    }
    if (!reply.succeeded()) {
        throw Error(remote_texts::rights_error_status(reply.status));
    }
    if (!read || !answered) {
        throw Error(remote_texts::rights_reply_unreadable);
    }
}

void require_answer(const RightsRecord& record) {
    if (!record.is_answer()) {
        throw Error(remote_texts::rights_refused(rights_status_text(record.wsStatus)));
    }
}

}  // namespace velmar
