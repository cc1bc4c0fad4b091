#include "masters/screens.h"

#include "core/screen.h"
#include "masters/client_edit.h"
#include "masters/cold_form.h"
#include "masters/company.h"
#include "masters/frm_accgroup.h"
#include "masters/frm_client.h"
#include "masters/frm_entry.h"
#include "masters/lot_search.h"
#include "masters/new_code.h"
#include "masters/search.h"

namespace kv::masters {

void RegisterScreens(core::Session& s) {
  core::RegisterScreen<frm_client>(s, "frm_client");
  core::RegisterScreen<new_code>(s, "new_code");
  core::RegisterScreen<lot_search>(s, "lot_search");
  core::RegisterScreen<search>(s, "search");
  core::RegisterScreen<client_edit>(s, "client_edit");
  core::RegisterScreen<frm_entry>(s, "frm_entry");
  core::RegisterScreen<frm_accgroup>(s, "frm_accgroup");
  core::RegisterScreen<company>(s, "company");
  core::RegisterScreen<cold_form>(s, "cold_form");
}

}  // namespace kv::masters
