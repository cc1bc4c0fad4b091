-- Source books: arrivals and their lots, the loading stock book, the voucher
-- books (per firm, {n} = firm number 1 to 10), and the openings and loading
-- register kept once per year database.
-- Dates are text dd/mm/yyyy, compared through str_to_date. Every column is
-- NOT NULL, so a column an insert leaves out takes empty text or 0.

-- Arrival header, one row per arrival number stk_no. The key on stk_no is made
-- unique once the tables are made (core::EnsureSchemaKeys), after the loading
-- book below has copied this layout with its plain key; a database that already
-- holds a number twice keeps the plain key.
--   g_ldgr, s_code, c_code, t_code  codes of the farmer (or main party),
--                   sender, cold store and transporter
--   f_name, s_name, c_name, t_name  their names as shown at the save
--   lot_no          bags of the arrival. Open balance is
--                   lot_no - (bag_sold + lot_ret + lot_cold + lot_load)
--   lot_load        multi-party arrivals keep the "update expenses
--                   automatically" flag here instead of bags loaded
--   stk_comp        1 = complete
--   multi_f         1 = entered in the multi-party module
--   date_r          date of the last sale (settlement date). In the loading
--                   book: the party's bill date as typed
--   date_stamp      1 once the party ledger is credited. The maintenance
--                   commands also keep sale totals or marks in it as text.
--                   In the loading book: the party's bill number as typed
--   f_date_stamp    bikri amount as text, not 0 once the bikri was issued
--   f_date          manual sale-proceeds number
--   f_date_r        remark
--   f_date_u        '1' when the last lot added was LOOSE, else '0'
--   date_u          date the goods were sent to the cold store
--   item            the distinct items of the arrival, comma separated
CREATE TABLE IF NOT EXISTS `stock1{n}` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `stk_no` BIGINT NOT NULL DEFAULT 0,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `g_ldgr` VARCHAR(100) NOT NULL DEFAULT '',
  `s_code` VARCHAR(100) NOT NULL DEFAULT '',
  `c_code` VARCHAR(100) NOT NULL DEFAULT '',
  `t_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date_r` VARCHAR(50) NOT NULL DEFAULT '',
  `pur_flag` INT(1) NOT NULL DEFAULT 0,
  `pur_Exp_auto` INT(1) NOT NULL DEFAULT 0,
  `pur_type` INT(1) NOT NULL DEFAULT 0,
  `bag_sold` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `lot_ret` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `lot_cold` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `lot_load` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `stk_comp` INT(1) NOT NULL DEFAULT 0,
  `no_print` INT NOT NULL DEFAULT 0,
  `gross_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `tot_exp` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `net_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `date_stamp` VARCHAR(50) NOT NULL DEFAULT '',
  `f_date_stamp` VARCHAR(50) NOT NULL DEFAULT '',
  `truck_no` VARCHAR(50) NOT NULL DEFAULT '',
  `gate_pass_no` VARCHAR(100) NOT NULL DEFAULT '',
  `mandi_tax` INT(1) NOT NULL DEFAULT 0,
  `commision` INT(1) NOT NULL DEFAULT 0,
  `multi_f` INT(1) NOT NULL DEFAULT 0,
  `exp_sub` INT(1) NOT NULL DEFAULT 0,
  `bill_sub` INT(1) NOT NULL DEFAULT 0,
  `f_name` VARCHAR(100) NOT NULL DEFAULT '',
  `s_name` VARCHAR(100) NOT NULL DEFAULT '',
  `c_name` VARCHAR(100) NOT NULL DEFAULT '',
  `t_name` VARCHAR(100) NOT NULL DEFAULT '',
  `pur_gross` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_truck` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_other` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_net` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `lot_no` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `f_date` VARCHAR(50) NOT NULL DEFAULT '',
  `f_date_r` VARCHAR(255) NOT NULL DEFAULT '',
  `f_date_u` VARCHAR(10) NOT NULL DEFAULT '',
  `date_u` VARCHAR(20) NOT NULL DEFAULT '',
  `item` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `stock1_stk_no` (`stk_no`),
  KEY `stock1_g_ldgr` (`g_ldgr`),
  KEY `stock1_date` (`date`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Lots of an arrival: one row per lot, or per arrival and sub-party in the
-- multi-party module. s_no is the arrival's stk_no and sub_code the
-- sub-party code (NO-SUB for none). unique_code identifies the lot: its sale
-- lines carry the same code.
--   bag, wt         bags and weight (kg) taken in
--   sold, sold_wt   bags and weight sold (in the multi-party module sold_wt
--                   holds the bill style: 0 detail, 1 summary)
--   bal_qty, bal_wt bags and weight left
--   comm_ret        serial of the lot within the arrival. The lot with 1
--                   carries the arrival's expense heads
--   majuri .. agent_charge  the fifteen expense heads (interst is spelled so)
--   tot_exp         the first thirteen heads (not truck_rokra, agent_charge)
--   net_sale        gross_sale - tot_exp
--   date, f_date    sale dates written by the repairs and the multi-party
--                   module
CREATE TABLE IF NOT EXISTS `stock2{n}` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `s_no` BIGINT NOT NULL DEFAULT 0,
  `party` VARCHAR(100) NOT NULL DEFAULT '',
  `sub_code` VARCHAR(100) NOT NULL DEFAULT '',
  `unique_code` VARCHAR(100) NOT NULL DEFAULT '',
  `item` VARCHAR(100) NOT NULL DEFAULT '',
  `lot_no` VARCHAR(100) NOT NULL DEFAULT '',
  `bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `bal_qty` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `wt` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `sold` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `sold_wt` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `bal_wt` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `packing` VARCHAR(100) NOT NULL DEFAULT '',
  `quality` VARCHAR(100) NOT NULL DEFAULT '',
  `crate_type` VARCHAR(100) NOT NULL DEFAULT '',
  `majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `post` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `sutli` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bank_exp` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `transport` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `misc` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_rate` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `pur_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `advance` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_bhada` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_majuri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_truck_load` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `cold_truck_unload` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `interst` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bardana` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `comm_ret` INT NOT NULL DEFAULT 0,
  `truck_rokra` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `agent_charge` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `truck_no` VARCHAR(50) NOT NULL DEFAULT '',
  `gross_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `tot_exp` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `net_sale` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `f_date` VARCHAR(10) NOT NULL DEFAULT '',
  `sub_name` VARCHAR(100) NOT NULL DEFAULT '',
  `stk_comp` INT(1) NOT NULL DEFAULT 0,
  `link` INT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `stock2_s_no` (`s_no`, `sub_code`),
  KEY `stock2_unique_code` (`unique_code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Expense ratios of an arrival by packing (sno = the arrival's stk_no; sno 0
-- is the firm's default set). Rows of one arrival are written as a set.
--   majuri          labour per bag
--   trk_bag, trk_wt transport per bag and per kg (the latter wins when set)
--   bardana         bag charge per bag
--   post, sutli     fixed postage and labour of the set, on every row
--   bardana_this_truck  1 when the bag charge applies to this truck
--   cold_rent       cold-store rent per bag
CREATE TABLE IF NOT EXISTS `exp_ratio{n}` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `sno` BIGINT NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `majuri` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `trk_bag` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `trk_wt` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `bardana` DOUBLE(20,3) NOT NULL DEFAULT 0,
  `post` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `sutli` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bardana_this_truck` INT(1) NOT NULL DEFAULT 0,
  `cold_rent` DOUBLE(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `exp_ratio_sno` (`sno`, `name`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Loading stock book: challan headers in the arrival header layout (g_ldgr
-- is the loading customer).
CREATE TABLE IF NOT EXISTS `lstock1{n}` LIKE `stock1{n}`;

-- Voucher book, one row per double entry. One amount is stored in both
-- debit_amt and credit_amt. The side is given by debit_acc and credit_acc.
-- The party's side of a line is the amount + disc (some books also add
-- extra or subtract d5, the interest part).
--   voc_no, sno     voucher number (per book and type) and line within it
--   type, mtype     CR BR JED (receipt side), CP BP CT JEC JEB (payment side)
--   f_acc           the voucher's book account
--   d1 .. d7        discount parts per firm (d5 interest)
--   firm            firm (or firm position) the discount belongs to
--   ref_no          cheque or receipt-book number, bikri date, or a fixed
--                   reference (LREC, INT ...)
--   balance         free text (the narration again)
--   udhar           1 credit-customer receipt, 2 marked by the party ledgers
--   vdate_stamp     '0' receipt against bills, '1' advance
--   vdate_r         'MIX' on a payment split over sub-parties
--   nift_date       NEFT date of a bank transfer
--   l_v_no, etype   used only by the audit print's copy of the book
-- The column order is fixed: the audit print copies whole rows into its own
-- table of the same layout.
CREATE TABLE IF NOT EXISTS `cash{n}` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `voc_no` BIGINT NOT NULL DEFAULT 0,
  `vdate` VARCHAR(10) NOT NULL DEFAULT '',
  `type` VARCHAR(10) NOT NULL DEFAULT '',
  `mtype` VARCHAR(10) NOT NULL DEFAULT '',
  `debit_acc` VARCHAR(100) NOT NULL DEFAULT '',
  `credit_acc` VARCHAR(100) NOT NULL DEFAULT '',
  `dname` VARCHAR(100) NOT NULL DEFAULT '',
  `cname` VARCHAR(100) NOT NULL DEFAULT '',
  `f_acc` VARCHAR(100) NOT NULL DEFAULT '',
  `debit_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `credit_amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `disc` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `extra` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `d1` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `d2` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `d3` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `d4` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `d5` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `d6` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `d7` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `firm` INT NOT NULL DEFAULT 0,
  `comp` INT NOT NULL DEFAULT 0,
  `ref_no` VARCHAR(100) NOT NULL DEFAULT '',
  `narration` VARCHAR(255) NOT NULL DEFAULT '',
  `balance` VARCHAR(255) NOT NULL DEFAULT '',
  `udhar` INT(1) NOT NULL DEFAULT 0,
  `vdate_stamp` VARCHAR(10) NOT NULL DEFAULT '',
  `vdate_r` VARCHAR(100) NOT NULL DEFAULT '',
  `nift_date` VARCHAR(11) NOT NULL DEFAULT '',
  `sno` INT NOT NULL DEFAULT 0,
  `no_rec` INT NOT NULL DEFAULT 0,
  `multi` INT NOT NULL DEFAULT 0,
  `exchange` VARCHAR(50) NOT NULL DEFAULT '',
  `confirm_y_n` VARCHAR(5) NOT NULL DEFAULT '',
  `l_v_no` INT NOT NULL DEFAULT 0,
  `etype` VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `cash_debit_acc` (`debit_acc`),
  KEY `cash_credit_acc` (`credit_acc`),
  KEY `cash_vdate` (`vdate`),
  KEY `cash_type_voc_no` (`type`, `voc_no`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Petty-cash book, in the voucher book layout.
CREATE TABLE IF NOT EXISTS `pcash{n}` LIKE `cash{n}`;

-- Opening balances: one signed amount (debit positive) per row, by account,
-- firm and batch.
--   client_id   account code (name and company as shown when saved)
--   date_stamp  date of the opening
--   date        the same date as yyyy-mm-dd (rows of the exchange openings
--               hold the server's date and time)
--   date_r      batch: the voucher number typed, '99' for rows carried from
--               the year before, '0' for old rows without one
--   extra       gross amount of the bill a carried row stands for
--   exchange    exchange name on the per-exchange openings
-- The year-end carry forward copies whole rows between the tables of this
-- layout, so its column order is fixed.
CREATE TABLE IF NOT EXISTS `client_open` (
  `id` BIGINT NOT NULL AUTO_INCREMENT,
  `client_id` VARCHAR(100) NOT NULL DEFAULT '',
  `company` VARCHAR(100) NOT NULL DEFAULT '',
  `amount` DECIMAL(20,2) NOT NULL DEFAULT 0,
  `date` VARCHAR(20) NOT NULL DEFAULT '',
  `date_r` VARCHAR(20) NOT NULL DEFAULT '',
  `date_stamp` VARCHAR(10) NOT NULL DEFAULT '',
  `firm` INT NOT NULL DEFAULT 0,
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `exchange` VARCHAR(50) NOT NULL DEFAULT '',
  `extra` INT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `client_open_client_id` (`client_id`, `firm`),
  KEY `client_open_date_r` (`date_r`, `firm`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Balances typed in for the trial balance, in the openings layout. date_r is
-- the voucher number typed.
CREATE TABLE IF NOT EXISTS `client_open_2` LIKE `client_open`;

-- Loading register: one row per loading customer and loading day, rebuilt a
-- day at a time from that day's loading sales.
--   amt        net amount of the goods sent
--   labour, transport, other  the day's loading expenses
--   bikri      proceeds received back for the day (0 while none) and
--   bikri_r_date  the day they were received
CREATE TABLE IF NOT EXISTS `l1` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `name` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `labour` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `transport` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `other` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bikri` DOUBLE(20,2) NOT NULL DEFAULT 0,
  `bikri_r_date` VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `l1_date` (`date`),
  KEY `l1_client_code` (`client_code`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;

-- Loading proceeds received: one row per loading party and loading day, written with the
-- journal voucher that records the receipt.
--   date      the loading day
--   rec_date  the day the proceeds were received (the voucher's date)
--   amt       the amount received
CREATE TABLE IF NOT EXISTS `l3` (
  `id` INT NOT NULL AUTO_INCREMENT,
  `client_code` VARCHAR(100) NOT NULL DEFAULT '',
  `date` VARCHAR(10) NOT NULL DEFAULT '',
  `rec_date` VARCHAR(10) NOT NULL DEFAULT '',
  `amt` DOUBLE(20,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  UNIQUE KEY `l3_day` (`client_code`, `date`)
) ENGINE=InnoDB DEFAULT CHARSET=latin1;
