#pragma once
// The main window's menu: what each tile, item and hot key does. The window only
// lays the controls out and connects them to these actions, so the actions can be
// tested without the window.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::core { class Session; }

namespace kv::app {

// The seven menu frames of the menu face.
inline const QStringList kMenuFrames{"master_frame", "daily_transactions", "crates_frame", "cold_sale_frame",
                                     "stkframe",     "reportframe",        "financial_frame"};

// What the menu needs of its window.
struct MenuHost {
  std::function<void(const QString& frame)> showMenuFrame;
  std::function<void()> login;          // the "&Login" action
  std::function<void()> closeWindow;    // close with the quit question
  std::function<void()> quitNow;        // end without the quit question
  std::function<void()> showLoginFace;  // F1
  std::function<bool(const QString& control)> isChecked;  // check boxes beside items
  std::function<void()> allBalance;     // the all-balance report
};

class MenuActions {
 public:
  MenuActions(core::Session& s, MenuHost host) : s_(s), host_(std::move(host)) {}

  // common steps
  void EntryHandover(const QString& table);
  void ArrivalHandover(bool multiFarmer);
  void Open(const QString& screen);
  // a fixed single border: the screen (made now when it is not open) cannot be resized
  void FixSize(const QString& screen);
  void OpenFixed(const QString& screen);
  void ListMaster(const QString& kind, const QString& windowCaption, const QString& nameCaption,
                  const QString& frameCaption);
  void BalanceReport(const QString& mode);
  void OpenCashBook();

  // items
  void StockArrival();
  void SaleEntry();
  void SaleMulti();
  void BikriMult();
  void Purchase();
  void TradingSale();
  void Loading();
  void OrderBook();
  void NewSalePicture();
  void ArrivalAnalysisPicture();
  void PurSaleAnalysis(bool writeLog);
  void Bills();
  void TabStock();
  void AccountMaster();
  void Users();
  void NotAuthorised();
  void SetupCaption();
  void CompanyCaption();
  void CrateEntry(const QString& mode);
  void TransferOutward();
  void TransferInward();
  void LoadingReceive();
  void CashBook(int kind);
  void OpeningBalances();
  void PrevProfit();
  void LedgerPicture();
  void LedgerCaption();
  void SubLedger();
  void ManagementPicture();
  void Corrections();
  void ColdStockArrival();
  void ColdSale();
  void Accounting();
  void LedgerHotKey(const QString& screen);  // F8 / F12

  // Hot keys of the main window. Returns true when the key was taken.
  bool KeyDown(int key, Qt::KeyboardModifiers mods);

  core::Session& session() { return s_; }
  MenuHost& host() { return host_; }

 private:
  bool loggedIn() const;
  core::Session& s_;
  MenuHost host_;
};

// One picture-and-caption item of a frame (or a tile of the left column, or an item
// of the bottom bar). A control with no action does nothing when clicked.
struct MenuItem {
  QString frame{};         // the frame, "menu_left", "low_frame" or "login_frame"
  QString caption{};        // the caption text as stored ("&" marks the access key)
  QString picture{};        // picture control name; empty when the item has none
  QString captionControl{}; // caption control name
  std::function<void()> onPicture{};
  std::function<void()> onCaption{};
  QStringList screens{};    // the screens it may open; the item is disabled until one is built
  bool hidden = false;     // hidden for the life of the program
  QString checkBox{};       // a check box beside the item (object name), with its caption
  QString checkCaption{};
};

std::vector<MenuItem> BuildMenu(MenuActions& a);

}  // namespace kv::app
