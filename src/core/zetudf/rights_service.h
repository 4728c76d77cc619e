#pragma once

#include <functional>

#include "core/context.h"
#include "platform/http.h"
#include "platform/xml.h"

// The client of Tulk's rights-search and token rights services, which speak SOAP 1.1.
// Whatever is no answer is an Error: a missing setting, no connection, an error page, a fault. None holds a secret.
namespace velmar {

struct RightsLogin {
    std::string user;
    /// The token service takes the user's web-service token in its place.
    std::string password;
};

constexpr std::string_view rights_found = "WS001";
constexpr std::string_view rights_not_found = "WS002";

/// A status of the rights search with its meaning: "WS002-ไม่พบข้อมูลที่ต้องการค้นหา"; a missing one by its meaning alone.
std::string rights_status_text(std::string_view status);

/// Searches for one person, and fills `v_Lumant` when the person is found.
void Lumant(Context& context, const RightsLogin& login, std::string_view pid);
/// The same as of a date yyyy-mm-dd. Gives the `rights_status_text`.
std::string Lumant_date(Context& context, const RightsLogin& login, std::string_view pid, std::string_view date);
/// The person's date of death as of a date, both yyyymmdd; empty for the living and the unknown.
/// A status that says nothing about the person is an Error.
std::string chkdeath(Context& context, const RightsLogin& login, std::string_view pid, std::string_view date);

/// Asks for one person's current rights. `v_Lumant` holds the answer, and is closed when there was none.
void Lumant_token(Context& context, const RightsLogin& login, std::string_view pid);
/// An element's value in `v_Lumant`, trimmed; empty when there is none.
std::string rights_value(Context& context, std::string_view element);

/// One entry of the list that a list search takes. The date is yyyymmdd.
std::string pids_entry(std::string_view date, std::string_view pid);

/// One `return` element of a list search. Its dates have no hyphens.
struct RightsRecord {
    std::string wsStatus;
    std::string personId;
    std::string deathDate;
    std::string hmainOp;
    std::string hsub;
    std::string subinscl;
    std::string expdate;

    /// False when the status speaks of the service or the user: closed, refused, a spent quota.
    bool is_answer() const { return wsStatus == rights_found || wsStatus == rights_not_found; }
    /// The user has no access, or is suspended or cancelled: asking again only brings a lock nearer.
    bool is_refused_login() const { return wsStatus == "WS003" || wsStatus == "WS004" || wsStatus == "WS005"; }
};
/// Searches for many persons at once. `take` gets each record as the reply is read, which a long list's reply is held
/// for once, and nothing else whole.
void rights_list_records(Context& context, const RightsLogin& login, std::string_view list,
                         const std::function<void(const RightsRecord& record)>& take);
/// Reads a reply of the services: `take` gets each `return` element of the operation's response, in their order. An
/// Error, after what was taken so far, when the reply is a fault, an error status or no response.
void read_rights_reply(const HttpReply& reply, std::string_view operation,
                       const std::function<void(XmlElement result)>& take);
/// An Error, with the status's meaning, unless the record is an answer about its person.
void require_answer(const RightsRecord& record);

}  // namespace velmar
