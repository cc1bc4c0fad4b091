#pragma once
// The list master: one window that keeps the small name lists (items, packings,
// qualities, cities, crate types). The opener hands it the list and its captions
// (core::ListMasterOpen); handed another list while it is open, the window sets itself up
// afresh for it, and handed the same list it keeps what is typed on it.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>

#include "core/handovers.h"
#include "core/screen.h"
#include "masters/list_master.h"

namespace kv::masters {

class frm_entry : public core::Screen, public platform::Accepts<core::ListMasterOpen> {
  Q_OBJECT
 public:
  explicit frm_entry(core::Session& s);
  ~frm_entry() override;

  // the list and the captions; another list sets the window up for it
  void handOver(const core::ListMasterOpen& args) override;
  // the list is read again (an entry added meanwhile elsewhere shows); the chosen entry, the
  // action under way and what is typed stay
  void activated() override;

  // the list the window keeps now (nothing for a kind this master does not keep)
  std::optional<ListKind> kind() const { return kind_; }
  // 0 after loading, 1 add, 2 edit, 3 delete
  int list_action = 0;

  QGroupBox* common_frame = nullptr;
  QListWidget* lst_data = nullptr;
  QPushButton* Image3 = nullptr;    // "&New"
  QPushButton* img_Edit = nullptr;  // "&Edit"
  QPushButton* img_del = nullptr;   // "&Delete"
  QPushButton* Image5 = nullptr;    // close
  QLabel* lbl_msg = nullptr;

  // the entry panel
  QGroupBox* center_frame = nullptr;
  QLabel* lbl_name = nullptr;
  QLineEdit* txt_name = nullptr;
  QLabel* lbl_hname = nullptr;
  QLineEdit* hname = nullptr;
  QLabel* lbl_brdnug = nullptr;
  QLineEdit* txt_brdnug = nullptr;  // "Seq no"
  QLabel* lbl_combo1 = nullptr;
  QComboBox* Combo1 = nullptr;      // "Crate Type"
  QLabel* lbl_copen = nullptr;
  QLineEdit* copen = nullptr;       // "Opening"
  QGroupBox* rate_frame = nullptr;  // "Rates Applied"
  QRadioButton* Option1 = nullptr;  // "Per KG"
  QRadioButton* Option2 = nullptr;  // "Per 40 KG"
  QRadioButton* Option3 = nullptr;  // "Per PC/Nag"
  QRadioButton* Option4 = nullptr;  // "Per Qntl"
  QLabel* lbl_wtnug = nullptr;
  QLineEdit* txt_wtnug = nullptr;   // "Wt Per Nug"
  QLabel* lbl_katnug = nullptr;
  QLineEdit* txt_katnug = nullptr;  // "Kaat Per Nug"
  QPushButton* save_img = nullptr;
  QPushButton* save_caption = nullptr;

  // the item charges beside the panel
  QGroupBox* item_Extra = nullptr;
  QLineEdit* txt_brd = nullptr;   // "Bardana Per Nug"
  QLineEdit* txt_comm = nullptr;  // "Commission %"
  QLineEdit* txt_mtax = nullptr;  // "Market Tax %"

  // handlers
  void Form_Load();
  void Image3_Click();
  void img_Edit_Click();
  void img_del_Click();
  void save_img_Click();
  void Image5_Click();
  void lst_data_Click();
  void txt_name_GotFocus();
  void txt_name_KeyUp();

 private:
  void BuildControls();
  // sets the window up for the list: per-kind boxes, the list, empty boxes and no
  // action chosen
  void SetUpForKind(std::optional<ListKind> kind);
  void FillMasterList();
  // the Save actions; false when a statement failed (its error was shown)
  bool AddListEntry();
  bool UpdateListEntry();
  bool DeleteListEntry();
  void LoadRateFields();
  void ShowItemExtra();
  ListEntry EntryFromBoxes() const;
  // the selected entry of the list, if any
  std::optional<QString> SelectedEntry() const;
  bool kindIs(ListKind k) const { return kind_ && *kind_ == k; }
  bool hasRates() const { return kind_ && HasRateColumns(*kind_); }

  std::optional<ListKind> kind_;
  std::unique_ptr<ListMaster> master_;
};


}  // namespace kv::masters
