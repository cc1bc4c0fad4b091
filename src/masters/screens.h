#pragma once
// Every screen of the masters area, registered in one place.

namespace kv::core { class Session; }

namespace kv::masters {

// The account master (frm_client), the party search, pick and add (new_code), the lot picker
// (lot_search), the party finder (search) and party edit (client_edit), the list master
// (frm_entry), the account groups (frm_accgroup), the firm master (company) and the cold-store
// screen (cold_form).
void RegisterScreens(core::Session& s);

}  // namespace kv::masters
